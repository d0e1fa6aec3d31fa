/*
 * Rolls with the road at the depth the base step sets.
 */
#include "freeways/env_paper_big.h"

#include "engine/kinds.h"

namespace game {

void env_paper_big::on_create() {
  env_father::on_create();
  roll_with_road();
}

VELQUORA_REGISTER_KIND(env_paper_big)

}  // namespace game
