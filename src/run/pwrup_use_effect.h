// The repair symbol: a power-up's picture that grows and fades where a power-up was used.
// States: growing for 1.5 s, then removed.
#pragma once

#include "engine/world.h"
#include "run/effect_particles.h"

namespace game {

class pwrup_use_effect : public engine::Instance {
  VELQUORA_KIND(pwrup_use_effect)
 public:
  enum timer_id { removal_timer = 0 };
  double value = 1;
  int pwr_number = 8;
  double step = 0;

  void on_create() override;
  void on_remove() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  void fields(engine::Fields& f) override;

 private:
  owned_particles flash_;
};

}  // namespace game
