// A rocket: flies straight along the road, or homes in on a vehicle, and blows up the first
// vehicle it reaches.
// States: flying (straight, or homing on `target` and then on the nearest vehicle), hit
// (`hit`: exploded, removed after its trail), gone (left the view, removed).
#pragma once

#include "engine/audio.h"
#include "engine/handle.h"
#include "engine/world.h"
#include "run/effect_particles.h"

namespace game {

class car_father;

class pwrup_rocket : public engine::Instance {
  VELQUORA_KIND(pwrup_rocket)
 public:
  enum timer_id { trail_timer = 0, hit_removal_timer = 1, gone_removal_timer = 2 };
  engine::Handle<car_father> target;  // none: id -1
  int hit = 0;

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
  bool call_handler(const std::string& name) override;

  // The launch, on the rocket's own emitter.
  void launch_sound();

 private:
  void home();
  void steer_to(const car_father& v);
  owned_particles smoke_;
  int smoke_type_ = -1;
  int trail_period_ = 16;
  engine::EmitterHandle emitter_ = -1;
};

}  // namespace game
