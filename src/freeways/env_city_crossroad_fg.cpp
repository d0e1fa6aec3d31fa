/*
 * Shows frame 1 and replaces the base depth, so the base creation step must come first.
 */
#include "freeways/env_city_crossroad_fg.h"

#include "engine/kinds.h"

namespace game {

void env_city_crossroad_fg::on_create() {
  env_father::on_create();
  image_index = 1;
  roll_with_road();
  depth = over_traffic_depth;
}

VELQUORA_REGISTER_KIND(env_city_crossroad_fg)

}  // namespace game
