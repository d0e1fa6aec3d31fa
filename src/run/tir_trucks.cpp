/*
 * Builds a two-colour truck and draws it in layers from one sprite, with the lights on top.
 */
#include "run/tir_trucks.h"

#include "engine/kinds.h"
#include "state/ids.h"

namespace game {

void tir_trucks::on_create() {
  heavy_vehicle::on_create();
  // The base on_create must run first, because color is read here: half the draws copy it, the
  // others take a fresh random colour.
  head_color = world().random().irandom_range(0, 1) == 0 ? color : random_colour();
  build("tir_truck", 256, 224, sound::engine_diesel);
}

void tir_trucks::on_draw(engine::Canvas& c) {
  if (!sprite) return;
  if (vquality >= 1) c.sprite(*sprite, 0, x + 4, y + 4);
  c.sprite(*sprite, 1, x, y, 1, 1, 0, color);
  c.sprite(*sprite, 2, x, y, 1, 1, 0, head_color);
  c.sprite(*sprite, 3, x, y);
  if (brake_lights) c.sprite(*sprite, 4, x, y);
  if (alarmlights) c.sprite(*sprite, 5, x, y);
}

void tir_trucks::fields(engine::Fields& f) {
  heavy_vehicle::fields(f);
  f("head_color", head_color);
}

VELQUORA_REGISTER_KIND(tir_trucks)

}  // namespace game
