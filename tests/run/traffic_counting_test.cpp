/*
 * Checks when a traffic vehicle counts as avoided or destroyed, and what it adds to the score.
 * Avoiding is counted when a vehicle is removed, and depends on its position and condition at that
 * moment; destroying is counted when it explodes. Tests either call remove, explode and hit
 * directly or let frames run until the vehicle leaves or crashes. Scores are mostly compared with
 * a value read just before the action.
 */
#include "traffic_fixture.h"

#include "run/car_bus.h"
#include "run/car_limo.h"
#include "run/car_trailer.h"
#include "run/other_cars.h"
#include "run/service_cars.h"
#include "run/service_trucks.h"
#include "run/tir_trucks.h"
#include "state/run_frame.h"

#include <functional>

namespace {

using namespace game;

class TrafficCounting : public test::TrafficTest {};

// Points for one vehicle of a kind. Avoiding it with inverted controls pays double: other_cars
// gives 5, or 10 when inverted.
struct KindCase {
  const char* kind;
  int avoided, avoided_inverted, destroyed;
};

const KindCase kinds[] = {
    {"other_cars", 5, 10, 50},      {"car_trailer", 10, 20, 75},  {"car_bus", 10, 20, 100},
    {"service_cars", 15, 30, 150},  {"service_trucks", 20, 40, 200}, {"car_limo", 25, 50, 250},
    {"tir_trucks", 30, 60, 300},
};

// Creates a vehicle from its kind name; the kind must derive from car_father, since the cast
// result is used unchecked. The position is assigned after creation, so it holds whatever the
// vehicle chose for itself. The world owns the result.
car_father& make(engine::World& w, const std::string& kind, double x, double y) {
  auto* v = dynamic_cast<car_father*>(w.create_kind(kind, 0, y));
  v->x = x;
  v->y = y;
  return *v;
}

TEST_F(TrafficCounting, every_kind_scores_its_points_when_avoided_and_when_destroyed) {
  quiet_road();
  park_car(542);
  for (const KindCase& k : kinds) {
    for (int inverted : {0, 1}) {
      car()->inverted_controls = inverted;
      car_father& v = make(h.world(), k.kind, 0, 182);
      const int score = state().score, avoided = state().score_cars_avoided;
      v.remove();  // alive, whole, left of the avoided line
      EXPECT_EQ(state().score - score, inverted ? k.avoided_inverted : k.avoided) << k.kind;
      EXPECT_EQ(state().score_cars_avoided, avoided + 1) << k.kind;
    }
    car()->inverted_controls = 0;
    car_father& v = make(h.world(), k.kind, 900, 182);
    const int score = state().score, destroyed = state().score_cars_destroyed;
    v.explode();
    // The second explosion must add nothing, so the score rises by the points of one.
    v.explode();
    EXPECT_EQ(state().score - score, k.destroyed) << k.kind;
    EXPECT_EQ(state().score_cars_destroyed, destroyed + 1) << k.kind;
    // Burnt out and then gone at the left: destroyed, never also avoided.
    v.x = 0;
    v.remove();
    EXPECT_EQ(state().score - score, k.destroyed) << k.kind;
  }
}

TEST_F(TrafficCounting, removals_that_are_not_passing_the_car_count_nothing) {
  quiet_road();
  park_car(542);
  // The first row fails only by its position, one pixel right of the line. The others are at x =
  // 0, where an intact car would count, so only the changed state can keep them from scoring.
  struct Case {
    const char* what;
    std::function<void(car_father&)> before;
    double x;
  };
  const Case cases[] = {
      {"right of the avoided line", [](car_father&) {}, avoided_line + 1},
      {"knocked out", [](car_father& v) { v.hit(); }, 0},
      {"the run has ended", [](car_father& v) { v.endgame = 1; }, 0},
  };
  for (const Case& c : cases) {
    auto& v = place<other_cars>(c.x, 182);
    // Runs before the counters are read, so that only the removal itself is measured.
    c.before(v);
    const int score = state().score, avoided = state().score_cars_avoided;
    v.remove();
    EXPECT_EQ(state().score, score) << c.what;
    EXPECT_EQ(state().score_cars_avoided, avoided) << c.what;
  }
}

TEST_F(TrafficCounting, a_car_driving_off_at_the_right_edge_is_not_avoided) {
  quiet_road();
  park_car(542);
  auto& v = place<other_cars>(h.world().view_width() - 10, 182);
  // At 60 pixels a frame, six frames carry the car far beyond the edge it starts 10 pixels from.
  v.set_hspeed(60);
  const engine::Handle<other_cars> car(&v);  // the instance is freed once it has gone
  frames(6);
  EXPECT_FALSE(car);
  EXPECT_EQ(state().score_cars_avoided, 0);
}

TEST_F(TrafficCounting, a_car_passing_the_player_is_avoided_once_it_leaves_at_the_left) {
  quiet_road();
  park_car(542);
  auto& v = place<other_cars>(avoided_line, 182);
  // Read now, because the vehicle no longer exists when the value is needed.
  const double half = v.half_size;
  int frames_run = 0;
  const engine::Handle<other_cars> car(&v);  // the instance is freed once it has gone
  double last_x = v.x;
  while (car && frames_run < 200) {
    // Stored before the frame runs, since that frame may free the car; the last value is therefore
    // its position one frame before it went.
    last_x = car->x;
    frames(1);
    ++frames_run;
  }
  EXPECT_FALSE(car);
  EXPECT_LT(last_x, -half + 60);  // it went within a frame's travel of passing the edge
  EXPECT_EQ(state().score_cars_avoided, 1);
  EXPECT_EQ(state().score, 5);
}

TEST_F(TrafficCounting, the_end_of_the_scene_counts_no_car_as_avoided) {
  quiet_road();
  park_car(542);
  place<other_cars>(60, 182);
  ASSERT_EQ(h.run("goto run_scene\nframes 1\n").error, "");
  EXPECT_EQ(state().score_cars_avoided, 0);
}

TEST_F(TrafficCounting, a_car_running_into_a_wreck_explodes_and_counts_as_destroyed) {
  quiet_road();
  park_car(542);
  auto& wreck = place<other_cars>(700, 182);
  wreck.hit();
  auto& car = place<other_cars>(1000, 182);
  car.set_hspeed(-40);  // catches the wreck up within a few frames
  const int score = state().score;
  // Stops on the very frame of the explosion. One frame more would let the fire spread to the
  // wreck, and the score would show 100 instead of 50.
  for (int i = 0; i < 30 && !car.exploded; ++i) frames(1);
  EXPECT_EQ(car.exploded, 1);
  EXPECT_EQ(car.alive, 1);  // burning, but never knocked out
  EXPECT_EQ(state().score - score, 50);
  EXPECT_EQ(state().score_cars_destroyed, 1);
  // Still touching the burning car, the wreck catches fire in turn: a chain.
  frames(1);
  EXPECT_EQ(wreck.exploded, 1);
  EXPECT_EQ(state().score - score, 100);
  EXPECT_EQ(state().score_cars_destroyed, 2);
  // Both explosions belong to one spree, although the player's car touched neither vehicle.
  EXPECT_EQ(dir()->killing_spree, 2);
  EXPECT_EQ(dir()->last_kill_timer, dir()->play_time);
}

TEST_F(TrafficCounting, hitting_a_knocked_out_car_again_changes_nothing) {
  quiet_road();
  park_car(542);
  auto& v = place<other_cars>(700, 182);
  v.hit();
  const double after_first = v.hspeed();
  EXPECT_DOUBLE_EQ(after_first, -state().speed * 0.5);
  // A changed road speed makes a repeated slowdown visible: going from 10 to 15, a second hit that
  // took effect would turn -5 into -7.5.
  state().speed += 5;
  v.hit();
  EXPECT_DOUBLE_EQ(v.hspeed(), after_first);
  EXPECT_EQ(v.alive, 0);
}

}  // namespace
