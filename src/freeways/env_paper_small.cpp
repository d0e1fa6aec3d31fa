/*
 * Creation runs the shared set-up, then sets the note rolling with the road.
 */
#include "freeways/env_paper_small.h"

#include "engine/kinds.h"

namespace game {

void env_paper_small::on_create() {
  env_father::on_create();
  roll_with_road();
}

VELQUORA_REGISTER_KIND(env_paper_small)

}  // namespace game
