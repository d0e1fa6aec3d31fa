// A bus stop on the bottom pavement.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_citypark_bus_stop : public env_father {
  VELQUORA_KIND(env_citypark_bus_stop)
 public:
  void on_create() override;
};

}  // namespace game
