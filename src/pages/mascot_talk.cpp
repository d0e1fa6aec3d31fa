/*
 * Runs the talk as a set of timers that re-arm themselves, working on the owner's fields through
 * references. The owner passes its timer events on: step takes the mouth, blink and hint, while
 * typing and page turns have their own methods whose result tells the owner when a stage is over.
 * Page numbers are not checked here, so the owner must turn or step back only where such a page
 * exists.
 */
#include "pages/mascot_talk.h"

#include "pages/intro_mascot_art.h"

namespace game {

void mascot_talk::start() {
  self.set_timer(mouth_move, engine::seconds(0.5));
  self.set_timer(typing, engine::seconds(0.5));
  self.set_timer(blink, engine::seconds(3));
}

bool mascot_talk::step(int n) {
  switch (n) {
    case mouth_move:
      ++talktime;
      mouth = next_mouth(mouth);
      // The last move closes the mouth and leaves the timer unset, which ends the talking until a
      // page change sets it again.
      if (talktime >= talk_moves) mouth = 0;
      else self.set_timer(mouth_move, engine::seconds(0.1));
      return true;
    case blink:
      eye = eye ? 0 : 1;
      self.set_timer(blink, eye ? engine::seconds(0.1) : engine::seconds(5));
      return true;
    case tap_hint:
      show_tap = 1;
      tap = tap ? 0 : 1;
      self.set_timer(tap_hint, engine::seconds(0.5));
      return true;
    default:
      return false;
  }
}

bool mascot_talk::type() {
  const std::string& text = text_string[static_cast<size_t>(page)];
  if (viewed_string.size() < text.size()) {
    viewed_string = typed_one_more(viewed_string, text);
    texting = 1;
    self.set_timer(typing, 2);
    return true;
  }
  texting = 0;
  enabled = 1;
  return false;
}

bool mascot_talk::fade_to_next_page() {
  // Forty steps of 0.025 use up the alpha; the small threshold absorbs rounding. turn_page gives
  // the mouth the same 40.
  alpha_text -= 0.025;
  if (alpha_text <= 1e-9) {
    ++page;
    viewed_string.clear();
    alpha_text = 1;
    self.set_timer(typing, 1);
    return true;
  }
  self.set_timer(page_turn, 1);
  return false;
}

void mascot_talk::show_whole_page() {
  self.set_timer(typing, 0);
  texting = 0;
  viewed_string = text_string[static_cast<size_t>(page)];
  // The next mouth move then counts past the limit and closes the mouth.
  talktime = talk_moves;
  self.set_timer(tap_hint, engine::seconds(10));
  enabled = 1;
}

void mascot_talk::turn_page() {
  enabled = 0;
  alpha_text = 1;
  talktime = 0;
  self.set_timer(page_turn, 1);
  self.set_timer(mouth_move, 40);
  hide_tap_hint();
}

void mascot_talk::step_back() {
  texting = 0;
  enabled = 0;
  --page;
  viewed_string.clear();
  self.set_timer(typing, 1);
  talktime = 0;
  self.set_timer(mouth_move, 10);
  hide_tap_hint();
}

void mascot_talk::hide_tap_hint() {
  self.set_timer(tap_hint, 0);
  show_tap = 0;
}

std::string typed_one_more(const std::string& shown, const std::string& text) {
  size_t n = shown.size();
  if (n >= text.size()) return text;
  // Bytes of the form 10xxxxxx continue a character, so they are taken along: a two-byte letter
  // moves n from 0 to 2.
  ++n;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return text.substr(0, n);
}

}  // namespace game
