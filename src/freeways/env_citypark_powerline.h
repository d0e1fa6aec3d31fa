// Wooden poles and wires across the road.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_citypark_powerline : public env_father {
  VELQUORA_KIND(env_citypark_powerline)
 public:
  void on_create() override;
};

}  // namespace game
