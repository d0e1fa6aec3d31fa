/*
 * Sets up a randomly chosen service car outside the right edge, and keeps it rolling left after a
 * knock-out.
 */
#include "run/service_cars.h"

#include "engine/kinds.h"
#include "state/game.h"
#include "state/ids.h"

namespace game {

void service_cars::on_create() {
  service_vehicle::on_create();
  auto& w = world();
  type = w.random().irandom_range(0, 5);
  sprite = w.assets().sprite("service_cars");
  image_index = type;
  half_size = 98;
  half_height = 50;
  engine_pos = 90;
  engine_type = type <= 2 ? sound::siren : sound::engine_family;
  x = w.view_width() + half_size;
  start_engine();
}

void service_cars::hit() {
  if (!alive) return;
  service_vehicle::hit();
  // Set after the base hit so that this speed stands: at road speed 20 the car moves at -10.
  set_hspeed(-state(*this).speed * 0.5);
}

VELQUORA_REGISTER_KIND(service_cars)

}  // namespace game
