// A manhole cover or a drain grate somewhere on the road.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_city_manhole : public env_father {
  VELQUORA_KIND(env_city_manhole)
 public:
  void on_create() override;
};

}  // namespace game
