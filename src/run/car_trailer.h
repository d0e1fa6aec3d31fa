// A trailer towed by an ordinary car. It has no engine and no speed of its own: it keeps the
// velocity it was hooked with, also through slow-downs that change its towing car's.
#pragma once

#include "engine/handle.h"
#include "run/car_father.h"

namespace game {

class car_trailer : public car_father {
  VELQUORA_KIND(car_trailer)
 public:
  engine::Handle<car_father> dad;  // the towing car; empty once it has gone

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  void hit() override;
  void explode() override;
  void set_speed() override {}

  int avoided_points() const override { return 10; }
  int destroyed_points() const override { return 75; }
  double lead() const override { return 0; }

 private:
  void unhook();
};

}  // namespace game
