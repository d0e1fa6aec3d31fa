// The base of the scenery props and the puddles. A prop rolls past with the road (or crosses it
// at its own speed) and is removed once it is well outside the view; the props that run the
// base creation step re-sync to the road speed on timer 10, so the road's speed-ups between
// ticks never leave them behind. `hit` marks a puddle that has acted, and every prop once the
// run has stopped.
#pragma once

#include "engine/world.h"

namespace game {

// Drawing order against the traffic (which draws at depth 0).
inline constexpr double under_traffic_depth = 600;
inline constexpr double puddle_depth = 550;
inline constexpr double over_traffic_depth = -500;

class env_father : public engine::Instance {
  VELQUORA_KIND(env_father)
 public:
  enum timer_id { resync_timer = 10 };

  int hit = 0;
  int vquality = 0;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_scene_end() override { remove(); }
  void fields(engine::Fields& f) override;

  // The re-sync period of the base creation step at a video quality; 0 means none.
  static int resync_period(int vquality);

 protected:
  // Props that cross the road at their own speed skip the base creation step.
  virtual bool resyncs() const { return true; }
  // The removal rule while outside the view.
  virtual bool far_enough() const;
  // Rolls with the road: direction 0, speed -speed.
  void roll_with_road();
};

}  // namespace game
