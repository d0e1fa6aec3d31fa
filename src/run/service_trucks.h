// Ambulance, fire engine, tow truck, gritter, refuse truck, road works, parcel van, cement mixer,
// riot van and fuel tanker, from speed 16 on.
#pragma once

#include "run/flash.h"

namespace game {

class service_trucks : public service_vehicle {
  VELQUORA_KIND(service_trucks)
 public:
  void on_create() override;
  int avoided_points() const override { return 20; }
  int destroyed_points() const override { return 200; }

 protected:
  bool is_truck() const override { return true; }
};

}  // namespace game
