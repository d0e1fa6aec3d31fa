// The base of every traffic vehicle. Traffic drives the player's way but slower than the road's
// frame, so it enters at the right edge and falls behind; the base gives every kind its
// positional engine loop, its velocity from the run speed, being knocked out and exploding,
// pushing other vehicles, the crosshair marker and the avoided/destroyed bookkeeping.
//
// States: alive and driving -> (hit) knocked out, sliding aside or standing in its lane
//         -> (explode) burning; or alive -> (explode) burning but still alive, so it still
//         hurts the player car on contact. Any state ends with removal at an edge or with the
//         scene. `endgame` (set at the end of the roll-out) means it never counts as avoided.
#pragma once

#include "engine/audio.h"
#include "engine/world.h"

#include <string>

namespace game {

class car_father : public engine::Instance {
  VELQUORA_KIND(car_father)
 public:
  enum timer_id {
    light_timer = 0,  // emergency lights of the service kinds
    hazard_timer = 1,
    crosshair_timer = 2,
    smoke_timer = 3,  // trailing smoke of a burning vehicle
  };

  int alive = 1;
  int exploded = 0;
  int endgame = 0;
  int brake_lights = 0;
  int alarmlights = 0;
  int has_trailer = 0;
  int is_trailer = 0;
  int collision_goup = 0;  // 1 = knocked upward; whoever hits sets it before hit()
  int show_fixed_super_lights = 0;
  double half_size = 0;
  double half_height = 0;
  double engine_pos = 0;
  int engine_type = 1;
  engine::EmitterHandle engine = -1;
  engine::SoundHandle engine_sound = -1;
  double gain = 0;
  int ch_visible = 0;
  double ch_alpha = 0, ch_size = 0, ch_angle = 0;
  int vquality = 0;
  // The drawing angle is image_angle, so the collision mask turns with the picture.

  void on_create() override;
  void on_remove() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw_screen(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  bool wants_collisions() const override { return true; }
  bool collides_with(const engine::Instance& other) const override;
  void on_collision(engine::Instance& other) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // Knock the vehicle out (only while alive).
  virtual void hit();
  // Explode and count as destroyed (only once).
  virtual void explode();
  // After a pause, start the engine loop again.
  void resume_engine();
  // The target marker zooms in over the vehicle.
  void show_crosshair();
  // Start the engine loop on the emitter.
  void start_engine();
  // The kind's velocity from the run speed, then the emitter's.
  using engine::Instance::set_speed;
  virtual void set_speed();

  // What a kind is worth: avoided, avoided while the player's controls are inverted, destroyed.
  virtual int avoided_points() const = 0;
  virtual int destroyed_points() const = 0;
  // How many pixels per frame the kind drives ahead of the road; a trailer has none of its own.
  virtual double lead() const = 0;
  // Kinds that slide aside when knocked out (cars, trailers, service vehicles); the heavy ones
  // stand in their lane.
  virtual bool slides() const { return true; }
  virtual bool is_bus() const { return false; }

  // Avoided: removed alive and whole left of the avoided line while the run goes on.
  bool counts_as_avoided() const;

 protected:
  // The tilt-turned offset (dx, dy) from the centre, in world space.
  void offset(double dx, double dy, double& wx, double& wy) const;
  // A random colour: red, green and blue each 0..255.
  int random_colour();
  double run_speed() const;

 private:
  void burst();
  void trail_smoke();
  void slide();

  int explosion_system_ = -1, explosion_emitter_ = -1, engine_emitter_ = -1;
  int explosion_types_[4] = {-1, -1, -1, -1};  // flame, dark smoke, fire, engine smoke
};

}  // namespace game
