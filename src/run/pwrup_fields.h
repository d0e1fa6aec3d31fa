// The protective and field power-ups: the two shields and the shockwave (rings around the
// player car that knock traffic aside), the clearing of every vehicle, the two slow-downs and
// drunk driving (overlays over the whole view), the bus and semi-truck forms of the car, and
// the repair symbol.
#pragma once

#include "engine/audio.h"
#include "engine/handle.h"
#include "engine/world.h"
#include "run/effect_particles.h"

namespace game {

class car_father;

// A ring follows the player car, opens to final_size in 0.5 s, pulses its colour and, once
// `deactivate` is set, fades out over 0.5 s and removes itself.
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

class pwrup_shield_1 : public pwrup_ring {
  VELQUORA_KIND(pwrup_shield_1)
 public:
  void on_create() override;
  void on_remove() override;

 protected:
  void pulse() override;
  void touch(car_father& v) override;

 private:
  engine::SoundHandle hum_ = -1;
};

class pwrup_shield_5 : public pwrup_ring {
  VELQUORA_KIND(pwrup_shield_5)
 public:
  enum timer_id { second_timer = 0 };
  int time = 0;
  void on_create() override;
  void on_timer(int n) override;
  void fields(engine::Fields& f) override;

 protected:
  void pulse() override;
  void touch(car_father& v) override;
};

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

class pwrup_byecars : public engine::Instance {
  VELQUORA_KIND(pwrup_byecars)
 public:
  enum timer_id { strike_timer = 0 };
  void on_create() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas&) override {}
  void on_scene_end() override { remove(); }
};

// The slow-downs and drunk driving draw a tinted overlay image and a full-view rectangle.
class pwrup_overlay : public engine::Instance {
 public:
  double w = 0, h = 0;
  double alpha = 1;
  double alphar = 1;
  void on_draw(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  void fields(engine::Fields& f) override;

 protected:
  virtual int tint() const = 0;
  virtual const char* overlay_image() const = 0;
};

class pwrup_slow : public pwrup_overlay {
 public:
  void on_step() override;

 protected:
  // Lowers the road speed to no less than 10 and sets everything on the road to it.
  void slow_down(double by, double below_floors_at);
  int tint() const override { return rgb(0, 0, 255); }
  const char* overlay_image() const override { return "slowdown_overlay"; }
};

class pwrup_slow_1 : public pwrup_slow {
  VELQUORA_KIND(pwrup_slow_1)
 public:
  void on_create() override;
};

class pwrup_slow_5 : public pwrup_slow {
  VELQUORA_KIND(pwrup_slow_5)
 public:
  void on_create() override;
};

// Colour wheel phases: 0 green up, 1 red down, 2 blue up, 3 green down, 4 red up, 5 blue down.
class pwrup_drunk : public pwrup_overlay {
  VELQUORA_KIND(pwrup_drunk)
 public:
  enum timer_id { sober_timer = 1 };
  int open = 1, close = 0;
  double step = 0;
  int phase = 0;
  int color = 0;
  int vquality = 0;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // The player car hit a vehicle; the steering turns back 1 s later.
  void sober_up();

 protected:
  int tint() const override { return color; }
  const char* overlay_image() const override { return "drunk_overlay"; }
};

// car: 1 bus (5 s), 2 semi-truck (10 s). The form rams traffic; at the restore the car takes
// its own stats and the health it had when the form began.
class pwrup_change_car : public engine::Instance {
  VELQUORA_KIND(pwrup_change_car)
 public:
  enum timer_id { bus_timer = 0, truck_timer = 1, removal_timer = 2 };
  int car = 0;
  int time_to_reset = 0;
  int old_health = 0;
  int vquality = 0;

  void on_create() override;
  void on_remove() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas&) override {}
  void on_scene_end() override { remove(); }
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // The car becomes the bus or the semi-truck (set `car` first).
  void transform();
  // Smoke puffs along the road at the player car.
  void smoke_ring();

 private:
  void restore();
  owned_particles smoke_;
  int smoke_type_ = -1;
};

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
