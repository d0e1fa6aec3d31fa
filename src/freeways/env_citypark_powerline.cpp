/*
 * Rolls with the road; depth is set after the base step, which would otherwise overwrite it.
 */
#include "freeways/env_citypark_powerline.h"

#include "engine/kinds.h"

namespace game {

void env_citypark_powerline::on_create() {
  env_father::on_create();
  roll_with_road();
  depth = over_traffic_depth;
}

VELQUORA_REGISTER_KIND(env_citypark_powerline)

}  // namespace game
