// The jump and the hover lift the player car off the road: traffic and pickups pass under it
// and the slots are locked until it lands. Both change the car's scale every frame by `step`,
// up while `rise`, down otherwise, and stop touching it once `disabled` (landed); they linger
// 1 s after landing so the landing smoke plays out.
#pragma once

#include "engine/handle.h"
#include "engine/world.h"
#include "run/effect_particles.h"

namespace game {

class pwrup_lift : public engine::Instance {
 public:
  enum timer_id { t0 = 0, t1 = 1, t2 = 2, landing_timer = 3, removal_timer = 5 };

  engine::Handle<engine::Instance> player_id;
  double step_block = 0;
  double step = 0;
  int rise = 1;
  int disabled = 0;
  int vquality = 0;

  void on_remove() override;
  void on_step() override;
  void on_draw(engine::Canvas&) override {}
  void on_scene_end() override { remove(); }
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // 1, 2 or 3 smoke particles (by quality) from the current emitter area.
  void smoke_puff();

 protected:
  // Creation common to both; the callers set their own timers and sounds.
  void lift_off();
  void land();

 private:
  owned_particles smoke_;
  int smoke_type_ = -1;
};

}  // namespace game
