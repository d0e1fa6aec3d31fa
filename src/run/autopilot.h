// The built-in driver. It plays a run the way a player does, only through touches: every frame
// it looks at the traffic, the puddles and the pickups, plans the car's path over the next three
// seconds and holds a finger where the car should go; a second finger works the power-up slots.
// It never writes game state.
#pragma once

#include "engine/world.h"
#include "run/autopilot_planner.h"

#include <vector>

namespace game {

class player_car;

// What the planner sees of the world: every vehicle and every puddle that can still act.
std::vector<road_obstacle> road_obstacles(const engine::World& world);

// Traffic the run is about to send in, in the order it is due: every spawn timer's next vehicle,
// and the ordinary cars after it, whose period is fixed. Vehicles never take the lane given last.
std::vector<upcoming_spawn> upcoming_traffic(engine::World& world);

// Pickups that would help: something for an empty slot that is not a gamble.
std::vector<road_obstacle> wanted_pickups(engine::World& world);

// What the driver does with a power-up held in a slot.
enum class slot_use { keep, fire_now, fire_when_cornered, discard };
slot_use use_for(int power_up, int health, int max_health);
// How many frames before a crash the plan cannot avoid a protective power-up must go off.
int warning_frames(int power_up);

class autopilot : public engine::Instance {
  VELQUORA_KIND(autopilot)
 public:
  static constexpr int finger = 2;        // the touch point it drives with
  static constexpr int slot_finger = 1;   // the touch point it works the slots with
  static constexpr double finger_x = 760;  // right of the power-up strip, clear of the HUD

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
  double straight_half_w = 0, straight_half_h = 0;

 private:
  void press(engine::InputEvent::Type type, double y);
  void touch_slot(engine::InputEvent::Type type, double x, double y);
  void work_slots(const player_car& car);
  void lift_fingers();
};

}  // namespace game
