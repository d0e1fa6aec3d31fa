// The small slow-down: the road one unit slower, and the player car spins as on oil.
// States: as every slow-down (fading, then removed).
#pragma once

#include "run/pwrup_slow.h"

namespace game {

class pwrup_slow_1 : public pwrup_slow {
  VELQUORA_KIND(pwrup_slow_1)
 public:
  void on_create() override;
};

}  // namespace game
