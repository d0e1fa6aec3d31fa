// How the mascot talks, in the intro and in the guide alike: a page typed letter by letter, the
// mouth moving while it talks, the blink, the tap hint, and the turn to the next or the previous
// page. Each kind keeps the state in its own fields, under the names the harness shows; this
// works on them through references.
#pragma once

#include "engine/instance.h"

#include <string>
#include <vector>

namespace game {

struct mascot_talk {
  // The timers both kinds run these steps on.
  static constexpr int mouth_move = 0, page_turn = 1, typing = 2, blink = 3, tap_hint = 5;

  engine::Instance& self;
  const std::vector<std::string>& text_string;
  int& page;
  std::string& viewed_string;
  int& texting;
  int& enabled;
  double& alpha_text;
  int& talktime;
  int& mouth;
  int& eye;
  int& tap;
  int& show_tap;
  int talk_moves;  // how many mouth moves the talking of one page lasts

  // Once the mascot has faded in.
  void start();
  // The mouth, blink and tap-hint timers; false for any other.
  bool step(int n);
  // One more letter; false once the page is all shown and a tap may move on.
  bool type();
  // The text fades out, then the next page starts typing; true on the frame the page turns.
  bool fade_to_next_page();
  // A tap while typing shows the whole page at once.
  void show_whole_page();
  // A tap on a whole page: its text fades out and the mouth rests a moment first.
  void turn_page();
  // The previous page, typed again from its start.
  void step_back();
  void hide_tap_hint();

  // The talk of a kind that keeps these fields under these names.
  template <class Kind>
  static mascot_talk of(Kind& m, int talk_moves) {
    return {.self = m,
            .text_string = m.text_string,
            .page = m.page,
            .viewed_string = m.viewed_string,
            .texting = m.texting,
            .enabled = m.enabled,
            .alpha_text = m.alpha_text,
            .talktime = m.talktime,
            .mouth = m.mouth,
            .eye = m.eye,
            .tap = m.tap,
            .show_tap = m.show_tap,
            .talk_moves = talk_moves};
  }
};

// One more character of `text` after `shown`, whole UTF-8 sequences at a time.
std::string typed_one_more(const std::string& shown, const std::string& text);

}  // namespace game
