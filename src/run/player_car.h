// The player's car. It drives in from the left edge, then stays at x = 240 while the road
// scrolls beneath it; touches move it across the lanes. It is the run's audio listener and the
// source of its own engine loop.
//
// States: start (drive-in) -> driving -> game_over + stop (final crash, roll-out) -> wrecked
// (game_over, hazard lights blinking). A revival returns from the roll-out to driving.
// spin: 0 none; 1..60 oil spin frame; 1..31 water slide frame; 40 settling after a slide.
// car: 0 own car; 1 bus form; 2 semi-truck form.
#pragma once

#include "engine/audio.h"
#include "engine/world.h"

#include <string>

namespace game {

class player_car : public engine::Instance {
  VELQUORA_KIND(player_car)
 public:
  enum timers {
    alarm_timer = 0,
    wreck_smoke_timer = 1,
    oil_spin_timer = 2,
    push_timer = 3,
    damage_smoke_timer = 4,
    straighten_timer = 5,
    water_slide_timer = 6,
    settle_timer = 7,
  };

  int vquality = 0;
  int background = 0;
  int car_color = 16777215;
  int car_sprite = 7;
  int engine_pos = 0;
  int engine_type = 1;
  int max_speed = 3;
  int car_health = 1;
  int powerups = 1;
  int max_health = 1;
  double half_width = 0, half_height = 0;
  double wheels_x = 0, wheels_y = 0, wheels_a = 0, wheels_d = 0;
  double x_step = 0;
  int start = 1;
  int game_over = 0;
  int stop = 0;
  double step_stop = 0;
  double flash_alpha = 0;
  double skid_lenght = 0;
  int alarmlights = 0;
  double gspeed = 0;
  double size = 1;
  double shadow_offset_x = 0, shadow_offset_y = 0;
  int damageable = 1;
  int inverted_controls = 0;
  int car = 0;
  int spin = 0;
  int spin_direction = 0;
  int turning = 0;
  double collision_move = 0;
  double pitch = 1.1;
  engine::SoundHandle engine_sound = -1;
  int device_active = 0, device_current = 0;
  double finger_x = 0, finger_y = 0;
  // Keys and the pad steer through a virtual finger held on the centre of the target lane
  // (0..3, -1 while lifted), so every steering rule acts on them as on a real finger.
  int key_lane = -1;
  int key_direction = 0;      // -1 up, 1 down: the way the held key moves
  int key_finger_frames = 0;  // frames the virtual finger has been down
  int key_finger_limit = 0;   // frames it stays down at most once the key is let go

  void on_create() override;
  void on_remove() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  void on_key_pressed(engine::Key k) override;
  void on_pad_pressed(engine::Pad p) override;
  void on_axis_lefty(double v) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // One frame of the oil spin.
  void spin_step();
  // The wreck's explosion particles.
  void explode_player();
  // Lose a health point, or crash on the last one.
  void take_hit();
  // Continue the run after the save-life offer set health to 1.
  void revive();
  // Start or retune the engine loop.
  void update_engine_sound();
  // One steering step toward finger_x, finger_y.
  void steer();
  // One lane up (-1) or down (1) from the lane the virtual finger holds, or from the lane
  // nearest the car when it is lifted.
  void key_step(int direction);

  // Contact with a traffic vehicle, called every frame they overlap. V is any traffic kind:
  // fields x, y, alive, collision_goup; handlers hit() and explode(). A bus pushes the car
  // toward the middle near the edges instead of being knocked aside.
  template <class V>
  void collide_with(V& vehicle, bool vehicle_is_bus) {
    if (vehicle.alive && damageable) {
      collision_goup_out_ = -1;
      push_from(vehicle.x, vehicle.y, vehicle_is_bus);
      if (collision_goup_out_ >= 0) vehicle.collision_goup = collision_goup_out_;
      if (car == 0) {
        vehicle.hit();
        if (health_left()) take_hit();
        if (inverted_controls) sober_up_drunk();
      } else {
        vehicle.hit();
        vehicle.explode();
      }
    } else if (!vehicle.alive && collision_move == 0 && size == 1) {
      y += (y > vehicle.y ? 1 : -1) * (max_speed + 4);
    }
  }

  // The road layer's speed, kept as the car last set it.
  double road_speed() const { return gspeed; }

 private:
  void push_from(double vx, double vy, bool vehicle_is_bus);
  bool health_left() const;
  // The held key, D-pad or stick direction now: -1 up, 1 down, 0 none.
  int held_direction() const;
  bool steer_by_keys();
  // The drive-in just ended: a finger already down steers without being pressed again.
  bool drive_in_ended_ = false;
  int stick_zone_ = 0;
  void sober_up_drunk();
  void steer_input();
  void roll_out();
  void damage_smoke();
  void wreck_smoke();
  void water_slide();
  void settle();
  void engine_point(double& ex, double& ey) const;
  void lay_skids();

  int collision_goup_out_ = -1;
  int smoke_system_ = -1, smoke_type_ = -1, smoke_emitter_ = -1;
  int explosion_system_ = -1;
  int explosion_types_[4] = {-1, -1, -1, -1};
  int skids_[4] = {-1, -1, -1, -1};  // the last segment laid at each wheel
};

}  // namespace game
