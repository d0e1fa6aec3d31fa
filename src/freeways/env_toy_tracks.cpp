/*
 * Each track picks one of two pictures at random, then rolls with the road.
 */
#include "freeways/env_toy_tracks.h"

#include "engine/kinds.h"

namespace game {

void env_toy_tracks::on_create() {
  env_father::on_create();
  image_index = world().random().irandom_range(0, 1);
  roll_with_road();
}

VELQUORA_REGISTER_KIND(env_toy_tracks)

}  // namespace game
