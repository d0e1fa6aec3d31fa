/*
 * Shows one of five streak pictures; y is drawn after roll_with_road so that 176 to 544 is what
 * stays.
 */
#include "freeways/env_racetrack_skid_marks.h"

#include "engine/kinds.h"

namespace game {

void env_racetrack_skid_marks::on_create() {
  env_father::on_create();
  auto& r = world().random();
  image_index = r.irandom_range(0, 4);
  roll_with_road();
  y = r.irandom_range(176, 544);
}

VELQUORA_REGISTER_KIND(env_racetrack_skid_marks)

}  // namespace game
