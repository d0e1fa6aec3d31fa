// The hover: the player car floats over the traffic for four seconds, counted on the energy
// cells.
// States: rising (to 1.6 at 1 s), bobbing (the rise flips every half second until 4 s),
// sinking (from 4 s), landed (lingers 1 s).
#pragma once

#include "run/pwrup_lift.h"

namespace game {

class pwrup_hover : public pwrup_lift {
  VELQUORA_KIND(pwrup_hover)
 public:
  double seconds = 1;  // counts half seconds from 1
  void on_create() override;
  void on_timer(int n) override;
  void fields(engine::Fields& f) override;
};

}  // namespace game
