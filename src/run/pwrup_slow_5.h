// The big slow-down: the road five units slower for one health point.
// States: spent at once without effect on the last health point; otherwise as every slow-down.
#pragma once

#include "run/pwrup_slow.h"

namespace game {

class pwrup_slow_5 : public pwrup_slow {
  VELQUORA_KIND(pwrup_slow_5)
 public:
  void on_create() override;
};

}  // namespace game
