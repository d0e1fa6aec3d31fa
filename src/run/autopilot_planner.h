// The built-in driver's path planner: given the car, what is on the road and what the run is about
// to send in, where the car should be in the next few frames. Pure: it reads nothing of the world.
#pragma once

#include <vector>

namespace game {

// The planner looks 150 frames ahead in steps of 3.
inline constexpr int plan_step_frames = 3;
inline constexpr int plan_horizon_frames = 150;

// A thing on the road the planner steers around (or toward), as seen this frame.
struct road_obstacle {
  double x = 0, y = 0;     // centre
  double half_w = 0, half_h = 0;
  double vx = 0, vy = 0;   // pixels per frame
  double y_min = 0, y_max = 0;  // where vertical motion stops (the road band)
  bool harmless = false;   // a puddle: worth avoiding, not a crash
  double share = 1;        // the part of a crash's cost that touching it costs
  int appears_in = 0;      // frames until it is on the road
  bool pickup = false;     // worth driving over: touching its centre point pays instead of costing
};

road_obstacle still_at(double x, double y, double half_w, double half_h);

// A vehicle the run will send in: when, how fast, how big, and the chance of each lane.
struct upcoming_spawn {
  int due = 0;            // frames until it appears
  double vx = 0;          // its velocity, pixels per frame
  double half_w = 0, half_h = 0;
  double lead = 0;        // its centre starts this far beyond the right edge
  double lane_chance[4] = {0.25, 0.25, 0.25, 0.25};
};

struct plan_car {
  double x = 0, y = 0, half_w = 0, half_h = 0;
  double max_speed = 3;  // pixels per frame toward the finger
  int heading = 0;       // the way it was steered last: -1 up, 1 down, 0 holding
};

struct autopilot_plan {
  double target_y = 0;  // where the finger goes this frame
  int frames_safe = 0;  // planned frames before the first crash (the horizon when none)
};

// A dynamic programme over (time step, row) finds the cheapest path to the horizon: touching a
// vehicle costs more the sooner it happens, lingering close to one or in its path costs a little.
// Traffic not yet on the road is known only by when it comes: wherever a newcomer could appear,
// being there when it does costs a crash unless a clear way out of its lane can be driven first.
autopilot_plan plan_path(const plan_car& car, const std::vector<road_obstacle>& obstacles,
                         const std::vector<upcoming_spawn>& spawns = {}, double view_width = 1280);

}  // namespace game
