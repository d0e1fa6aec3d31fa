/*
 * Shared setup and drawing of the long vehicles: on_create picks a random colour, build sets
 * sprite, size and engine, and on_draw stacks the sprite's images with only the body tinted.
 */
#include "run/heavy_vehicle.h"

#include "engine/kinds.h"

namespace game {

void heavy_vehicle::on_create() {
  car_father::on_create();
  color = random_colour();
}

void heavy_vehicle::build(const char* sprite_name, double half_length, double engine_offset, int engine_loop) {
  sprite = world().assets().sprite(sprite_name);
  image_index = 1;
  half_size = half_length;
  half_height = sprite ? sprite->height / 2.0 : 0;
  engine_pos = engine_offset;
  engine_type = engine_loop;
  // Half a length past the edge keeps the whole vehicle out of view at first: width 1280 and half
  // length 150 give 1430.
  x = world().view_width() + half_size;
  start_engine();
}

// Bus and limousine: shadow, body in colour, details, brake, hazard.
void heavy_vehicle::on_draw(engine::Canvas& c) {
  if (!sprite) return;
  if (vquality >= 1) c.sprite(*sprite, 0, x + 4, y + 4);
  c.sprite(*sprite, 1, x, y, 1, 1, 0, color);
  c.sprite(*sprite, 2, x, y);
  if (brake_lights) c.sprite(*sprite, 3, x, y);
  if (alarmlights) c.sprite(*sprite, 4, x, y);
}

void heavy_vehicle::fields(engine::Fields& f) {
  car_father::fields(f);
  f("color", color);
}

}  // namespace game
