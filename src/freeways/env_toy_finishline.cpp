/*
 * Creation runs the shared set-up, then sets the line rolling with the road.
 */
#include "freeways/env_toy_finishline.h"

#include "engine/kinds.h"

namespace game {

void env_toy_finishline::on_create() {
  env_father::on_create();
  roll_with_road();
}

VELQUORA_REGISTER_KIND(env_toy_finishline)

}  // namespace game
