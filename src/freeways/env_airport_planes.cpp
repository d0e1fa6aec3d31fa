/*
 * Gives the prop a constant velocity of its own; with resyncs() false the base arms no timer that
 * would replace it.
 */
#include "freeways/env_airport_planes.h"

#include "engine/kinds.h"

namespace game {

void env_airport_planes::on_create() {
  env_father::on_create();
  image_index = world().random().irandom_range(0, 2);
  set_motion(16, 0);
  depth = over_traffic_depth;
}

VELQUORA_REGISTER_KIND(env_airport_planes)

}  // namespace game
