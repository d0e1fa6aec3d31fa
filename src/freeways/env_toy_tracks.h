// A plastic toy track crossing the road.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_toy_tracks : public env_father {
  VELQUORA_KIND(env_toy_tracks)
 public:
  void on_create() override;
};

}  // namespace game
