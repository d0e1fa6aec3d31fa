/*
 * Shows one line of text on a plate and, once start_badge has run, keeps it moving with timers
 * that re-arm themselves. One timer turns the colour wheel; with more than one piece of news a
 * second raises `change_requested`, and a third answers by fading out, calling next_text and
 * fading back in. The news flags must be set before start_badge, which reads them to pick the
 * first text.
 */
#include "pages/unlock_goods.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/ui_draw.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {
// Divides 255 evenly into 17 steps, so a channel lands on 0 and 255 exactly; a step of 20 would
// carry it to 260.
constexpr int channel_step = 15;
}  // namespace

void unlock_goods::on_create() {
  text = strings(world(), text::nothing_new);
  color = engine::c_black;
  alpha_text = 1;
  image_index = 2;
  depth = -10;
}

void unlock_goods::start_badge() {
  set_timer(colour_timer, 1);
  if (new_stuff > 1) {
    alpha_step = 1.0 / engine::seconds(0.5);
    set_timer(fade_timer, 1);
    change_requested = 1;
    set_timer(change_timer, engine::seconds(3));
  }
  auto& w = world();
  // Later lines win, so the badge starts with the first entry of next_text's order.
  if (new_rank) text = strings(w, text::new_freeway);
  if (new_high_score) text = strings(w, text::new_high_score);
  if (new_exp_level) text = strings(w, text::level_up);
}

// Three news cycle LEVEL UP! -> NEW HIGH SCORE! -> NEW FREEWAY!; two simply take turns.
void unlock_goods::next_text() {
  auto& w = world();
  const std::string freeway = strings(w, text::new_freeway), record = strings(w, text::new_high_score),
                    level = strings(w, text::level_up);
  std::vector<std::string> order;
  if (new_exp_level) order.push_back(level);
  if (new_high_score) order.push_back(record);
  if (new_rank) order.push_back(freeway);
  if (order.empty()) return;
  auto at = std::find(order.begin(), order.end(), text);
  // The end is tested first, since `at + 1` may not be formed there. With level and freeway news,
  // the freeway text is last and leads back to the level text.
  text = (at == order.end() || at + 1 == order.end()) ? order.front() : *(at + 1);
}

void unlock_goods::colour_step() {
  // The call that finds a channel at its limit changes only the phase, so a phase lasts 18 calls
  // and a full round 108. The first round starts from black, so phase 1 finds `r` at 0 already and
  // passes in one call.
  switch (phase) {
    case 0: if (g < 255) g += channel_step; else phase = 1; break;
    case 1: if (r > 0) r -= channel_step; else phase = 2; break;
    case 2: if (b < 255) b += channel_step; else phase = 3; break;
    case 3: if (g > 0) g -= channel_step; else phase = 4; break;
    case 4: if (r < 255) r += channel_step; else phase = 5; break;
    case 5: if (b > 0) b -= channel_step; else phase = 0; break;
  }
  color = rgb(r, g, b);
}

void unlock_goods::on_timer(int n) {
  switch (n) {
    case colour_timer:
      colour_step();
      set_timer(colour_timer, 1);
      break;
    case change_timer:
      change_requested = 1;
      set_timer(change_timer, engine::seconds(3));
      break;
    case fade_timer:
      if (change_requested) {
        if (!fading_in) {
          // The clamp makes the end exact, and the text is exchanged only there, while it can't be
          // seen.
          alpha_text = std::max(0.0, alpha_text - alpha_step);
          if (alpha_text <= 0) {
            next_text();
            fading_in = 1;
          }
        } else {
          alpha_text = std::min(1.0, alpha_text + alpha_step);
          if (alpha_text >= 1) {
            fading_in = 0;
            change_requested = 0;
          }
        }
      }
      set_timer(fade_timer, 1);
      break;
  }
}

void unlock_goods::on_draw(engine::Canvas& c) {
  const engine::Sprite* plate = world().assets().sprite("unlock_goods");
  if (plate && plate->frame_count() > 2) c.sprite(*plate, 2, x, y);
  else draw_plate(c, x, y, 360, 64, rgb(236, 236, 228));
  engine::TextStyle st = ui_text(36, engine::HAlign::center, color);
  st.valign = engine::VAlign::middle;
  st.alpha = alpha_text;
  // Longer translations ("NUOVA AUTOSTRADA!") shrink to stay on the plate.
  constexpr double text_room = 330;
  if (const double tw = c.text_width(text, st); tw > text_room) st.size = static_cast<int>(st.size * text_room / tw);
  // The wheel passes yellow, green and cyan, which vanish on the light plate: a dark rim keeps
  // every step readable.
  engine::TextStyle rim = st;
  // The rim was copied after size and alpha were settled, so it fits the text and fades with it;
  // it is drawn first to lie underneath.
  rim.color = c_outline;
  for (const auto& [dx, dy] : {std::pair{-2, 0}, std::pair{2, 0}, std::pair{0, -2}, std::pair{0, 2}})
    c.text(text, x + dx, y + dy, rim);
  c.text(text, x, y, st);
}

void unlock_goods::fields(engine::Fields& f) {
  f("new_stuff", new_stuff);
  f("new_rank", new_rank);
  f("new_high_score", new_high_score);
  f("new_exp_level", new_exp_level);
  f("text", text);
  f("alpha_text", alpha_text);
  f("r", r);
  f("g", g);
  f("b", b);
  f("phase", phase);
  f("color", color);
}

bool unlock_goods::call_handler(const std::string& name) {
  if (name != "start_badge" && name != "u0") return false;
  start_badge();
  return true;
}

VELQUORA_REGISTER_KIND(unlock_goods)

}  // namespace game
