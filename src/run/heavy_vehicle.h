// The bus, the limousine and the semi-truck: long, painted in random colours, and too heavy to
// be knocked aside. Knocked out, they stand in their lane; they are never drawn turned.
#pragma once

#include "run/car_father.h"

namespace game {

class heavy_vehicle : public car_father {
 public:
  int color = 16777215;

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool slides() const override { return false; }
  double lead() const override { return 1; }

 protected:
  // Sets the sprite, the length and the engine, and places the vehicle at the right edge.
  void build(const char* sprite_name, double half_length, double engine_offset, int engine_loop);
};

}  // namespace game
