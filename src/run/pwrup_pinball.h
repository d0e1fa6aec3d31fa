// The steel ball: rolls across the road zigzagging between fixed heights and smashes every
// vehicle on its path.
// States: rolling (bounces off the top and bottom heights), gone (`disabled`: left the road,
// removed once its sound and smoke are over).
#pragma once

#include "engine/audio.h"
#include "engine/world.h"
#include "run/effect_particles.h"

namespace game {

class pwrup_pinball : public engine::Instance {
  VELQUORA_KIND(pwrup_pinball)
 public:
  enum timer_id { removal_timer = 0 };
  int disabled = 0;  // 1 once it has left the road

  void on_create() override;
  void on_remove() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_outside_view() override;
  void on_scene_end() override { remove(); }
  bool wants_collisions() const override { return true; }
  bool collides_with(const engine::Instance& other) const override;
  void on_collision(engine::Instance& other) override;
  void fields(engine::Fields& f) override;

 private:
  void puff(double px, double py);
  owned_particles smoke_;
  int smoke_type_ = -1;
  engine::EmitterHandle emitter_ = -1;
};

}  // namespace game
