/*
 * Creates the limousine: heavy_vehicle's setup first, then build with its own values.
 */
#include "run/car_limo.h"

#include "engine/kinds.h"
#include "state/ids.h"

namespace game {

void car_limo::on_create() {
  heavy_vehicle::on_create();
  build("limo", 160, 144, sound::engine_family);
}

VELQUORA_REGISTER_KIND(car_limo)

}  // namespace game
