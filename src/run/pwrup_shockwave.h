// The shockwave: a red additive ring that grows without limit and blows up every vehicle it
// touches.
// States: active for 0.5 s (growing, bursting particles once), then fading (as every ring).
#pragma once

#include "run/effect_particles.h"
#include "run/pwrup_ring.h"

namespace game {

class pwrup_shockwave : public pwrup_ring {
  VELQUORA_KIND(pwrup_shockwave)
 public:
  enum timer_id { active_timer = 0 };
  void on_create() override;
  void on_remove() override;
  void on_timer(int n) override;

 protected:
  bool grows_without_limit() const override { return true; }
  void pulse() override;
  void touch(car_father& v) override;
  bool additive() const override { return true; }

 private:
  owned_particles burst_;
};

}  // namespace game
