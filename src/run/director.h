// The controller of one run. It exists once in run_scene from the scene's start; a retry
// restarts the scene and with it the director. It creates the player car, raises the run speed
// once per second (the tick), decides from the speed which traffic appears, spawns what enters
// the road on its timers, runs the challenge checks and draws the HUD.
//
// animation: 1 = HUD fading in, 0 = steady, -1 = fading out (the director then removes itself).
#pragma once

#include "engine/world.h"

#include <string>
#include <vector>

namespace game {

class director : public engine::Instance {
  VELQUORA_KIND(director)
 public:
  enum timers {
    pickup_timer = 0,
    car_timer = 1,
    service_car_timer = 2,
    service_truck_timer = 3,
    semi_truck_timer = 4,
    puddle_timer = 5,
    bus_timer = 6,
    limo_timer = 7,
    trailer_car_timer = 8,
    tick_timer = 9,
    scenery_timer = 10,
    challenge_timer = 11,
  };

  int lang = 0;  // 0 en, 1 it, 2 es: picks each HUD label's image
  std::string speed_m;
  int current_speed = 0;
  double pos_speedbar = 0;
  int background = 0;
  int vquality = 0;
  double hud_alpha = 0;
  double fade_in_step = 0, fade_out_step = 0;
  int animation = 1;
  int last_used_lane = 0;
  int play_time = 0;
  int gear_time = 0;
  int max_health = 1;
  int normal_car = 1;
  int power_ups_health = 0;
  double half_width = 0;
  int repair_use = 0;
  int show_cursor = 0;
  // Challenge bookkeeping.
  int avoided_old = 0, avoided_level = 0, destroyed_old = 0, destroyed_level = 0;
  int avoided_timer = 0, avoided_timer_level = 0, powerups_timer = 0, powerups_timer_level = 0;
  int previous_spree = 0, killing_spree = 0, last_kill_timer = -1;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas&) override {}
  void on_draw_end(engine::Canvas& c) override;
  void on_key_pressed(engine::Key k) override;
  // The health bar stays centred on a view that changed width.
  void on_view_resize() override { half_width = world().view_width() / 2.0; }
  void on_key_released(engine::Key k) override;
  // The pause button takes the background notice itself while the car has health.
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // The game-over page has opened; the HUD fades out over 0.5 s.
  void hud_fade_out();
  // A repair power-up was used.
  void count_repair();

  // Re-arms the spawn timers after the save-life offer revived the car.
  void rearm_after_revival();

  // A lane other than the last one given; the result becomes the last one.
  int choose_vehicle_lane();
  // A puddle may take any lane, but the next vehicle avoids it.
  int choose_puddle_lane();
  // Frames until the next ordinary car at the current speed.
  int car_period() const;
  // The spawn timers' periods at the current speed, in frames.
  int period_with_speed(int lo_seconds, int hi_seconds);

 private:
  void tick();
};

// The freeway layers of a run driving, and the director's scenery timer restarted when they
// carry props.
void run_layers(engine::World& w);

}  // namespace game
