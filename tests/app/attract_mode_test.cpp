// --autoplay as an attract mode: from a first start it plays the whole game by touches alone,
// and the person's own press takes the game back.
#include "pages/intro_pages.h"
#include "run/autopilot.h"
#include "run/director.h"
#include "run/button_pause.h"
#include "run/player_car.h"
#include "state/game.h"
#include "support/harness.h"
#include "widgets/page_ids.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

class AttractMode : public ::testing::Test {
 protected:
  AttractMode() : h(autoplay_options()) {}
  static app::Options autoplay_options() {
    auto o = test::headless_options(5);
    o.autoplay = true;
    return o;
  }
  engine::World& world() { return h.world(); }
  game::global_state& state() { return h.state(); }
  void run(const std::string& script) { ASSERT_EQ(h.run(script).error, "") << script; }
  // Frames until `done`, at most `most`.
  bool frames_until(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most && !done(); ++i) h.session().frame();
    return done();
  }
  game::player_car* driving_car() {
    auto* car = world().first<game::player_car>();
    return car && !car->start && !car->game_over ? car : nullptr;
  }

  test::Harness h;
};

TEST_F(AttractMode, plays_from_a_first_start_through_the_intro_the_menu_and_run_after_run) {
  ASSERT_TRUE(frames_until([&] { return world().scene() == "intro_scene"; }, 5));  // the first start
  // The logo, six pages read one by one, a first car, the gift: then the main menu's PLAY.
  ASSERT_TRUE(frames_until([&] { return world().scene() == "menu_scene"; }, 4000));
  EXPECT_EQ(state().tokens, 150);
  EXPECT_EQ(state().cars_owned.size(), 1u);
  EXPECT_EQ(state().current_page, game::page_main);
  ASSERT_TRUE(frames_until([&] { return world().scene() == "run_scene"; }, 600));

  std::set<int> runs;
  for (int run_number = 0; run_number < 2; ++run_number) {
    SCOPED_TRACE(testing::Message() << "run " << run_number);
    ASSERT_TRUE(frames_until([&] { return driving_car() != nullptr; }, 600));
    runs.insert(world().first<game::director>()->id());
    // The built-in driver has the wheel: the car moves between lanes by its finger.
    ASSERT_TRUE(world().exists<game::autopilot>());
    const int score = state().score;
    ASSERT_TRUE(frames_until([&] { return state().score > score; }, 1200)) << "nothing avoided";
    // A car put right on it ends the run; PLAY AGAIN starts the next.
    game::player_car* car = driving_car();
    ASSERT_NE(car, nullptr);
    run("spawn other_cars " + std::to_string(car->x) + " " + std::to_string(car->y));
    ASSERT_TRUE(frames_until([&] { return state().health <= 0; }, 30));
    ASSERT_TRUE(frames_until(
        [&] {
          auto* d = world().first<game::director>();
          return d && !runs.count(d->id());
        },
        1500))
        << "no new run after the game-over page";
    EXPECT_EQ(world().scene(), "run_scene");
  }
}

// Whatever the person presses, the game is theirs from then on: the intro waits for their next
// tap, the run keeps the finger they put down, a run they paused stays paused.
TEST_F(AttractMode, a_press_of_the_person_hands_the_game_back) {
  ASSERT_TRUE(frames_until(
      [&] {
        auto* in = world().first<game::intro>();
        return in && in->page == 1 && in->enabled;
      },
      3000));
  run("tap 200 200\nframes 100");
  EXPECT_FALSE(h.session().attracting());
  auto* in = world().first<game::intro>();
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->page, 2);
  ASSERT_TRUE(frames_until([&] { return in->enabled == 1; }, 1200));
  run("frames 600");
  EXPECT_EQ(in->page, 2) << "the intro turned a page by itself";

  struct Case {
    const char* name;
    const char* press;
  } cases[] = {{"a finger", "press 640 500\nframes 120"},
               {"the back key", "key back\nframes 300"},
               {"a pad button", "pad dpad_up\nframes 120"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness fresh(autoplay_options());
    // Straight into a run: the main menu is the first test's.
    ASSERT_EQ(fresh.run("goto run_scene\nframes 200").error, "");
    ASSERT_TRUE(fresh.world().exists<game::autopilot>());
    ASSERT_EQ(fresh.run(c.press).error, "");
    EXPECT_FALSE(fresh.world().exists<game::autopilot>());
    EXPECT_FALSE(fresh.session().attracting());
  }
  // The back key paused the run: nobody resumes it for the person.
  test::Harness paused(autoplay_options());
  ASSERT_EQ(paused.run("goto run_scene\nframes 200\nkey back\nframes 600").error, "");
  auto* b = paused.world().first<game::button_pause>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->paused, 1);
}

}  // namespace
