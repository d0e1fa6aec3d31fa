// Water on the road: slides the player car sideways.
// States: waiting on the road until it acts once (`hit`), then rolling on with the road.
#pragma once

#include "run/puddle.h"

namespace game {

class env_waterpuddle : public puddle {
  VELQUORA_KIND(env_waterpuddle)
 public:
  void on_create() override;

 protected:
  void act_on(player_car& car) override;
};

}  // namespace game
