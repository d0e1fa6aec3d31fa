// The semi-truck, the last traffic to arrive (from speed 20): a box in one colour and a cab that
// matches it half the time.
#pragma once

#include "run/heavy_vehicle.h"

namespace game {

class tir_trucks : public heavy_vehicle {
  VELQUORA_KIND(tir_trucks)
 public:
  int head_color = 16777215;

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  int avoided_points() const override { return 30; }
  int destroyed_points() const override { return 300; }
};

}  // namespace game
