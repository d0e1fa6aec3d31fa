// The driver's planner on small roads built by hand: the first car (agility 3) at the usual place.
#include "run/autopilot_planner.h"
#include "state/run_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace game {
namespace {

plan_car first_car_at(double y) { return plan_car{240, y, 95, 48, 3, 0}; }

road_obstacle vehicle(double x, double lane, double vx, double half_w = 110, double half_h = 52) {
  road_obstacle o = still_at(x, lane, half_w, half_h);
  o.vx = vx;
  return o;
}

TEST(AutopilotPlanner, LeavesTheLaneOfACarComingAtIt) {
  const autopilot_plan plan = plan_path(first_car_at(lanes[1]), {vehicle(800, lanes[1], -9)});
  EXPECT_NE(plan.target_y, lanes[1]);
  EXPECT_EQ(plan.frames_safe, plan_horizon_frames);

  // Hemmed in on both sides by cars alongside: no clear way, and the plan says how soon it ends.
  const autopilot_plan boxed = plan_path(
      first_car_at(lanes[1]), {vehicle(500, lanes[1], -9), vehicle(240, lanes[0], -1, 300), vehicle(240, lanes[2], -1, 300)});
  EXPECT_LT(boxed.frames_safe, 30);
}

// Follows the plan frame by frame as the car would (max_speed toward the target), with the road
// moving on; returns where the car is after `frames`.
double drive(double y, std::vector<road_obstacle> road, std::vector<upcoming_spawn> coming, int frames) {
  for (int f = 0; f < frames; ++f) {
    const autopilot_plan plan = plan_path(first_car_at(y), road, coming);
    y += std::clamp(plan.target_y - y, -3.0, 3.0);
    for (road_obstacle& o : road) o.x += o.vx;
    for (upcoming_spawn& u : coming) --u.due;
  }
  return y;
}

TEST(AutopilotPlanner, StaysInItsLaneWhenNothingComes) {
  EXPECT_NEAR(drive(lanes[1], {vehicle(800, lanes[3], -9)}, {}, 60), lanes[1], 4.5);
}

// In the second lane, with a long truck alongside in the top lane and another about to come
// alongside in the third: a newcomer in the second lane could then not be dodged, so the car
// crosses the third lane while it still can. Without that newcomer it keeps its lane.
TEST(AutopilotPlanner, KeepsAWayOutOfALaneANewcomerMayTake) {
  const std::vector<road_obstacle> road = {vehicle(400, lanes[0], -1, 300), vehicle(749, lanes[2], -2, 230)};
  upcoming_spawn next;
  next.due = 60;
  next.vx = -9;
  next.half_w = next.lead = 110;
  next.half_h = 52;
  next.lane_chance[0] = next.lane_chance[2] = next.lane_chance[3] = 0;
  next.lane_chance[1] = 1;

  EXPECT_NEAR(drive(lanes[1], road, {}, 60), lanes[1], 30);
  EXPECT_GT(drive(lanes[1], road, {next}, 90), lanes[2] + 52 + 48);
}

TEST(AutopilotPlanner, TargetsAreWithinOneStepOfTheCar) {
  for (double y : {170.0, 250.0, 362.0, 540.0}) {
    const autopilot_plan plan = plan_path(first_car_at(y), {vehicle(600, lanes[0], -9), vehicle(700, lanes[2], -12)});
    EXPECT_LE(std::abs(plan.target_y - y), 3.0 * plan_step_frames + 1e-9) << y;
    EXPECT_GE(plan.target_y, road_top + 48);
    EXPECT_LE(plan.target_y, road_bottom - 48);
  }
}

}  // namespace
}  // namespace game
