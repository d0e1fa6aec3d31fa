/*
 * Keeps the base sprite and depth and adds only the road's motion.
 */
#include "freeways/env_citypark_bus_stop.h"

#include "engine/kinds.h"

namespace game {

void env_citypark_bus_stop::on_create() {
  env_father::on_create();
  roll_with_road();
}

VELQUORA_REGISTER_KIND(env_citypark_bus_stop)

}  // namespace game
