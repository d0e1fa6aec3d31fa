/*
 * heavy_vehicle's on_create runs first, then build receives the bus's own values and diesel engine
 * sound.
 */
#include "run/car_bus.h"

#include "engine/kinds.h"
#include "state/ids.h"

namespace game {

void car_bus::on_create() {
  heavy_vehicle::on_create();
  build("bus", 160, -128, sound::engine_diesel);
}

VELQUORA_REGISTER_KIND(car_bus)

}  // namespace game
