// The limousine, the heavy vehicle of the fast road: from speed 18 it takes the buses' place.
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
