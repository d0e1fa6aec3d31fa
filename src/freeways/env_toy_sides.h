// Toy blocks, a cone and a plastic tree by the track.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_toy_sides : public env_father {
  VELQUORA_KIND(env_toy_sides)
 public:
  void on_create() override;
};

}  // namespace game
