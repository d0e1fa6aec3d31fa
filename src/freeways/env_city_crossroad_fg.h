// The traffic lights and corner trees of a crossroad, over the traffic.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_city_crossroad_fg : public env_father {
  VELQUORA_KIND(env_city_crossroad_fg)
 public:
  void on_create() override;
};

}  // namespace game
