/*
 * Checks oil and water puddles: where they appear on the road, and when they send the car into a
 * spin. Tests start from a quiet road, so that other traffic does not disturb the result. The
 * effect tests lay a puddle under the car, run a few frames, and then read the puddle's hit mark,
 * the car's spin and the sounds started. A puddle that the car could not feel stays unused; one
 * that has acted is spent.
 */
#include "../run/traffic_fixture.h"

#include "run/env_oilpuddle.h"
#include "run/env_waterpuddle.h"
#include "run/scenery.h"
#include "state/run_frame.h"

#include <functional>

namespace {

using namespace game;

class Puddles : public test::TrafficTest {
 protected:
  template <class P>
  P& under_car() {
    // Place and speed are set after creation to override what the puddle gave itself. Without the
    // stop it would slide away with the road before the car could touch it.
    P& p = h.world().create<P>(0, car()->y);
    p.x = car()->x;
    p.set_hspeed(0);
    return p;
  }
};

TEST_F(Puddles, spawn_just_beyond_the_right_edge_on_a_lane_the_next_vehicle_avoids) {
  quiet_road();
  for (int i = 0; i < 20; ++i) {
    env_father& p = spawn_puddle(*dir());
    EXPECT_DOUBLE_EQ(p.x, h.world().view_width() + 128);
    // The lane is kept as the puddle's y cut to a whole number, which is what the next vehicle
    // compares against.
    EXPECT_EQ(dir()->last_used_lane, static_cast<int>(p.y));
    EXPECT_DOUBLE_EQ(p.hspeed(), -state().speed);
    EXPECT_GE(p.image_angle, -45);
    EXPECT_LE(p.image_angle, 45);
    EXPECT_EQ(p.hit, 0);
    // Oil is left alone by the re-sync; slow-downs set it themselves.
    const bool oil = dynamic_cast<env_oilpuddle*>(&p) != nullptr;
    // Both sides are truth values, so this demands a running timer for water and a stopped one for
    // oil.
    EXPECT_EQ(test::timer_of(p, env_father::resync_timer) > 0, !oil);
    EXPECT_EQ(p.image_index, oil ? 0 : 1);
    p.remove();
  }
}

TEST_F(Puddles, act_once_on_the_car_on_the_ground_in_its_own_form) {
  struct Case {
    const char* what;
    // Brings the car into the state under test; a size above 1 means that it is in the air.
    std::function<void(player_car&, global_state&)> make;
    bool acts;
  };
  const Case cases[] = {
      {"the car on the ground", [](player_car&, global_state&) {}, true},
      {"the car in the air", [](player_car& c, global_state&) { c.size = 1.4; }, false},
      {"the bus form", [](player_car& c, global_state&) { c.car = 1; }, false},
      {"the truck form", [](player_car& c, global_state&) { c.car = 2; }, false},
      {"the wrecked car", [](player_car&, global_state& s) { s.health = 0; }, false},
  };
  for (int water = 0; water <= 1; ++water)
    for (const Case& c : cases) {
      // A new harness for each case, so a spin or a wreck from the one before cannot leak in. The
      // car and state have to be fetched again after this.
      h = test::Harness();
      quiet_road();
      c.make(*car(), state());
      // The casts give both branches one type, which the conditional operator needs.
      env_father& p = water ? static_cast<env_father&>(under_car<env_waterpuddle>())
                            : static_cast<env_father&>(under_car<env_oilpuddle>());
      // Empties the list of started sounds, so that what is read later was started during these
      // two frames.
      h.world().audio().take_started();
      frames(2);
      EXPECT_EQ(p.hit, c.acts ? 1 : 0) << c.what << " water " << water;
      EXPECT_EQ(car()->spin > 0, c.acts) << c.what << " water " << water;
      std::vector<int> heard;
      for (const auto& s : h.world().audio().take_started()) heard.push_back(s.sound);
      // Oil adds sound 40 to the sound 39 that both puddles make.
      if (c.acts) EXPECT_EQ(heard, water ? std::vector<int>{39} : (std::vector<int>{39, 40})) << c.what;
      else EXPECT_TRUE(heard.empty()) << c.what;
    }
}

TEST_F(Puddles, an_ignored_puddle_still_acts_later_and_an_used_one_never_again) {
  quiet_road();
  car()->size = 1.5;
  auto& p = under_car<env_oilpuddle>();
  frames(2);
  EXPECT_EQ(p.hit, 0);
  car()->size = 1;
  frames(2);
  EXPECT_EQ(p.hit, 1);
  // Once the spin is over the same puddle leaves the car alone.
  frames(70);
  // The spin must really be over here, or the check below would see the old spin and prove nothing
  // about the puddle.
  ASSERT_EQ(car()->spin, 0);
  frames(5);
  EXPECT_EQ(car()->spin, 0);
  EXPECT_EQ(test::timer_of(*car(), player_car::oil_spin_timer), 0);
}

}  // namespace
