// The attack power-ups that fly across the road: the steel ball zigzags between fixed heights
// and smashes everything on its path, the jet bombs the middle of the screen while it crosses
// it, and rockets fly straight or home in on a vehicle.
#pragma once

#include "engine/audio.h"
#include "engine/handle.h"
#include "engine/world.h"
#include "run/effect_particles.h"

namespace game {

class car_father;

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

class pwrup_jet : public engine::Instance {
  VELQUORA_KIND(pwrup_jet)
 public:
  enum timer_id { trail_timer = 0, removal_timer = 1 };
  double space = 0;  // a tenth of the view width
  double alpha = 0;  // the strike zone's overlay

  void on_create() override;
  void on_remove() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // Every vehicle strictly between 30 % and 70 % of the view width explodes.
  void bomb();

 private:
  void trail();
  owned_particles smoke_;
  int smoke_type_ = -1;
  bool leaving_ = false;
};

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
