/*
 * Creation runs the shared set-up, then sets the toys rolling with the road.
 */
#include "freeways/env_toy_sides.h"

#include "engine/kinds.h"

namespace game {

void env_toy_sides::on_create() {
  env_father::on_create();
  roll_with_road();
}

VELQUORA_REGISTER_KIND(env_toy_sides)

}  // namespace game
