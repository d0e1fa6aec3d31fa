/*
 * Puts an ordinary car into the traffic and draws it. Creation picks a catalogue entry by quality
 * and speed, applies its stats and starts the car beyond the right edge of the view; drawing
 * stacks the frames of one sprite. A trailer can be added afterwards, directly or through the
 * handler's name.
 */
#include "run/other_cars.h"

#include "engine/kinds.h"
#include "state/car_catalogue.h"
#include "run/car_trailer.h"
#include "state/game.h"

namespace game {

// Qualities 0 to 2 fix the range whatever the speed; other qualities go by speed, whose limits are
// exclusive: 12 already gives {3, 29}, and 20 gives {32, 42}.
std::pair<int, int> traffic_car_range(int vquality, double speed) {
  switch (vquality) {
    case 0: return {0, 10};
    case 1: return {0, 20};
    case 2: return {0, 30};
    default: break;
  }
  if (speed < 12) return {0, 19};
  if (speed < 15) return {3, 29};
  if (speed < 18) return {9, 40};
  if (speed < 20) return {18, 40};
  return {32, 42};
}

void other_cars::on_create() {
  car_father::on_create();
  auto& w = world();
  const auto [lo, hi] = traffic_car_range(vquality, state(w).speed);
  car_name = car_catalogue[static_cast<size_t>(w.random().irandom_range(lo, hi))].name;
  car_color = random_colour();
  apply_car_stats(car_name, *this, car_stats_traffic);
  sprite = w.assets().sprite(car_sprite);
  image_index = 1;  // the body is the collision mask
  if (sprite) {
    half_size = sprite->width / 2.0;
    half_height = sprite->height / 2.0;
  }
  x = w.view_width() + half_size;
  start_engine();
}

void other_cars::hit() {
  // Once alive is cleared, later contacts leave the speed alone.
  if (!alive) return;
  car_father::hit();
  set_hspeed(-state(*this).speed * 0.5);
}

void other_cars::attach_trailer() {
  has_trailer = 1;
  x += 220;
  // Measured from the shifted x: with half_size 60 the trailer starts 165 pixels left of the car's
  // new position.
  auto& t = world().create<car_trailer>(x - half_size - 105, y);
  t.dad = this;
  t.set_hspeed(hspeed());
}

void other_cars::on_draw(engine::Canvas& c) {
  if (!sprite) return;
  if (vquality >= 1) c.sprite(*sprite, 0, x + 4, y + 4, 1, 1, image_angle);
  c.sprite(*sprite, 1, x, y, 1, 1, image_angle, car_color);
  c.sprite(*sprite, 2, x, y, 1, 1, image_angle);
  if (brake_lights) c.sprite(*sprite, 3, x, y, 1, 1, image_angle);
  if (alarmlights) c.sprite(*sprite, 4, x, y, 1, 1, image_angle);
}

bool other_cars::call_handler(const std::string& name) {
  if (name == "attach_trailer") {
    attach_trailer();
    return true;
  }
  return car_father::call_handler(name);
}

void other_cars::fields(engine::Fields& f) {
  car_father::fields(f);
  f("car_name", car_name);
  f("car_color", car_color);
  f("car_sprite", car_sprite);
}

VELQUORA_REGISTER_KIND(other_cars)

}  // namespace game
