// Space debris drifting past below the floating road.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_starstage_stuff : public env_father {
  VELQUORA_KIND(env_starstage_stuff)
 public:
  void on_create() override;
};

}  // namespace game
