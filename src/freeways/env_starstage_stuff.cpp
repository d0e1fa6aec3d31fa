/*
 * Each piece takes one of five pictures and, once roll_with_road is done, any whole angle from 0
 * to 359.
 */
#include "freeways/env_starstage_stuff.h"

#include "engine/kinds.h"

namespace game {

void env_starstage_stuff::on_create() {
  env_father::on_create();
  auto& r = world().random();
  image_index = r.irandom_range(0, 4);
  roll_with_road();
  image_angle = r.irandom_range(0, 359);
}

VELQUORA_REGISTER_KIND(env_starstage_stuff)

}  // namespace game
