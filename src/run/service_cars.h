// Police, highway patrol, fire chief, road service, taxi and driving-school cars, from speed 12
// on. The first three sound a siren. Knocked out, they roll on at half the road's speed instead
// of standing in their lane.
#pragma once

#include "run/flash.h"

namespace game {

class service_cars : public service_vehicle {
  VELQUORA_KIND(service_cars)
 public:
  void on_create() override;
  void hit() override;
  int avoided_points() const override { return 15; }
  int destroyed_points() const override { return 150; }

 protected:
  bool is_truck() const override { return false; }
};

}  // namespace game
