// The parent of the ring power-ups (the two shields and the shockwave): a ring around the player
// car that knocks the traffic it touches aside.
// States: opening (size grows to final_size in 0.5 s), open (follows the car, pulses its colour),
// fading (`deactivate` set: fades out over 0.5 s, then removes itself).
#pragma once

#include "engine/handle.h"
#include "engine/world.h"
#include "run/effect_particles.h"

namespace game {

class car_father;

class pwrup_ring : public engine::Instance {
 public:
  engine::Handle<engine::Instance> player_id;
  int deactivate = 0;
  double size = 0;
  double final_size = 0;
  double step = 0;
  int r = 0, g = 0, b = 0;
  int color_rise = 1;
  int vquality = 0;

  void on_step() override;
  void on_draw(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  bool wants_collisions() const override { return true; }
  bool collides_with(const engine::Instance& other) const override;
  void on_collision(engine::Instance& other) override;
  void fields(engine::Fields& f) override;

 protected:
  void open_ring(int red, int green, int blue, double factor);
  virtual bool grows_without_limit() const { return false; }
  virtual void pulse() = 0;
  virtual void touch(car_father& v) = 0;
  virtual bool additive() const { return false; }
  void firework_at(const engine::Instance& v, int colour);
};

// Which way a ring knocks a vehicle (collision_goup): 1 up, 0 down.
int shield_push_up(double ring_y, double vehicle_y);
int shockwave_push_up(double ring_y, double vehicle_y);

}  // namespace game
