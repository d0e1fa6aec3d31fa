// The built-in driver. It plays a run the way a player does, only through touches: every frame
// it looks at the traffic, the puddles and the pickups, plans the car's path over the next three
// seconds and holds a finger where the car should go; a second finger works the power-up slots.
// It never writes game state.
#pragma once

#include "engine/world.h"

#include <vector>

namespace game {

class player_car;

// A thing on the road the planner steers around (or toward), as seen this frame.
struct road_obstacle {
  double x = 0, y = 0;     // centre
  double half_w = 0, half_h = 0;
  double vx = 0, vy = 0;   // pixels per frame
  double y_min = 0, y_max = 0;  // where vertical motion stops (the road band)
  bool harmless = false;   // a puddle or traffic that may come: worth avoiding, not a sure crash
  double share = 1;        // the part of a crash's cost that touching it costs
  int appears_in = 0;      // frames until it is on the road (traffic about to be sent in)
  bool pickup = false;     // worth driving over: touching its centre point pays instead of costing
};

struct autopilot_plan {
  double target_y = 0;  // where the finger goes this frame
  int frames_safe = 0;  // planned frames before the first crash (the horizon when none)
};

// Plans from the car's place, agility and size against the obstacles. Given the road's speed
// it also keeps out of places where a car sent in next could not be dodged.
autopilot_plan plan_path(double car_x, double car_y, double car_half_w, double car_half_h, double max_speed,
                         const std::vector<road_obstacle>& obstacles, double road_speed = 0,
                         double view_width = 1280);

// What the planner sees of the world: every vehicle and every puddle that can still act.
std::vector<road_obstacle> road_obstacles(const engine::World& world);

// Traffic the run is about to send in: for each spawn due within the horizon, one guess per
// lane it may take, each weighted by its chance. Vehicles never share the lane of the last one.
std::vector<road_obstacle> expected_traffic(engine::World& world);

// Pickups that would help: something for an empty slot that is not a gamble.
std::vector<road_obstacle> wanted_pickups(engine::World& world);

// What the driver does with a power-up held in a slot.
enum class slot_use { keep, fire_now, fire_when_cornered, discard };
slot_use use_for(int power_up, int health, int max_health);

class autopilot : public engine::Instance {
  VELQUORA_KIND(autopilot)
 public:
  static constexpr int finger = 2;        // the touch point it drives with
  static constexpr int slot_finger = 1;   // the touch point it works the slots with
  static constexpr double finger_x = 760;  // right of the power-up strip, clear of the HUD
  // A protective power-up goes off this many frames before a crash the plan cannot avoid:
  // a tap takes two frames to reach the slot, and the effect needs a few more.
  static constexpr int cornered_frames = 9;

  void on_create() override;
  void on_step() override;
  void on_draw(engine::Canvas&) override {}
  void fields(engine::Fields& f) override;

  // Switches the driver of the running scene on (creating it once) or off (lifting its fingers).
  static void switch_on(engine::World& world);
  static void switch_off(engine::World& world);

  double target_y = 0;
  int frames_safe = 0;
  int finger_down = 0;
  // The slot finger: 0 up; 1 down on a slot; 2 dragged left to throw the power-up away.
  int slot_phase = 0;
  int slot_discard = 0;
  double slot_x = 0, slot_y = 0;
  int slot_wait = 0;  // frames before the slots are looked at again
  int powerups_fired = 0, powerups_discarded = 0;

 private:
  void press(engine::InputEvent::Type type, double y);
  void touch_slot(engine::InputEvent::Type type, double x, double y);
  void work_slots(const player_car& car);
  void lift_fingers();
};

}  // namespace game
