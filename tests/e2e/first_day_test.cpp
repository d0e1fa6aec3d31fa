// A new player's first session, played through the screen: the intro and the first car, the
// first run ended in traffic, the game-over page, the way home, and the next start of the
// program on the same save folder.
#include "e2e/player.h"

namespace e2e {
namespace {

constexpr int gift = 150;

class FirstDay : public Player {
 protected:
  json mascot() {
    const auto all = instances("intro");
    return all.empty() ? json() : all[0]["fields"];
  }
  // Taps through the intro pages, choosing the first car of `type` (0 i5000, 1 Clever, 2 Smally).
  void play_intro(int type) {
    for (int page = 0; page <= 5; ++page) {
      if (!wait_until([&] { const auto m = mascot(); return !m.is_null() && m["page"] == page && m["enabled"] == 1; }, 1500))
        throw std::runtime_error("intro page " + std::to_string(page) + " never finished typing: " + mascot().dump());
      if (page == 4) {
        EXPECT_TRUE(matches_golden(screenshot("intro_choice")));
        press("button_first_car", [type](const json& b) { return b["fields"]["type"] == type; });
      } else {
        tap(640, 600);
      }
    }
  }
  json player_car() {
    const auto all = instances("player_car");
    return all.empty() ? json() : all[0];
  }
};

TEST_F(FirstDay, intro_first_run_game_over_and_the_next_start) {
  start();
  frames(1);
  EXPECT_EQ(scene(), "intro_scene");
  // Nothing of the first car before the intro has given it.
  EXPECT_FALSE(save().has("game", "tokens"));

  // A tap while a page is typing shows the whole page at once.
  ASSERT_TRUE(wait_until([&] { const auto m = mascot(); return !m.is_null() && m["texting"] == 1; }, 900));
  const auto typing = screenshot("intro_typing");
  tap(640, 600);
  EXPECT_EQ(mascot()["viewed_string"], mascot()["text_string"][0]);
  EXPECT_FALSE(same_picture(typing, screenshot("intro_page0_whole")));

  play_intro(1);
  ASSERT_TRUE(wait_until([&] { return scene() == "menu_scene"; }, 5));
  {
    const auto s = dump()["state"];
    EXPECT_EQ(s["tokens"], gift);
    EXPECT_EQ(s["selected_car"], "Clever");
    const SaveFile f = save();
    EXPECT_EQ(f.plain("game", "tokens"), std::to_string(gift));
    EXPECT_EQ(f.raw("game", "cars"), "0");
    EXPECT_EQ(f.plain("game", "car0"), "Clever");
    EXPECT_EQ(f.plain("game", "active_car"), "0");
  }

  // The main menu: the new player has no rank, so PLAY starts the run at once.
  const auto host = find("game_start");
  ASSERT_TRUE(host);
  EXPECT_EQ((*host)["fields"]["car_string"], "Clever");
  EXPECT_EQ((*host)["fields"]["token_string"], std::to_string(gift));
  ASSERT_TRUE(find("button", [](const json& b) { return b["fields"]["action"] == 1; })) << instances("button").dump();
  press_button(1);
  screenshot("menu_leaving");
  ASSERT_TRUE(wait_until([&] { return scene() == "run_scene"; }, 200)) << scene();

  // The car drives in; then the pause button takes presses.
  ASSERT_TRUE(wait_until([&] { return !player_car().is_null() && player_car()["fields"]["start"] == 0; }, 400))
      << player_car().dump();
  ASSERT_TRUE(wait_until([&] { return find("button_pause", [](const json& b) { return b["fields"]["disabled"] == 0; }).has_value(); }, 200));
  const auto running = screenshot("run_driving");
  EXPECT_TRUE(matches_golden(running));
  frames(1);
  EXPECT_FALSE(same_picture(running, screenshot("run_driving_next"))) << "the road stands still";

  // Pausing freezes the picture; resuming lets the road move on.
  tap(56, 664);
  ASSERT_TRUE(wait_until([&] { return find("menu_pause").has_value(); }, 10));
  frames(5);
  const auto paused = screenshot("run_paused");
  frames(30);
  EXPECT_TRUE(same_picture(paused, screenshot("run_paused_later"))) << "something moves while paused";
  const double speed_paused = dump()["state"]["speed"];
  press_button(4);
  ASSERT_TRUE(wait_until([&] { return !find("menu_pause").has_value(); }, 10));
  frames(70);
  EXPECT_GT(dump()["state"]["speed"].get<double>(), speed_paused) << "the director's tick never restarted";

  // A car straight ahead in the player's lane: the one health point of the Clever goes.
  const auto car = player_car();
  run("spawn other_cars " + std::to_string(car["x"].get<double>() + 420) + " " + std::to_string(car["y"].get<double>()) +
      " hspeed=-2");
  ASSERT_TRUE(wait_until([&] { return dump()["state"]["health"] == 0; }, 240)) << player_car().dump();
  EXPECT_FALSE(find("save_life")) << "an offer with fewer than 1000 tokens";

  // The wreck rolls out to rest, then the game-over page.
  ASSERT_TRUE(wait_until([&] { return find("menu_gameover").has_value(); }, 420));
  ASSERT_TRUE(wait_until([&] { return find("menu_gameover", [](const json& g) { return g["fields"]["dimmed"] == 1; }).has_value(); }, 60));
  frames(90);
  EXPECT_TRUE(matches_golden(screenshot("game_over")));
  const auto page = (*find("menu_gameover"))["fields"];
  const auto s = dump()["state"];
  const int score = s["score"];
  EXPECT_EQ(page["score"], score);
  EXPECT_TRUE(instances("car_father").empty()) << "traffic left on the road";
  EXPECT_EQ(s["tokens"], gift + page["tokens_won"].get<int>());
  {
    const SaveFile f = save();
    EXPECT_EQ(f.plain("game", "tokens"), std::to_string(gift + page["tokens_won"].get<int>()));
    EXPECT_EQ(f.plain("game", "player_level"), std::to_string(page["level"].get<int>()));
    EXPECT_EQ(f.plain("game", "player_xp"), std::to_string(page["xp"].get<int>()));
    if (score > 0) {
      EXPECT_EQ(f.plain("game", "record"), std::to_string(score));
    }
    if (page["rank"] > 0) {
      EXPECT_EQ(f.plain("game", "rank"), std::to_string(page["rank"].get<int>()));
    }
  }

  // The statistics panel opens and shows the run's counts.
  press_mini(9);
  ASSERT_TRUE(wait_until([&] { return (*find("menu_gameover"))["fields"]["details_text"] == 1; }, 30));
  const auto stats = (*find("menu_gameover"))["fields"];
  EXPECT_EQ(stats["avoided"], s["score_cars_avoided"]);
  EXPECT_EQ(stats["seconds"], s["play_time"]);
  EXPECT_GT(stats["seconds"].get<int>(), 0);
  screenshot("game_over_stats");

  // Home: back to the main menu, which shows what the run left.
  press_mini(7);
  ASSERT_TRUE(wait_until([&] { return scene() == "menu_scene"; }, 200)) << scene();
  frames(60);
  screenshot("menu_after_run");
  const int tokens_now = dump()["state"]["tokens"];
  const auto home = (*find("game_start"))["fields"];
  EXPECT_EQ(home["token_string"], std::to_string(tokens_now));
  EXPECT_EQ(home["record_string"], score);

  // Quit and start again on the same folder: no intro, the same car and balance.
  const int runs_before = std::stoi(save().raw("game", "runs"));
  start();
  frames(2);
  EXPECT_EQ(scene(), "menu_scene");
  EXPECT_EQ(std::stoi(save().raw("game", "runs")), runs_before + 1);
  const auto again = dump()["state"];
  EXPECT_EQ(again["tokens"], tokens_now);
  EXPECT_EQ(again["selected_car"], "Clever");
  EXPECT_EQ(again["record"], score);
  EXPECT_EQ(again["player_level"], page["level"]);
  EXPECT_EQ(again["player_xp"], page["xp"]);
  frames(60);
  EXPECT_TRUE(matches_golden(screenshot("menu_second_start")));
}

}  // namespace
}  // namespace e2e
