#include "run_fixture.h"

#include "run/skid.h"
#include "state/run_frame.h"

#include <cmath>

namespace {

using game::player_car;

class Skids : public test::RunTest {
 protected:
  void start_at(int vquality) {
    start_run("set vquality " + std::to_string(vquality) + "\nset selected_car \"Drago\"\n");
    drive_in();
    // Traffic stays away: only the skid is under test.
    for (int t = 0; t < engine::timer_count; ++t) dir()->set_timer(t, 0);
  }
};

TEST_F(Skids, oil_spin_turns_a_full_circle_and_slides_where_the_finger_chose) {
  for (int q : {1, 2}) {
    start_at(q);
    player_car& c = *car();
    c.y = 250;
    c.set_timer(player_car::oil_spin_timer, 1);
    ASSERT_EQ(h.run("press 600 500\nframes 1\n").error, "");  // the timer runs first, then the finger
    EXPECT_EQ(c.spin, 1);
    EXPECT_EQ(c.spin_direction, 1);
    frames(58);
    EXPECT_EQ(c.spin, 59);
    // The first frame's turn is undone by the steering step that picks the direction.
    EXPECT_NEAR(c.image_angle, 58 * 6.0, 1e-9);
    if (q >= 2) {
      EXPECT_GT(h.world().count<game::skid>(), 4);
      EXPECT_GT(c.y, 250 + 40);  // slid down, not steered (steering is off while spinning)
    } else {
      EXPECT_EQ(h.world().count<game::skid>(), 0);
      EXPECT_DOUBLE_EQ(c.y, 250);  // no skid marks, no slide below quality 2
    }
    frames(2);
    EXPECT_EQ(c.spin, 0);
    EXPECT_EQ(c.spin_direction, 0);
    EXPECT_LE(std::fabs(c.image_angle), 0.5);  // straight again, steering toward the finger
    h.run("release 600 500\ngoto menu_scene\nframes 1\n");
  }
}

TEST_F(Skids, water_slide_drifts_31_frames_then_settles) {
  start_at(3);
  player_car& c = *car();
  c.y = 250;
  c.set_timer(player_car::water_slide_timer, 1);
  frames(31);
  EXPECT_EQ(c.spin, 31);
  EXPECT_DOUBLE_EQ(c.image_angle, 31);
  EXPECT_DOUBLE_EQ(c.y, 250 + 62);
  frames(1);
  EXPECT_EQ(c.spin, 40);
  frames(8);
  EXPECT_EQ(c.spin, 0);
  EXPECT_DOUBLE_EQ(c.image_angle, 0);
}

TEST_F(Skids, a_spin_or_slide_in_the_bus_form_does_nothing) {
  start_at(3);
  player_car& c = *car();
  c.car = 1;
  c.set_timer(player_car::oil_spin_timer, 1);
  c.set_timer(player_car::water_slide_timer, 1);
  frames(5);
  EXPECT_EQ(c.spin, 0);
  EXPECT_DOUBLE_EQ(c.image_angle, 0);
}

TEST_F(Skids, smoke_after_hits_only_from_quality_2) {
  for (int q : {1, 2}) {
    start_at(q);
    car()->take_hit();
    EXPECT_EQ(car()->timer(player_car::damage_smoke_timer), q >= 2 ? 4 * 30 : 0) << q;
    state().health = 1;
    car()->take_hit();
    EXPECT_EQ(car()->timer(player_car::wreck_smoke_timer), q >= 2 ? 80 : 0) << q;
    // Long after the explosion has burnt out the wreck still smokes.
    frames(200);
    if (q >= 2) {
      EXPECT_GT(h.world().particles().particle_count(), 0);
    } else {
      EXPECT_EQ(h.world().particles().particle_count(), 0);
    }
    h.run("goto menu_scene\nframes 1\n");
  }
}

}  // namespace
