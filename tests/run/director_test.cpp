/*
 * Steps the director's tick by hand through on_timer(), so speed, traffic timers, engine note and
 * read-out can be checked at exact speeds without running frames. The speed starts at 10 and a
 * tick adds 0.05, giving 20 after 200 ticks. A tick compares the speed it finds, before its own
 * increase, with the traffic thresholds. What depends on elapsed time, such as the HUD fades and
 * the clock of a wrecked run, is tested with whole frames. Tests on the Director fixture call
 * start_run() first, since they work on the objects of a run.
 */
#include "run_fixture.h"

#include "state/run_frame.h"

#include <cmath>
#include <map>

namespace {

using game::director;

class Director : public test::RunTest {};

TEST_F(Director, tick_starts_and_stops_traffic_at_the_speed_it_finds) {
  start_run();
  director& d = *dir();
  // Which timer each threshold starts and the tick (counted from 1) that first finds that speed.
  struct Expect {
    int timer;
    double speed;
  };
  const Expect starts[] = {{director::trailer_car_timer, 11}, {director::service_car_timer, 12},
                           {director::bus_timer, 14},         {director::service_truck_timer, 16},
                           {director::limo_timer, 18},        {director::semi_truck_timer, 20}};
  std::map<int, double> first_started;
  std::map<int, double> stopped_at;
  // Clears whatever start_run() left counting, so a timer found at one second was set by a tick.
  for (int t = 0; t < 12; ++t) d.set_timer(t, 0);
  // 220 ticks find speeds from 10 to 20.95, enough to pass the last threshold, 20.
  for (int n = 0; n < 220; ++n) {
    const double found = state().speed;
    const int trailer_before = d.timer(director::trailer_car_timer), bus_before = d.timer(director::bus_timer);
    d.on_timer(director::tick_timer);
    for (const Expect& e : starts)
      if (d.timer(e.timer) == engine::seconds(1) && !first_started.count(e.timer)) first_started[e.timer] = found;
    if (trailer_before != 0 && d.timer(director::trailer_car_timer) == 0) stopped_at[director::trailer_car_timer] = found;
    if (bus_before != 0 && d.timer(director::bus_timer) == 0) stopped_at[director::bus_timer] = found;
  }
  for (const Expect& e : starts) {
    ASSERT_TRUE(first_started.count(e.timer)) << "timer " << e.timer;
    EXPECT_NEAR(first_started[e.timer], e.speed, 1e-9) << "timer " << e.timer;
  }
  EXPECT_NEAR(stopped_at[director::trailer_car_timer], 14, 1e-9);
  EXPECT_NEAR(stopped_at[director::bus_timer], 18, 1e-9);
}

TEST_F(Director, the_tick_that_reaches_eleven_does_not_start_trailers_the_next_does) {
  start_run();
  director& d = *dir();
  for (int n = 0; n < 19; ++n) d.on_timer(director::tick_timer);
  ASSERT_NEAR(state().speed, 10.95, 1e-9);
  d.on_timer(director::tick_timer);
  EXPECT_NEAR(state().speed, 11.0, 1e-9);
  // This tick found 10.95 and 11 is its result, so trailers wait for the next one.
  EXPECT_EQ(d.timer(director::trailer_car_timer), 0);
  d.on_timer(director::tick_timer);
  EXPECT_EQ(d.timer(director::trailer_car_timer), engine::seconds(1));
}

TEST_F(Director, engine_note_climbs_for_49_ticks_and_drops_back_at_the_50th) {
  start_run();
  director& d = *dir();
  game::player_car& c = *car();
  for (int n = 0; n < 49; ++n) d.on_timer(director::tick_timer);
  // A tick adds 0.01 to the pitch: 1.1 + 49 * 0.01 = 1.59.
  EXPECT_NEAR(c.pitch, 1.59, 1e-9);
  d.on_timer(director::tick_timer);
  EXPECT_DOUBLE_EQ(c.pitch, 1.1);
  EXPECT_EQ(d.gear_time, 0);
  ASSERT_NE(c.engine_sound, -1);
  EXPECT_DOUBLE_EQ(h.world().audio().pitch(c.engine_sound), 1.1);
}

// The marker moves 5.3 per unit of speed above 10: 100.7 at speed 29 and 106 at speed 30, where it
// stops. At speed 12 the same formula would give 10.6, but the marker does not go back.
TEST_F(Director, speed_bar_marker_stops_at_106_and_stays_after_a_slow_down) {
  start_run();
  director& d = *dir();
  for (int n = 0; n < 380; ++n) d.on_timer(director::tick_timer);
  EXPECT_NEAR(d.pos_speedbar, (29 - 10) * 5.3, 1e-6);
  for (int n = 0; n < 60; ++n) d.on_timer(director::tick_timer);
  EXPECT_DOUBLE_EQ(d.pos_speedbar, 106);
  state().speed = 12;
  d.on_timer(director::tick_timer);
  EXPECT_DOUBLE_EQ(d.pos_speedbar, 106);
}

// Multiplying a rounded read-out gives other numbers: speed 10 shows 51, yet speed 30 shows 152
// and not 153.
TEST(SpeedReadout, both_units_round_after_converting) {
  struct Case {
    double speed;
    int kmh, mph;
  } cases[] = {{10, 51, 32}, {10.05, 51, 32}, {20, 102, 63}, {30, 152, 95}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::speed_readout(c.speed, "kmh"), c.kmh) << c.speed;
    EXPECT_EQ(game::speed_readout(c.speed, "mph"), c.mph) << c.speed;
  }
}

TEST_F(Director, read_out_follows_the_unit_taken_at_creation) {
  start_run("set speed_m \"kmh\"\n");
  director& d = *dir();
  EXPECT_EQ(d.current_speed, 51);
  for (int n = 0; n < 200; ++n) d.on_timer(director::tick_timer);
  EXPECT_EQ(d.current_speed, 102);
}

// Both choosers record their lane in last_used_lane, so a vehicle after a puddle avoids the
// puddle's lane too.
TEST_F(Director, consecutive_spawns_never_share_a_lane_except_a_puddle_after_a_vehicle) {
  start_run();
  director& d = *dir();
  auto& r = h.world().random();
  int previous = d.last_used_lane;
  bool puddle_shared = false;
  for (int n = 0; n < 2000; ++n) {
    const bool puddle = r.irandom_range(0, 3) == 0;
    const int lane = puddle ? d.choose_puddle_lane() : d.choose_vehicle_lane();
    EXPECT_TRUE(lane == 182 || lane == 302 || lane == 422 || lane == 542) << lane;
    if (!puddle) {
      EXPECT_NE(lane, previous) << "spawn " << n;
    }
    puddle_shared |= puddle && lane == previous;
    EXPECT_EQ(d.last_used_lane, lane);
    previous = lane;
  }
  EXPECT_TRUE(puddle_shared);
}

// Between speeds 10 and 15 the gap loses 12 frames per unit: at 12.5 it is 120 - 2.5 * 12 = 90.
// Above 15 it stays at 60, where the same line would reach -60 at speed 25.
TEST_F(Director, ordinary_car_gap_shrinks_from_two_seconds_to_one) {
  start_run();
  struct Case {
    double speed;
    int frames;
  } cases[] = {{10, 120}, {12.5, 90}, {15, 60}, {25, 60}};
  for (const Case& c : cases) {
    state().speed = c.speed;
    EXPECT_EQ(dir()->car_period(), c.frames) << c.speed;
  }
}

TEST_F(Director, hud_fades_in_over_a_second_and_out_in_half_a_second) {
  start_run();
  frames(60);
  EXPECT_EQ(dir()->animation, 0);
  EXPECT_DOUBLE_EQ(dir()->hud_alpha, 1);
  dir()->hud_fade_out();
  frames(29);
  ASSERT_NE(dir(), nullptr);
  frames(2);
  EXPECT_EQ(dir(), nullptr);
}

TEST_F(Director, wrecked_run_freezes_the_time_and_copies_it_to_global_state) {
  start_run();
  frames(60 * 5);
  // Traffic may have wrecked the car already.
  if (state().health > 0) car()->take_hit();
  ASSERT_EQ(state().health, 0);
  const int seconds_played = dir()->play_time;
  EXPECT_GT(seconds_played, 0);
  frames(60 * 3);
  EXPECT_EQ(dir()->play_time, seconds_played);
  EXPECT_EQ(state().play_time, seconds_played);
  for (int t = 0; t < engine::timer_count; ++t) EXPECT_EQ(dir()->timer(t), 0) << t;
}

TEST_F(Director, revival_at_speed_15_brings_back_the_traffic_of_that_speed) {
  start_run();
  car()->take_hit();
  // Set after the hit and before revive(), which picks the timers from this speed.
  state().speed = 15;
  state().health = 1;
  car()->revive();
  director& d = *dir();
  // The revival has its own bands: service trucks run at 15, though a tick first starts them at
  // 16. Trailers stay off because they stop at 14, limos because they start at 18.
  EXPECT_GT(d.timer(director::service_truck_timer), 0);
  EXPECT_GT(d.timer(director::service_car_timer), 0);
  EXPECT_GT(d.timer(director::bus_timer), 0);
  EXPECT_EQ(d.timer(director::trailer_car_timer), 0);
  EXPECT_EQ(d.timer(director::limo_timer), 0);
  EXPECT_EQ(d.timer(director::tick_timer), 1);
  EXPECT_DOUBLE_EQ(h.world().layers()[0].hspeed, -15);
}

}  // namespace
