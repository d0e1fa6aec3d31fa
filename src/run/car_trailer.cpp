/*
 * Gives the trailer its size and picture and tells its towing car when it is wrecked, leaving the
 * wreck itself to car_father.
 */
#include "run/car_trailer.h"

#include "engine/kinds.h"

namespace game {

void car_trailer::on_create() {
  car_father::on_create();
  // Must follow the base call, which resets is_trailer to 0.
  is_trailer = 1;
  half_size = 118;
  half_height = 54;
  engine_pos = 0;
  engine_type = -1;  // silent
  sprite = world().assets().sprite("trailer");
  image_index = world().random().irandom_range(1, 2);
}

// The towing car may leave at its normal limit once its load is gone.
void car_trailer::unhook() {
  if (car_father* car = dad.get()) car->has_trailer = 0;
}

void car_trailer::hit() {
  // A repeated hit returns before unhooking again.
  if (!alive) return;
  unhook();
  car_father::hit();
}

void car_trailer::explode() {
  if (exploded) return;
  unhook();
  car_father::explode();
}

void car_trailer::on_draw(engine::Canvas& c) {
  if (!sprite) return;
  // Frame 0 is drawn beneath, shifted 4 px; the body uses frame 1 or 2.
  if (vquality >= 1) c.sprite(*sprite, 0, x + 4, y + 4, 1, 1, image_angle);
  c.sprite(*sprite, static_cast<int>(image_index), x, y, 1, 1, image_angle);
}

void car_trailer::fields(engine::Fields& f) {
  car_father::fields(f);
  engine::visit(f, "dad", dad);
}

VELQUORA_REGISTER_KIND(car_trailer)

}  // namespace game
