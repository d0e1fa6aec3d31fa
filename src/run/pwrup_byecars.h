// The clearing of the road: every vehicle shows a crosshair, and half a second later every
// vehicle on the road explodes.
// States: marking (at creation), striking (the timer: everything explodes, the power-up goes).
#pragma once

#include "engine/world.h"

namespace game {

class pwrup_byecars : public engine::Instance {
  VELQUORA_KIND(pwrup_byecars)
 public:
  enum timer_id { strike_timer = 0 };
  void on_create() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas&) override {}
  void on_scene_end() override { remove(); }
};

}  // namespace game
