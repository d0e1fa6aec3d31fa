// The limousine.
#pragma once

#include "run/heavy_vehicle.h"

namespace game {

class car_limo : public heavy_vehicle {
  VELQUORA_KIND(car_limo)
 public:
  void on_create() override;
  int avoided_points() const override { return 25; }
  int destroyed_points() const override { return 250; }
};

}  // namespace game
