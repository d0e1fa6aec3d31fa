/*
 * Shares the work with mascot_talk, which deals with the talking and typing, while this class
 * decides what a tap, a key or a car press means on the current page. A tap during typing shows
 * the page whole, and a tap on an enabled page turns it. The choice page leaves this path: the way
 * forward is a car button, through after_first_car. The gift page ends in finish, which pays out,
 * saves the car and changes the scene.
 */
#include "pages/intro_pages.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "persistence/save_data.h"
#include "shops/wallet.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "pages/intro_first_car.h"
#include "pages/intro_mascot_art.h"
#include "pages/mascot_talk.h"

namespace game {

namespace {
// Counted from the text ids, so on_create loads as many pages as the range holds; the two page
// indexes below are fixed and must be kept in step with it.
constexpr int page_count = text::last(text::intro_pages) - text::intro_pages + 1;
constexpr int choice_page = 4, gift_page = 5;
constexpr int gift = 150;
constexpr int talk_moves = 55;

// mascot_talk uses its own timer numbers on this instance, so the two enums must agree.
static_assert(intro::mouth_move == mascot_talk::mouth_move && intro::page_change == mascot_talk::page_turn &&
              intro::typing == mascot_talk::typing && intro::eyes == mascot_talk::blink &&
              intro::tap_hint == mascot_talk::tap_hint);

mascot_talk talk(intro& m) { return mascot_talk::of(m, talk_moves); }
}  // namespace

void intro::on_create() {
  auto& w = world();
  x = w.view_width() / 2.0;
  y = w.view_height() / 2.0 - 128;
  image_alpha = 0;
  text_string.clear();
  for (int k = 0; k < page_count; ++k) text_string.push_back(strings(w, text::intro_pages + k));
  font = w.view_width() < 1280 ? 2 : 3;
  set_timer(fade_in, 1);
}

void intro::on_timer(int n) {
  auto t = talk(*this);
  // step takes the timers it deals with itself; those it leaves come to the switch.
  if (t.step(n)) return;
  switch (n) {
    case fade_in:
      // alpha_step is one over the frames in a second, so the fade lasts about a second, and the
      // talk starts only at its end.
      image_alpha += alpha_step;
      if (image_alpha >= 1 - 1e-9) {
        image_alpha = 1;
        t.start();
      } else {
        set_timer(fade_in, 1);
      }
      break;
    case typing:
      // The choice waits for a car, not for a tap.
      if (!t.type() && page != choice_page) set_timer(tap_hint, engine::seconds(7));
      break;
    case page_change:
      t.fade_to_next_page();
      break;
    default:
      break;
  }
}

void intro::hide_tap_hint() { talk(*this).hide_tap_hint(); }

// Where the tap lands doesn't matter here, which lets the keys and the pad pass an empty Touch.
void intro::on_touch_released(const engine::Touch&) {
  if (finished_) return;
  if (enabled) {
    if (page == choice_page) return;
    if (page == gift_page) {
      finish();
      return;
    }
    if (page == choice_page - 1) show_first_cars();
    talk(*this).turn_page();
  } else if (texting) {
    talk(*this).show_whole_page();
  }
}

void intro::on_key_pressed(engine::Key k) {
  if (k == engine::Key::enter || k == engine::Key::space) on_touch_released(engine::Touch{});
}

void intro::on_pad_pressed(engine::Pad p) {
  if (p == engine::Pad::a) on_touch_released(engine::Touch{});
}

void intro::on_key_released(engine::Key k) {
  if (k != engine::Key::back || !enabled || page <= 0 || finished_) return;
  // Going back undoes what the page set up: leaving the choice removes its cars and centres the
  // mascot, and returning to it from the gift brings them in again.
  if (page == choice_page) {
    x = world().view_width() / 2.0;
    for (auto* b : world().all<button_first_car>()) b->remove();
  } else if (page == gift_page) {
    show_first_cars();
  }
  talk(*this).step_back();
}

void intro::show_first_cars() {
  auto& w = world();
  const double W = w.view_width();
  // At W = 1280 the mascot moves to 256 and the cars stand at 576, 832 and 1088, which is 256
  // apart for boxes 240 wide.
  x = 0.2 * W;
  const double fractions[] = {0.45, 0.65, 0.85};
  for (int t = 0; t < 3; ++t) {
    auto& b = w.create<button_first_car>(fractions[t] * W, y);
    b.type = t;
  }
}

// The mascot stands at the middle, or at the left while the first cars are offered; they stand
// at their fractions of the width.
void intro::on_view_resize() {
  const double W = world().view_width();
  font = W < 1280 ? 2 : 3;
  const auto cars = world().all<button_first_car>();
  // The buttons' presence, not the page number, decides the place. The fractions below must match
  // those in show_first_cars.
  x = cars.empty() ? W / 2.0 : 0.2 * W;
  const double fractions[] = {0.45, 0.65, 0.85};
  for (auto* b : cars) b->x = fractions[b->type >= 0 && b->type < 3 ? b->type : 0] * W;
}

void intro::after_first_car() {
  x = world().view_width() / 2.0;
  // Taps are ignored on the choice page, so the page change is started by its timer. Repeated
  // calls from the buttons set the same values again.
  set_timer(page_change, 1);
  talktime = 0;
  set_timer(mouth_move, 40);
  hide_tap_hint();
  enabled = 0;
}

// The gift is given once: the tap that gives it leaves the scene.
void intro::finish() {
  // Set before anything is paid, since on_touch_released checks it and a second tap before the
  // scene changes would pay again.
  finished_ = true;
  enabled = 0;
  auto& w = world();
  auto& s = state(w);
  change_tokens(w, gift, true);
  // Slot 0 holds the car that button_first_car::press wrote; with an empty list nothing is saved
  // and the menu still opens.
  if (!s.cars_owned.empty()) save_data(w).save_first_car(s.cars_owned.front());
  w.goto_scene("menu_scene");
}

void intro::on_draw(engine::Canvas& c) {
  auto& w = world();
  const double W = w.view_width(), H = w.view_height();
  draw_mascot(w, c, x, y, eye, mouth, image_alpha);
  draw_text_box(w, c, 32, H - 320, W - 32, H - 32, 1);
  c.text(viewed_string, 64, H - 300, mascot_text_style(font, W - 128, alpha_text));
  if (show_tap) draw_tap_hint(w, c, W - 89, H - 89, tap, 1);
  draw_screen_border(w, c, H / 32.0 - 2);
}

void intro::fields(engine::Fields& f) {
  f("alpha_step", alpha_step);
  f("text_string", text_string);
  f("page", page);
  f("viewed_string", viewed_string);
  f("texting", texting);
  f("enabled", enabled);
  f("alpha_text", alpha_text);
  f("mouth", mouth);
  f("talktime", talktime);
  f("eye", eye);
  f("tap", tap);
  f("show_tap", show_tap);
  f("font", font);
}

bool intro::call_handler(const std::string& name) {
  if (name == "show_first_cars" || name == "u0") show_first_cars();
  else if (name == "after_first_car" || name == "u1") after_first_car();
  else return false;
  return true;
}

VELQUORA_REGISTER_KIND(intro)

}  // namespace game
