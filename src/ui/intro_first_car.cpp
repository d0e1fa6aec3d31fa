/*
 * Shows one starter car as a button that slides in from above, and makes that car the player's
 * first when it is picked. A touch released inside the box leads to press(), which writes the
 * choice to the game state and sends all the buttons of this kind upwards together. Timers end
 * both slides: `stop` halts the entry, and `gone` tells the intro to go on and removes the button.
 */
#include "ui/intro_first_car.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "run/car_catalogue.h"
#include "state/game.h"
#include "ui/intro_pages.h"
#include "ui/ui_draw.h"

namespace game {

namespace {
constexpr const char* first_cars[] = {"i5000", "Clever", "Smally"};
constexpr double box_w = 288, box_h = 208;
}  // namespace

void button_first_car::on_create() {
  y -= 352;
  set_vspeed(8);
  set_timer(stop, 40);
}

// A type outside 0 to 2 falls back to the first car, so the index stays inside the array.
const char* button_first_car::car_name() const { return first_cars[type >= 0 && type < 3 ? type : 0]; }

void button_first_car::on_timer(int n) {
  if (n == stop) {
    set_vspeed(0);
  } else if (n == gone) {
    if (auto* i = world().first<intro>()) i->after_first_car();
    remove();
  }
}

void button_first_car::on_touch_released(const engine::Touch& t) {
  if (t.x > x - box_w / 2 && t.x < x + box_w / 2 && t.y > y - box_h / 2 && t.y < y + box_h / 2) press();
}

void button_first_car::press() {
  auto& s = state(*this);
  s.selected_car = car_name();
  // Slot 0 of both lists must exist before it is written; later slots are left alone.
  if (s.cars_owned.empty()) s.cars_owned.emplace_back();
  if (s.cars_color.empty()) s.cars_color.emplace_back();
  s.cars_owned[0] = s.selected_car;
  s.cars_color[0] = white;
  s.selected_color = white;
  for (auto* b : world().all<button_first_car>()) {
    // A `stop` timer still pending from the slide in would zero the upward speed and strand the
    // button on screen.
    b->set_timer(stop, 0);
    b->set_vspeed(-16);
    b->set_timer(gone, 22);
  }
}

void button_first_car::on_draw(engine::Canvas& c) {
  auto& w = world();
  if (const auto* box = w.assets().sprite("box_medium")) c.sprite(*box, 0, x, y);
  else draw_plate(c, x, y, box_w, box_h, rgb(24, 34, 56), 0.9);
  if (const car_row* row = find_car(car_name()))
    if (const auto* car = w.assets().sprite(row->sprite)) {
      // Frames 1 and 2 are laid over each other at the same spot, each only if the sprite has it.
      if (car->frame_count() > 1) c.sprite(*car, 1, x, y - 10);
      if (car->frame_count() > 2) c.sprite(*car, 2, x, y - 10);
    }
  c.text(car_name(), x, y + 96, ui_text(36));
}

void button_first_car::fields(engine::Fields& f) { f("type", type); }

bool button_first_car::call_handler(const std::string& name) {
  if (name != "press") return false;
  press();
  return true;
}

VELQUORA_REGISTER_KIND(button_first_car)

}  // namespace game
