// The new player's first day played without touching the mouse: once with the keyboard alone,
// once with a game pad alone. The intro, the first car, a run steered, paused and crashed, the
// game-over page and the way home, every control reached by moving the focus ring.
#include "e2e/player.h"

#include "widgets/focus.h"

#include <cmath>

namespace e2e {
namespace {

struct Controls {
  const char* name;
  const char *up, *down, *left, *right, *press, *back, *pause;
};

void PrintTo(const Controls& c, std::ostream* os) { *os << c.name; }

const Controls keyboard{"keyboard", "key up", "key down", "key left", "key right", "key enter", "key escape", "key p"};
const Controls pad{"pad", "pad dpad_up", "pad dpad_down", "pad dpad_left", "pad dpad_right", "pad a", "pad b", "pad start"};

class FirstDayWithout : public Player, public ::testing::WithParamInterface<Controls> {
 protected:
  const Controls& c() const { return GetParam(); }

  json focus() { return run("focus").at(0)["focus"]; }

  // Moves the ring onto the control of `kind` matching `match`, pressing the arrow that points
  // at it as a player would; false when it cannot be reached.
  bool focus_on(const std::string& kind, const std::function<bool(const json&)>& match, int most = 40) {
    for (int step = 0; step < most; ++step) {
      const auto target = find(kind, match);
      if (!target) {
        frames(1);
        continue;
      }
      const int id = (*target)["id"];
      const auto f = focus();
      if (!f.is_null() && f["id"] == id) return true;
      if (f.is_null()) {
        run(c().down);  // the first press shows the ring where it starts
        continue;
      }
      double tx = 0, ty = 0;
      bool known = false;
      for (const auto& e : game::focus_targets(h->world()))
        if (e.id == id) tx = e.box.cx(), ty = e.box.cy(), known = true;
      if (!known) {
        frames(1);
        continue;
      }
      const double dx = tx - f["x"].get<double>(), dy = ty - f["y"].get<double>();
      if (std::abs(dy) >= std::abs(dx)) run(dy < 0 ? c().up : c().down);
      else run(dx < 0 ? c().left : c().right);
    }
    return false;
  }
  void press_by_focus(const std::string& kind, const std::function<bool(const json&)>& match) {
    ASSERT_TRUE(focus_on(kind, match)) << c().name << ": cannot reach a " << kind << ", focus " << focus().dump();
    run(c().press);
  }
  json mascot() {
    const auto all = instances("intro");
    return all.empty() ? json() : all[0]["fields"];
  }
  json player_car() {
    const auto all = instances("player_car");
    return all.empty() ? json() : all[0];
  }
};

TEST_P(FirstDayWithout, the_mouse_from_the_intro_to_home_again) {
  draws = false;
  start();
  frames(1);
  ASSERT_EQ(scene(), "intro_scene");

  // The mascot's pages turn with the press key; the choice page wants a car.
  for (int page = 0; page <= 5; ++page) {
    ASSERT_TRUE(wait_until([&] { const auto m = mascot(); return !m.is_null() && m["page"] == page && m["enabled"] == 1; }, 1500))
        << "intro page " << page << ": " << mascot().dump();
    if (page == 4) {
      ASSERT_NO_FATAL_FAILURE(press_by_focus("button_first_car", [](const json& b) { return b["fields"]["type"] == 1; }));
    } else {
      run(c().press);
    }
  }
  ASSERT_TRUE(wait_until([&] { return scene() == "menu_scene"; }, 300)) << scene();
  EXPECT_EQ(dump()["state"]["selected_car"], "Clever");

  // PLAY starts the run at once for a player without a rank.
  ASSERT_NO_FATAL_FAILURE(press_by_focus("button", [](const json& b) { return b["fields"]["action"] == 1; }));
  ASSERT_TRUE(wait_until([&] { return scene() == "run_scene"; }, 200)) << scene();
  ASSERT_TRUE(wait_until([&] { return !player_car().is_null() && player_car()["fields"]["start"] == 0; }, 400));

  // Down twice: two lanes below the nearest one, 302, in the frames a finger takes.
  EXPECT_TRUE(focus().is_null()) << "the ring shows over a run being driven";
  run(c().down);
  run(c().down);
  ASSERT_TRUE(wait_until([&] { return player_car()["y"] == 542; }, 120)) << player_car().dump();

  // Pause and resume.
  run(c().pause);
  ASSERT_TRUE(wait_until([&] { return find("menu_pause").has_value(); }, 10));
  frames(5);
  ASSERT_NO_FATAL_FAILURE(press_by_focus("button", [](const json& b) { return b["fields"]["action"] == 4; }));
  ASSERT_TRUE(wait_until([&] { return !find("menu_pause").has_value(); }, 10));

  // A car straight ahead in the lane ends the run.
  const auto car = player_car();
  run("spawn other_cars " + std::to_string(car["x"].get<double>() + 420) + " " + std::to_string(car["y"].get<double>()) +
      " hspeed=-2");
  ASSERT_TRUE(wait_until([&] { return dump()["state"]["health"] == 0; }, 240)) << player_car().dump();
  ASSERT_TRUE(wait_until([&] { return find("menu_gameover", [](const json& g) { return g["fields"]["dimmed"] == 1; }).has_value(); }, 600));

  // Home by the small button.
  ASSERT_NO_FATAL_FAILURE(press_by_focus("button_mini", [](const json& b) { return b["fields"]["type"] == 7; }));
  ASSERT_TRUE(wait_until([&] { return scene() == "menu_scene"; }, 200)) << scene();
  frames(60);
  EXPECT_EQ(save().plain("game", "car0"), "Clever");

  // The back key on the main menu asks to quit; the ring starts on NO, which keeps the game.
  run(c().back);
  ASSERT_TRUE(wait_until([&] { return find("msg_button", [](const json& b) { return b["fields"]["disabled"] == 0; }).has_value(); }, 60));
  frames(2);
  const auto no = focus();
  ASSERT_FALSE(no.is_null());
  EXPECT_EQ(no["kind"], "msg_button");
  EXPECT_EQ((*find("msg_button", [&](const json& b) { return b["id"] == no["id"]; }))["fields"]["type"], 0);
  run(c().press);
  ASSERT_TRUE(wait_until([&] { return !find("msg_box").has_value(); }, 60));
  EXPECT_EQ(scene(), "menu_scene");
}

// From the main menu to every page and back, by keys alone: each page opens from the control
// the ring is moved to, and the back key brings the main menu back with nothing left on the stack.
TEST_P(FirstDayWithout, every_page_is_reached_from_the_main_menu_and_left_again) {
  draws = false;
  install(100000);
  start();
  run("set cars_owned [\"i5000\",\"Clever\"]\nset max_rank 1\ngoto menu_scene\nframes 90");
  struct Step {
    const char* kind;  // the control, then its field and value
    const char* field;
    int value;
  };
  struct Walk {
    const char* page;  // the page kind that opens last
    std::vector<Step> steps;
  };
  const Walk walks[] = {
      {"menu_settings", {{"button_mini", "type", 6}}},
      {"menu_achievements", {{"button_mini", "type", 8}}},
      {"menu_garage", {{"button", "action", 6}}},
      {"menu_play", {{"button", "action", 7}}},
      {"menu_shop_car", {{"button", "action", 3}, {"button", "action", 10}}},
      {"menu_shop_color", {{"button", "action", 3}, {"button", "action", 11}}},
      {"menu_shop_pwrups", {{"button", "action", 3}, {"button", "action", 12}}},
      {"menu_shop_freeway", {{"button", "action", 3}, {"button", "action", 13}}},
      {"menu_shop_tokens", {{"button", "action", 3}, {"button", "action", 10}, {"button_med_buy_tokens", "", 0}}},
      {"menu_challenges", {{"button", "action", 5}, {"button", "action", 30}}},
      {"menu_credits", {{"button", "action", 5}, {"button", "action", 32}}},
  };
  for (const Walk& walk : walks) {
    for (const Step& s : walk.steps) {
      const std::string field = s.field;
      const int value = s.value;
      ASSERT_NO_FATAL_FAILURE(press_by_focus(s.kind, [&](const json& b) {
        return field.empty() || b["fields"][field] == value;
      })) << walk.page;
      frames(10);
    }
    ASSERT_TRUE(wait_until([&] { return find(walk.page, [](const json& p) { return p["fields"].value("offset", 0.0) == 0; }).has_value(); }, 200))
        << walk.page << " never opened";
    frames(30);
    const auto f = focus();
    EXPECT_FALSE(f.is_null()) << walk.page << ": the ring is not on the page";
    // Back, as often as pages were opened, to the main menu.
    while (dump()["state"]["current_page"] != 47) {
      run(c().back);
      frames(60);
      ASSERT_LT(dump()["frame"].get<long long>(), 200000);
    }
    EXPECT_TRUE(dump()["state"]["previous_pages"].empty()) << walk.page;
    ASSERT_TRUE(wait_until([&] { return find("menu_main").has_value(); }, 120));
    frames(60);
    // The ring waits on the hub's signs, not on the header that was there before they rose.
    EXPECT_EQ(focus().value("kind", ""), "button") << walk.page << ": " << focus().dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, FirstDayWithout, ::testing::Values(keyboard, pad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The main menu and a paused run at 4:3 and at a 64:27 ultra-wide window, against goldens.
class Shapes : public Player, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(Shapes, main_menu_and_paused_run_match_their_goldens) {
  std::tie(display_w, display_h) = GetParam();
  const std::string shape = std::to_string(display_w) + "x" + std::to_string(display_h);
  install(500);
  start();
  frames(120);
  EXPECT_TRUE(matches_golden(screenshot("menu_" + shape)));
  press_button(1);
  ASSERT_TRUE(wait_until([&] { return scene() == "run_scene"; }, 200)) << scene();
  ASSERT_TRUE(wait_until([&] { return find("button_pause", [](const json& b) { return b["fields"]["disabled"] == 0; }).has_value(); }, 400));
  run("key p");
  ASSERT_TRUE(wait_until([&] { return find("menu_pause").has_value(); }, 10));
  frames(20);
  EXPECT_TRUE(matches_golden(screenshot("paused_" + shape)));
}

INSTANTIATE_TEST_SUITE_P(Goldens, Shapes, ::testing::Values(std::pair{1024, 768}, std::pair{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace e2e
