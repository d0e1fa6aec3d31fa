// The toy track's chequered finish line.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_toy_finishline : public env_father {
  VELQUORA_KIND(env_toy_finishline)
 public:
  void on_create() override;
};

}  // namespace game
