// The side street and zebra crossings of a crossroad, under the traffic.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_city_crossroad_bg : public env_father {
  VELQUORA_KIND(env_city_crossroad_bg)
 public:
  void on_create() override;
};

}  // namespace game
