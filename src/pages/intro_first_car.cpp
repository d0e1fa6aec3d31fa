/*
 * Each button drops in from above, offers one car and, on a press, writes that car into the shared
 * state as the selected one and the first owned. press() then sends all the buttons away together,
 * and each tells the intro to go on when its flight ends, then removes itself. Drawing, touch and
 * focus size the box with the same two helpers, so the picture and the area that answers agree at
 * each view width.
 */
#include "pages/intro_first_car.h"

#include <algorithm>

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/car_catalogue.h"
#include "state/game.h"
#include "pages/intro_pages.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {
constexpr const char* first_cars[] = {"i5000", "Clever", "Smally"};
constexpr double box_w = 288, box_h = 208;
// The three buttons stand 0.2 W apart: the box narrows to leave a gap between them, and on
// narrow views the car and its name shrink with it.
constexpr double slot_gap = 16, content_w = 240;

// At W = 1280 this gives 240 and a content scale of 1; at 1000 it gives 184 and about 0.77. The
// full 288 is reached from 1520 upward.
double fitted_width(double view_w) { return std::min(box_w, 0.2 * view_w - slot_gap); }
double content_scale(double view_w) { return std::min(1.0, fitted_width(view_w) / content_w); }
}  // namespace

void button_first_car::on_create() {
  // 8 a frame for 40 frames is about 320, so a button comes to rest some 32 above the y it was
  // created at.
  y -= 352;
  set_vspeed(8);
  set_timer(stop, 40);
}

const char* button_first_car::car_name() const { return first_cars[type >= 0 && type < 3 ? type : 0]; }

void button_first_car::on_timer(int n) {
  if (n == stop) {
    set_vspeed(0);
  } else if (n == gone) {
    // Each of the three buttons makes this call, so after_first_car must bear being repeated.
    if (auto* i = world().first<intro>()) i->after_first_car();
    remove();
  }
}

void button_first_car::on_touch_released(const engine::Touch& t) {
  const double vw = world().view_width();
  const double half_w = fitted_width(vw) / 2, half_h = box_h * content_scale(vw) / 2;
  if (t.x > x - half_w && t.x < x + half_w && t.y > y - half_h && t.y < y + half_h) press();
}

bool button_first_car::focus_target(int, focus_box& box) const {
  if (vspeed() != 0 || timer(gone) > 0) return false;
  const double vw = world().view_width();
  const double half_w = fitted_width(vw) / 2, half_h = box_h * content_scale(vw) / 2;
  box = {x - half_w, y - half_h, x + half_w, y + half_h};
  return true;
}

void button_first_car::press() {
  auto& s = state(*this);
  s.selected_car = car_name();
  // Slot 0 is written below, so both lists need at least one entry first.
  if (s.cars_owned.empty()) s.cars_owned.emplace_back();
  if (s.cars_color.empty()) s.cars_color.emplace_back();
  s.cars_owned[0] = s.selected_car;
  s.cars_color[0] = white;
  s.selected_color = white;
  for (auto* b : world().all<button_first_car>()) {
    // Cancels a stop still pending from the drop, which would otherwise halt the button in
    // mid-flight.
    b->set_timer(stop, 0);
    b->set_vspeed(-16);
    b->set_timer(gone, 22);
  }
}

void button_first_car::on_draw(engine::Canvas& c) {
  auto& w = world();
  const double bw = fitted_width(w.view_width()), s = content_scale(w.view_width()), bh = box_h * s;
  if (const auto* box = w.assets().sprite("box_medium")) c.sprite_stretched(*box, 0, x - bw / 2, y - bh / 2, bw, bh);
  else draw_plate(c, x, y, bw, bh, rgb(24, 34, 56), 0.9);
  if (const car_row* row = find_car(car_name()))
    if (const auto* car = w.assets().sprite(row->sprite)) {
      if (car->frame_count() > 1) c.sprite(*car, 1, x, y - 10 * s, s, s);
      if (car->frame_count() > 2) c.sprite(*car, 2, x, y - 10 * s, s, s);
    }
  auto name = ui_text(36);
  name.size = static_cast<int>(36 * s);
  c.text(car_name(), x, y + 96 * s, name);
}

void button_first_car::fields(engine::Fields& f) { f("type", type); }

bool button_first_car::call_handler(const std::string& name) {
  if (name != "press") return false;
  press();
  return true;
}

VELQUORA_REGISTER_KIND(button_first_car)

}  // namespace game
