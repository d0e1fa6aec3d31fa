// The built-in driver. It plays a run the way a player does, only through touches: every frame
// it looks at the traffic and the puddles, plans the car's path over the next second and a half
// and holds a finger where the car should go. It never writes game state.
#pragma once

#include "engine/world.h"

#include <vector>

namespace game {

class player_car;

// A thing on the road the planner steers around, as seen this frame.
struct road_obstacle {
  double x = 0, y = 0;     // centre
  double half_w = 0, half_h = 0;
  double vx = 0, vy = 0;   // pixels per frame
  double y_min = 0, y_max = 0;  // where vertical motion stops (the road band)
  bool harmless = false;   // a puddle: worth avoiding, not worth dying for
};

struct autopilot_plan {
  double target_y = 0;  // where the finger goes this frame
  int frames_safe = 0;  // planned frames before the first crash (the horizon when none)
};

// Plans from the car's place, agility and size against the obstacles.
autopilot_plan plan_path(double car_x, double car_y, double car_half_w, double car_half_h, double max_speed,
                         const std::vector<road_obstacle>& obstacles);

// What the planner sees of the world: every vehicle and every puddle that can still act.
std::vector<road_obstacle> road_obstacles(const engine::World& world);

class autopilot : public engine::Instance {
  VELQUORA_KIND(autopilot)
 public:
  static constexpr int finger = 2;        // the touch point it drives with
  static constexpr double finger_x = 760;  // right of the power-up strip, clear of the HUD

  void on_create() override;
  void on_step() override;
  void on_draw(engine::Canvas&) override {}
  void fields(engine::Fields& f) override;

  // Switches the driver of the running scene on (creating it once) or off (lifting its finger).
  static void switch_on(engine::World& world);
  static void switch_off(engine::World& world);

  double target_y = 0;
  int frames_safe = 0;
  int finger_down = 0;

 private:
  void press(engine::InputEvent::Type type, double y);
};

}  // namespace game
