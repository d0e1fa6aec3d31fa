// The end of a run and what follows it: PLAY AGAIN closes the curtain and starts a new run on
// the same page of the game, with the save updated by both runs.
#include "e2e/player.h"

namespace e2e {
namespace {

class RunAgain : public Player {
 protected:
  RunAgain() { draws = false; }
  json player_car() {
    const auto all = instances("player_car");
    return all.empty() ? json() : all[0];
  }
  // Drives until the car has taken the wheel, then puts a car in its lane and waits for the
  // game-over page to settle.
  void crash_once() {
    if (!wait_until([&] { return !player_car().is_null() && player_car()["fields"]["start"] == 0; }, 400))
      throw std::runtime_error("the car never drove in");
    // The built-in driver earns some points first, then hands the wheel back.
    run("autopilot on\nframes 600\nautopilot off");
    const auto car = player_car();
    run("spawn other_cars " + std::to_string(car["x"].get<double>() + 420) + " " +
        std::to_string(car["y"].get<double>()) + " hspeed=-2");
    if (!wait_until([&] { return find("menu_gameover", [](const json& g) { return g["fields"]["dimmed"] == 1; }).has_value(); }, 800))
      throw std::runtime_error("no game-over page after the crash");
    frames(60);
  }
};

TEST_F(RunAgain, play_again_restarts_the_run_and_both_runs_reach_the_save) {
  install(150);
  start();
  press_button(1);
  ASSERT_TRUE(wait_until([&] { return scene() == "run_scene"; }, 200));
  crash_once();
  const int first_score = dump()["state"]["score"];
  EXPECT_GT(first_score, 0);
  const int first_play_time = dump()["state"]["play_time"];
  EXPECT_GE(first_play_time, 2);

  press_button(20);  // PLAY AGAIN
  ASSERT_TRUE(wait_until([&] { return find("close_to_black", [](const json& c) { return c["fields"]["open"] == 1; }).has_value(); }, 60));
  const auto curtain = (*find("close_to_black"))["fields"];
  EXPECT_EQ(curtain["fade_y"], curtain["half_screen_y"]);
  screenshot("curtain_closed");
  EXPECT_FALSE(find("menu_gameover"));
  EXPECT_TRUE(instances("car_father").empty());
  ASSERT_TRUE(wait_until([&] { return !find("close_to_black").has_value(); }, 60));
  frames(2);
  EXPECT_EQ(scene(), "run_scene");
  const auto s = dump()["state"];
  EXPECT_EQ(s["speed"], 10);
  EXPECT_EQ(s["score"], 0);
  EXPECT_EQ(s["health"], 1);
  ASSERT_FALSE(player_car().is_null());
  EXPECT_EQ(player_car()["fields"]["start"], 1) << "the new car should be driving in";
  screenshot("run_again");

  crash_once();
  const int second_score = dump()["state"]["score"];
  const int best = std::max(first_score, second_score);
  const auto page = (*find("menu_gameover"))["fields"];
  const SaveFile f = save();
  EXPECT_EQ(f.plain("game", "record"), std::to_string(best));
  EXPECT_EQ(dump()["state"]["record"], best);
  EXPECT_EQ(f.plain("game", "player_xp"), std::to_string(page["xp"].get<int>()));
  // Both runs' points placed level by level; a level needs 50 x level squared.
  int level = 1, xp = 0;
  for (int points : {first_score, second_score}) {
    points += xp;
    while (points > 50 * level * level) {
      points -= 50 * level * level;
      ++level;
    }
    xp = points;
  }
  EXPECT_EQ(page["level"], level);
  EXPECT_EQ(page["xp"], xp);
  EXPECT_EQ(f.plain("game", "player_level"), std::to_string(level));
}

}  // namespace
}  // namespace e2e
