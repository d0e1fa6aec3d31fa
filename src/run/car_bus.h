// The bus, on the road from speed 14 to 18. Near the road edges it pushes the player car toward
// the middle instead of being knocked aside.
#pragma once

#include "run/heavy_vehicle.h"

namespace game {

class car_bus : public heavy_vehicle {
  VELQUORA_KIND(car_bus)
 public:
  void on_create() override;
  int avoided_points() const override { return 10; }
  int destroyed_points() const override { return 100; }
  bool is_bus() const override { return true; }
};

}  // namespace game
