/*
 * Adds the road's motion to the base set-up, whose depth already suits it.
 */
#include "freeways/env_city_crossroad_bg.h"

#include "engine/kinds.h"

namespace game {

void env_city_crossroad_bg::on_create() {
  env_father::on_create();
  roll_with_road();
}

VELQUORA_REGISTER_KIND(env_city_crossroad_bg)

}  // namespace game
