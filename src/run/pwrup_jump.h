// The jump: the player car leaps over the traffic and lands 2 s later.
// States: rising (scale up to 1.6 at 1 s), falling (back to 1 at 2 s), landed (lingers 1 s).
#pragma once

#include "run/pwrup_lift.h"

namespace game {

class pwrup_jump : public pwrup_lift {
  VELQUORA_KIND(pwrup_jump)
 public:
  void on_create() override;
  void on_timer(int n) override;
};

}  // namespace game
