// A played window keeps wall time: logic runs F steps a second however long a frame takes to
// draw, up to the catch-up limit, and each frame draws once.
#include "app/frame_pacer.h"
#include "run/director.h"
#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

constexpr long long ms = 1000000;

// Wall time that passes only while frames are drawn (each costs draw_ns) and while the loop sleeps.
class SlowDrawClock : public app::FrameClock {
 public:
  SlowDrawClock(const app::Session& s, long long draw_ns) : session_(s), draw_ns_(draw_ns) {}
  long long now_ns() override { return slept_ + session_.drawn_frames() * draw_ns_; }
  void sleep_until_ns(long long t) override { slept_ += std::max(0LL, t - now_ns()); }

 private:
  const app::Session& session_;
  long long draw_ns_;
  long long slept_ = 0;
};

class ManualClock : public app::FrameClock {
 public:
  long long now_ns() override { return now; }
  void sleep_until_ns(long long t) override { now = std::max(now, t); }
  long long now = 0;
};

TEST(FramePacer, a_minute_of_frames_of_any_length_runs_exactly_sixty_steps_a_second) {
  for (long long frame_ns : {1 * ms, 16 * ms, 17 * ms, 40 * ms, 66 * ms}) {
    ManualClock clock;
    app::FramePacer pacer(clock);
    long long steps = 0;
    while (clock.now < 60000 * ms) {
      steps += pacer.take_due_steps();
      clock.now += frame_ns;
      pacer.wait_for_next_step();
    }
    EXPECT_NEAR(steps, 3600, 4) << frame_ns / ms << " ms a frame";
    EXPECT_EQ(pacer.dropped_ns(), 0) << frame_ns / ms << " ms a frame";
  }
}

TEST(FramePacer, a_stall_runs_a_few_catch_up_steps_and_lets_the_rest_go) {
  ManualClock clock;
  app::FramePacer pacer(clock);
  EXPECT_EQ(pacer.take_due_steps(), 1);
  clock.now += 2000 * ms;
  EXPECT_EQ(pacer.take_due_steps(), app::FramePacer::max_steps);
  EXPECT_GT(pacer.dropped_ns(), 1900 * ms);
  // The schedule goes on from the frame after the stall, owing nothing more.
  EXPECT_EQ(pacer.take_due_steps(), 0);
  clock.now += 17 * ms;
  EXPECT_EQ(pacer.take_due_steps(), 1);
}

struct SlowDraw {
  long long draw_ns;
  double steps_per_second;  // of wall time
};

class WindowSession : public ::testing::TestWithParam<SlowDraw> {};

TEST_P(WindowSession, slow_draws_keep_the_runs_clock_on_wall_time) {
  const SlowDraw p = GetParam();
  test::TempDir dir;
  app::Options o = test::headless_options(5, dir.path.string());
  o.headless = false;  // a real window: the dummy video driver gives one
  o.autoplay = true;
  test::Harness h(o);
  ASSERT_TRUE(h.session().windowed());
  ASSERT_EQ(h.run("goto run_scene\nframes 180\n").error, "");
  ASSERT_EQ(h.world().scene(), "run_scene");
  auto clock = std::make_unique<SlowDrawClock>(h.session(), p.draw_ns);
  auto& wall = *clock;
  h.session().set_clock(std::move(clock));

  const long long start_step = h.world().frame_count(), start_drawn = h.session().drawn_frames();
  const long long start_ns = wall.now_ns();
  auto* d = h.world().first<game::director>();
  ASSERT_NE(d, nullptr);
  const int start_play_time = d->play_time;
  while (wall.now_ns() - start_ns < 5000 * ms) {
    h.state().health = std::max(h.state().health, 2);  // the run must not end meanwhile
    ASSERT_TRUE(h.session().iterate());
    h.session().wait_for_next_step();
  }
  ASSERT_EQ(h.world().scene(), "run_scene");
  const double wall_s = static_cast<double>(wall.now_ns() - start_ns) / 1e9;
  const long long steps = h.world().frame_count() - start_step;
  const long long drawn = h.session().drawn_frames() - start_drawn;
  EXPECT_NEAR(static_cast<double>(steps), p.steps_per_second * wall_s, 4) << wall_s << " s";
  EXPECT_NEAR(static_cast<double>(drawn), wall_s * 1e9 / static_cast<double>(p.draw_ns), 1);
  // The run's own clock, in whole seconds, went on with the steps.
  ASSERT_EQ(d, h.world().first<game::director>());
  EXPECT_NEAR(d->play_time - start_play_time, static_cast<double>(steps) / engine::F, 1.0);
}

INSTANTIATE_TEST_SUITE_P(RealTime, WindowSession,
                         ::testing::Values(SlowDraw{50 * ms, 60.0},  // 20 frames a second, three steps each
                                           // beyond the catch-up limit the game gives time up
                                           SlowDraw{100 * ms, 10.0 * app::FramePacer::max_steps}));

}  // namespace
