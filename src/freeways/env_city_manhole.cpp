/*
 * Rolls a random frame with the road, at a random height that replaces the y given at creation.
 */
#include "freeways/env_city_manhole.h"

#include "engine/kinds.h"

namespace game {

void env_city_manhole::on_create() {
  env_father::on_create();
  auto& r = world().random();
  image_index = r.irandom_range(0, 1);
  roll_with_road();
  y = r.irandom_range(128, 576);
}

VELQUORA_REGISTER_KIND(env_city_manhole)

}  // namespace game
