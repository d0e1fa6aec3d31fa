/*
 * Exercises the player's car in a running scene: the drive-in, finger steering, tilt, loss of
 * health, the wreck's roll-out and collisions. Tests begin with start_run, and those that need a
 * steerable car call drive_in next. Some then play scripted touches and count frames, while others
 * set the car's fields and call steer, take_hit or collide_with directly to check a single step.
 * Reading sounds_started empties the record, so a call just before an action leaves only that
 * action's sounds.
 */
#include "run_fixture.h"

#include "freeways/backgrounds.h"
#include "pages/menu_gameover.h"
#include "shops/save_life.h"
#include "run/button_pause.h"
#include "state/run_frame.h"

#include <cmath>

namespace {

using game::player_car;

class PlayerCar : public test::RunTest {};

// The counts start after the one frame that start_run has already run: the road reaches -10 on the
// 100th further frame and the drive-in ends on the 120th. Each limit is also checked one frame
// early, which pins the exact frame.
TEST_F(PlayerCar, drives_in_over_two_seconds_while_the_road_reaches_the_start_speed) {
  start_run();
  frames(99);
  EXPECT_EQ(car()->start, 1);
  EXPECT_GT(h.world().layers()[0].hspeed, -10);
  frames(1);
  EXPECT_DOUBLE_EQ(h.world().layers()[0].hspeed, -10);
  frames(19);
  EXPECT_EQ(car()->start, 1);
  frames(1);
  EXPECT_EQ(car()->start, 0);
  EXPECT_DOUBLE_EQ(car()->x, 240);
}

TEST_F(PlayerCar, touches_on_the_slot_strip_never_steer) {
  start_run();
  drive_in();
  // The border is tried from both sides: x = 128 still belongs to the strip, and 129 below is the
  // first position that steers.
  for (double x : {10.0, 128.0}) {
    ASSERT_EQ(h.run("press " + std::to_string(x) + " 200\nframes 10\nrelease 0 200\nframes 1\n").error, "");
    EXPECT_DOUBLE_EQ(car()->y, 360) << x;
    EXPECT_EQ(car()->device_active, 0) << x;
  }
  ASSERT_EQ(h.run("press 129 200\nframes 10\n").error, "");
  EXPECT_DOUBLE_EQ(car()->y, 360 - 10 * 3);
  EXPECT_EQ(car()->device_active, 1);
}

TEST_F(PlayerCar, a_second_finger_does_not_take_over) {
  start_run();
  drive_in();
  ASSERT_EQ(h.run("press 600 200 0\nframes 1\npress 600 550 1\nframes 10\n").error, "");
  EXPECT_EQ(car()->device_current, 0);
  // One frame alone and ten with both fingers down make 11 steps of 3 pixels, 360 to 327. Had the
  // finger at 550 taken over, the car would have turned back down.
  EXPECT_DOUBLE_EQ(car()->y, 360 - 11 * 3);
  // Lifting the first finger ends steering; the second, still held, does not start it.
  ASSERT_EQ(h.run("release 600 200 0\nframes 5\n").error, "");
  EXPECT_EQ(car()->device_active, 0);
  // One last step of 3 follows the release, 327 to 324, and the rest of the five frames leave y
  // alone.
  EXPECT_DOUBLE_EQ(car()->y, 360 - 12 * 3);
}

TEST_F(PlayerCar, steering_step) {
  start_run();
  drive_in();
  player_car& c = *car();
  const double upper = game::road_top + c.half_height, lower = game::road_bottom - c.half_height;
  // Each row is a single call of steer without a frame in between. A finger 2 pixels away is
  // within max_speed (3), so y lands on it, while one 160 away moves the car only 3, to 357.
  // Moving up tilts by +0.5 and moving down by -0.5. With inverted controls a level finger does
  // not mean rest: the car goes up.
  struct Case {
    const char* what;
    double y, finger;
    int inverted;
    double y_after, tilt_after;
    int turning;
  } cases[] = {
      {"snaps onto a near finger", 360, 362, 0, 362, -0.5, 1},
      {"moves max_speed toward a far one", 360, 200, 0, 357, 0.5, 1},
      {"finger on the car", 360, 360, 0, 360, 0, 0},
      {"at the upper limit, finger above", upper, upper - 50, 0, upper, 0, 0},
      {"at the lower limit, finger below", lower, lower + 30, 0, lower, 0, 0},
      {"inverted, finger level: up", 360, 360, 1, 357, 0.5, 1},
      {"inverted, finger above: down", 360, 200, 1, 363, -0.5, 1},
  };
  for (const Case& k : cases) {
    c.y = k.y;
    c.image_angle = 0;
    c.inverted_controls = k.inverted;
    c.finger_y = k.finger;
    // Cleared so that a 1 found afterwards can only come from this call, which starts the timer
    // when the car does not turn.
    c.set_timer(player_car::straighten_timer, 0);
    c.steer();
    EXPECT_DOUBLE_EQ(c.y, k.y_after) << k.what;
    EXPECT_DOUBLE_EQ(c.image_angle, k.tilt_after) << k.what;
    EXPECT_EQ(c.turning, k.turning) << k.what;
    if (!k.turning) {
      EXPECT_EQ(c.timer(player_car::straighten_timer), 1) << k.what;
    }
  }
}

TEST_F(PlayerCar, tilt_is_held_within_five_degrees_and_straightens_after_release) {
  start_run();
  drive_in();
  // The finger is 210 pixels away, 70 frames at 3 a frame, so the car is still turning after 30.
  // Steps of 0.5 would add up to 15 degrees by then without the limit.
  ASSERT_EQ(h.run("press 600 150\nframes 30\n").error, "");
  EXPECT_DOUBLE_EQ(car()->image_angle, 5);
  ASSERT_EQ(h.run("release 600 150\nframes 12\n").error, "");
  EXPECT_DOUBLE_EQ(car()->image_angle, 0);
}

TEST_F(PlayerCar, a_hit_with_health_to_spare_costs_one_point_and_two_crash_sounds) {
  start_run("set selected_car \"Worlde\"\n");
  ASSERT_EQ(state().health, 3);
  sounds_started();
  // Any value but 0 will do, so that the reset made by the hit can be seen.
  dir()->avoided_timer_level = 4;
  car()->take_hit();
  const std::vector<int> heard = sounds_started();
  ASSERT_EQ(heard.size(), 2u);
  // The hit draws its sounds from two ranges, so the bounds are checked and not one fixed number.
  EXPECT_GE(heard[0], 8);
  EXPECT_LE(heard[0], 14);
  EXPECT_GE(heard[1], 5);
  EXPECT_LE(heard[1], 7);
  EXPECT_EQ(state().health, 2);
  EXPECT_EQ(car()->game_over, 0);
  EXPECT_EQ(dir()->avoided_timer_level, 0);
  // The smoke lasts 30 frames for each health point left, here 2.
  EXPECT_EQ(car()->timer(player_car::damage_smoke_timer), 2 * 30);
}

// With 1000 tokens or more the save-life offer comes first; the crash is the same either way.
TEST_F(PlayerCar, the_last_health_point_wrecks_the_car) {
  for (int tokens : {0, 1000}) {
    start_run("set tokens " + std::to_string(tokens) + "\n");
    drive_in();
    sounds_started();
    car()->take_hit();
    const player_car& c = *car();
    EXPECT_EQ(state().health, 0);
    EXPECT_EQ(c.game_over, 1);
    EXPECT_EQ(c.stop, 1);
    EXPECT_DOUBLE_EQ(c.flash_alpha, 1);
    EXPECT_EQ(c.alarmlights, 1);
    EXPECT_EQ(sounds_started(), (std::vector<int>{17, 15}));
    EXPECT_DOUBLE_EQ(h.world().audio().pitch(c.engine_sound), 0.2);
    // The wreck stops every timer of the director, not just those that bring traffic.
    for (int t = 0; t < engine::timer_count; ++t) EXPECT_EQ(dir()->timer(t), 0);
    EXPECT_EQ(c.timer(player_car::wreck_smoke_timer), 80);
    EXPECT_EQ(h.world().count<game::save_life>(), tokens >= 1000 ? 1 : 0);
    for (auto* b : h.world().all<game::button_pause>()) EXPECT_EQ(b->disabled, 1);
    // Health 0: a further hit costs nothing.
    car()->take_hit();
    EXPECT_EQ(state().health, 0);
    EXPECT_TRUE(sounds_started().empty());
    // Leaving the scene ends this run, so the next round starts with a new car and director.
    h.run("goto menu_scene\nframes 1\n");
  }
}

TEST_F(PlayerCar, roll_out_takes_five_seconds_from_any_speed) {
  for (double speed : {10.0, 13.35, 27.8}) {
    start_run();
    drive_in();
    state().speed = speed;
    // Setting state().speed alone would not move the road at once, so the background is given the
    // matching speed before the hit.
    car()->gspeed = game::backgrounds_speed(h.world(), car()->background, -speed, false);
    car()->take_hit();
    double travelled = 0;
    int n = 0;
    // The cap ends the loop if stop is never cleared; the exact count is checked below.
    while (car()->stop && n < 1000) {
      frames(1);
      ++n;
      // The road's speed is added after each frame, and the car's own skid length has to agree
      // with that sum.
      travelled += std::fabs(h.world().layers()[0].hspeed);
    }
    EXPECT_EQ(n, 5 * engine::F) << speed;
    EXPECT_DOUBLE_EQ(h.world().layers()[0].hspeed, 0) << speed;
    EXPECT_NEAR(car()->skid_lenght, travelled, 1e-6) << speed;
    EXPECT_DOUBLE_EQ(car()->flash_alpha, 0) << speed;
    EXPECT_EQ(h.world().count<game::menu_gameover>(), 1) << speed;
    h.run("goto menu_scene\nframes 1\n");
  }
}

// Has no base class, so collide_with has to work through these member names alone. As with real
// traffic, hit clears alive, and the counters show which calls were made. collision_goup starts at
// -1 so that an untouched value can be told from 0 and 1.
struct fake_vehicle {
  double x = 500, y = 0;
  int alive = 1;
  int collision_goup = -1;
  int hits = 0, explosions = 0;
  void hit() {
    ++hits;
    alive = 0;
  }
  void explode() { ++explosions; }
};

TEST_F(PlayerCar, collision_pushes_toward_the_edge_and_a_bus_toward_the_middle) {
  start_run("set selected_car \"Drago\"\n");
  drive_in();
  // A positive push is downward. An ordinary vehicle pushes the car away from itself, and one at
  // the same height counts as being above: 360 against 360 gives +60. A bus ignores which side it
  // is on and pushes 90 toward the middle: at 200 the car goes down, though the bus at 300 is
  // below it. Only ordinary vehicles get a collision_goup, 1 for a downward push and 0 for an
  // upward one.
  struct Case {
    double car_y, vehicle_y;
    bool bus;
    double push;
    int goup;
  } cases[] = {
      {360, 300, false, 60, 1},  {360, 360, false, 60, 1},   {360, 420, false, -60, 0},
      {200, 300, false, -60, 0}, {200, 300, true, 90, -1},  {520, 400, false, 60, 1},
      {520, 400, true, -90, -1},
  };
  for (const Case& k : cases) {
    player_car& c = *car();
    // Refilled each round, so that no hit is the last one and wrecks the car.
    state().health = 5;
    c.y = k.car_y;
    c.collision_move = 0;
    fake_vehicle v;
    v.y = k.vehicle_y;
    c.collide_with(v, k.bus);
    EXPECT_DOUBLE_EQ(c.collision_move, k.push) << k.car_y << " " << k.vehicle_y << " " << k.bus;
    EXPECT_EQ(v.collision_goup, k.goup) << k.car_y << " " << k.vehicle_y << " " << k.bus;
    EXPECT_EQ(v.hits, 1);
    EXPECT_EQ(state().health, 4);
  }
}

TEST_F(PlayerCar, push_carries_the_car_96_pixels_in_a_fifth_of_a_second) {
  start_run("set selected_car \"Drago\"\n");
  drive_in();
  player_car& c = *car();
  c.y = 300;
  fake_vehicle v;
  v.y = 250;
  c.collide_with(v, false);
  // The vehicle is not part of the world, so it cannot collide again during these frames. The push
  // of 60 is a starting value and not a distance: it carries the car 96 pixels while it runs down
  // to 0.
  frames(engine::F / 5 + 3);
  EXPECT_DOUBLE_EQ(c.y, 396);
  EXPECT_DOUBLE_EQ(c.collision_move, 0);
}

TEST_F(PlayerCar, bus_form_smashes_traffic_and_keeps_its_health) {
  start_run("set selected_car \"Drago\"\n");
  drive_in();
  car()->car = 1;
  fake_vehicle v;
  v.y = 300;
  car()->collide_with(v, false);
  EXPECT_EQ(v.hits, 1);
  EXPECT_EQ(v.explosions, 1);
  EXPECT_EQ(state().health, 5);
}

TEST_F(PlayerCar, a_knocked_out_vehicle_only_moves_the_car_aside) {
  start_run("set selected_car \"Drago\"\n");
  drive_in();
  player_car& c = *car();
  fake_vehicle v;
  v.alive = 0;
  v.y = 380;
  c.collide_with(v, false);
  // The shift happens inside the call, away from the vehicle below, and leaves no push for later
  // frames.
  EXPECT_DOUBLE_EQ(c.y, 360 - (c.max_speed + 4));
  EXPECT_EQ(v.hits, 0);
  EXPECT_EQ(state().health, 5);
}

TEST_F(PlayerCar, protected_car_is_not_hurt) {
  start_run("set selected_car \"Drago\"\n");
  car()->damageable = 0;
  fake_vehicle v;
  v.y = 300;
  car()->collide_with(v, false);
  // Protection skips the whole collision: the vehicle is not knocked out either.
  EXPECT_EQ(v.hits, 0);
  EXPECT_EQ(state().health, 5);
}

}  // namespace
