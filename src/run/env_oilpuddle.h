// Oil on the road: spins the player car a full turn.
// States: waiting on the road until it acts once (`hit`), then rolling on with the road.
#pragma once

#include "run/puddle.h"

namespace game {

class env_oilpuddle : public puddle {
  VELQUORA_KIND(env_oilpuddle)
 public:
  void on_create() override;

 protected:
  // Slow-downs and the revival set the oil's speed themselves.
  bool resyncs() const override { return false; }
  void act_on(player_car& car) override;
};

}  // namespace game
