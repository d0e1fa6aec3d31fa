/*
 * Sets up one of ten service trucks outside the right edge.
 */
#include "run/service_trucks.h"

#include "engine/kinds.h"
#include "state/ids.h"

namespace game {

void service_trucks::on_create() {
  service_vehicle::on_create();
  auto& w = world();
  // The value is also the sprite frame, so the sheet's frames 3 to 12 must keep this order.
  type = w.random().irandom_range(3, 12);
  sprite = w.assets().sprite("service_trucks");
  image_index = type;
  half_size = 120;
  half_height = 55;
  engine_pos = 124;
  engine_type = (type == 3 || type == 4 || type == 11) ? sound::siren : sound::engine_diesel;
  x = w.view_width() + half_size;
  start_engine();
}

VELQUORA_REGISTER_KIND(service_trucks)

}  // namespace game
