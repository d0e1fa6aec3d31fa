// Keys, the D-pad and the stick steer through a virtual finger on the target lane's centre: the
// car takes the same path, frame by frame, as under a finger held there and lifted on arrival.
#include "run_fixture.h"

#include "state/run_frame.h"

#include <fmt/format.h>

namespace {

using test::Harness;

struct Frame {
  double y, angle;
  int turning;
  bool operator==(const Frame&) const = default;
};

struct Drive {
  Harness h;
  game::player_car* car() { return h.world().first<game::player_car>(); }
  void start() {
    h.world().audio().load_group(0);
    h.world().audio().load_group(1);
    ASSERT_EQ(h.run("goto run_scene\nframes 131\n").error, "");
    ASSERT_NE(car(), nullptr);
    ASSERT_EQ(car()->start, 0);
  }
  void run(const std::string& line) { ASSERT_EQ(h.run(line).error, "") << line; }
  Frame frame() {
    h.session().frame();
    return {car()->y, car()->image_angle, car()->turning};
  }
};

// A finger pressed on each lane in turn, moved on (or lifted) the frame after the car got there.
std::vector<Frame> by_finger(const std::vector<double>& lanes, int frames) {
  Drive d;
  d.start();
  std::vector<Frame> out;
  size_t next = 0;
  d.run(fmt::format("press 600 {}", lanes[next]));
  bool lifted = false;
  while (static_cast<int>(out.size()) < frames) {
    out.push_back(d.frame());
    if (!lifted && d.car()->y == lanes[next]) {
      if (++next < lanes.size()) d.run(fmt::format("move 600 {}", lanes[next]));
      else d.run(fmt::format("release 600 {}", lanes[next - 1])), lifted = true;
    }
  }
  return out;
}

// `press` is a harness line that goes down, `release` its counterpart, held for `held` frames.
std::vector<Frame> by_input(const std::string& press, const std::string& release, int held, int frames) {
  Drive d;
  d.start();
  std::vector<Frame> out;
  d.run(press);
  while (static_cast<int>(out.size()) < frames) {
    out.push_back(d.frame());
    if (static_cast<int>(out.size()) == held) d.run(release);
  }
  return out;
}

// The first frame where two paths part, or success.
::testing::AssertionResult same_path(const std::vector<Frame>& got, const std::vector<Frame>& finger) {
  for (size_t k = 0; k < std::min(got.size(), finger.size()); ++k)
    if (!(got[k] == finger[k]))
      return ::testing::AssertionFailure() << "frame " << k << ": y " << got[k].y << " angle " << got[k].angle
                                           << " turning " << got[k].turning << ", the finger's: y " << finger[k].y
                                           << " angle " << finger[k].angle << " turning " << finger[k].turning;
  if (got.size() != finger.size()) return ::testing::AssertionFailure() << "lengths differ";
  return ::testing::AssertionSuccess();
}

TEST(KeySteering, one_press_moves_one_lane_in_the_frames_a_finger_takes) {
  // The car stands at 360, nearest lane 302: one step down is lane 422, one up lane 182.
  const auto down = by_finger({422}, 40), up = by_finger({182}, 70);
  ASSERT_EQ(down.back().y, 422);
  ASSERT_EQ(up.back().y, 182);
  EXPECT_TRUE(same_path(by_input("key down down", "key down up", 1, 40), down));
  EXPECT_TRUE(same_path(by_input("key s down", "key s up", 1, 40), down));
  EXPECT_TRUE(same_path(by_input("pad dpad_down down", "pad dpad_down up", 1, 40), down));
  EXPECT_TRUE(same_path(by_input("axis lefty 0.9", "axis lefty 0", 1, 40), down));
  EXPECT_TRUE(same_path(by_input("key w down", "key w up", 1, 70), up));
  EXPECT_TRUE(same_path(by_input("axis lefty -1", "axis lefty 0", 1, 70), up));
}

TEST(KeySteering, a_held_key_or_stick_goes_on_lane_by_lane_and_stops_at_the_last) {
  // Held for 60 frames: lane 422 is reached, then 542, and the bottom lane holds it.
  const auto path = by_finger({422, 542}, 90);
  ASSERT_EQ(path.back().y, 542);
  EXPECT_TRUE(same_path(by_input("key down down", "key down up", 60, 90), path));
  EXPECT_TRUE(same_path(by_input("axis lefty 0.7", "axis lefty 0.2", 60, 90), path));
}

TEST(KeySteering, the_stick_inside_its_dead_zone_does_not_steer) {
  const auto still = by_input("axis lefty 0.3", "axis lefty 0", 30, 30);
  for (const Frame& f : still) EXPECT_EQ(f.y, 360);
}

TEST(KeySteering, a_finger_held_down_through_the_drive_in_steers_once_it_ends) {
  Drive d;
  d.h.world().audio().load_group(0);
  d.h.world().audio().load_group(1);
  d.run("goto run_scene\nframes 1\npress 600 200\nframes 40");
  EXPECT_EQ(d.car()->start, 1);
  EXPECT_EQ(d.car()->y, 360);
  d.run("frames 100");
  EXPECT_EQ(d.car()->start, 0);
  EXPECT_EQ(d.car()->device_active, 1);
  EXPECT_LT(d.car()->y, 360);
}

}  // namespace
