// The driver's planner against traffic that is still to come: newcomers appear at the right edge
// when they are due, in the lanes the run gives them, while the planner only knows their chances.
#include "run/autopilot_planner.h"
#include "state/run_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {
namespace {

constexpr double view_width = 1280;

struct newcomer {
  int due;
  int lane;  // where it turns up, unknown to the planner
  double vx, half_w, half_h;
};

road_obstacle vehicle(double x, double lane_y, double vx, double half_w, double half_h) {
  road_obstacle o = still_at(x, lane_y, half_w, half_h);
  o.vx = vx;
  return o;
}

// Drives the first car (agility 3, its straight box) frame by frame as the game would: the plan
// is made, the car moves toward it, the road moves on and newcomers turn up when due. Returns the
// first frame the car's box meets a vehicle's, or -1.
int first_crash(double y, std::vector<road_obstacle> road, std::vector<newcomer> coming, int last_lane, int frames) {
  constexpr double half_w = 93, half_h = 43, x = 240;
  for (int f = 0; f < frames; ++f) {
    std::vector<upcoming_spawn> spawns;
    for (const newcomer& n : coming) {
      if (n.due <= 0) continue;
      upcoming_spawn u;
      u.due = n.due;
      u.vx = n.vx;
      u.half_w = u.lead = n.half_w;
      u.half_h = n.half_h;
      // Only the first one due is known to avoid the lane given last.
      if (spawns.empty() && last_lane >= 0)
        for (int l = 0; l < 4; ++l) u.lane_chance[l] = l == last_lane ? 0 : 1.0 / 3;
      spawns.push_back(u);
    }
    const autopilot_plan plan = plan_path(plan_car{x, y, half_w, half_h, 3, 0}, road, spawns, view_width);
    y += std::clamp(plan.target_y - y, -3.0, 3.0);
    for (road_obstacle& o : road) o.x += o.vx;
    for (newcomer& n : coming)
      if (--n.due == 0) {
        road.push_back(vehicle(view_width + n.half_w, lanes[n.lane], n.vx, n.half_w, n.half_h));
        last_lane = n.lane;
      }
    for (const road_obstacle& o : road)
      if (std::fabs(o.x - x) < o.half_w + half_w && std::fabs(o.y - y) < o.half_h + half_h) return f;
  }
  return -1;
}

// In the third lane with a car coming at it, and the bottom lane given last: the first newcomer
// cannot come there, so dropping into it is safe for now, but from there a trap closes when the
// next two take the third lane and then the bottom one. Answering each as it appears, the car
// stays free for the whole run of frames.
TEST(AutopilotNewcomers, GetsOutOfATrapBuiltByThreeNewcomers) {
  const std::vector<road_obstacle> road = {vehicle(794, lanes[2], -8.5, 115, 46)};
  const std::vector<newcomer> coming = {{16, 0, -10.5, 98, 49}, {35, 2, -8.5, 115, 46}, {73, 3, -8.5, 115, 46}};
  EXPECT_EQ(first_crash(lanes[2], road, coming, 3, 300), -1);
}

}  // namespace
}  // namespace game
