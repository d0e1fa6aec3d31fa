// The save as the game writes it: each change made where a player makes it (the main menu's
// icons, the freeway shop, leaving a run through the home button, the dealership's question
// about a car already owned), then read back from the file and at the next start.
#include "e2e/player.h"
#include "persistence/de_crypt_string.h"

#include <fstream>

namespace e2e {
namespace {

enum mini { sound_effects = 4, music_switch = 5, home = 7 };
enum answer { drive_owned_car = 3, buy_bg = 8 };
enum action { start_run = 1, shops = 3, car_dealership = 10, freeways = 13 };

class SaveWriters : public Player {
 protected:
  SaveWriters() { draws = false; }

  // A player past the first start owning i5000 and `second_car` (when given), with these
  // extra lines in each section.
  void write_save(int tokens, const std::string& settings, const std::string& game,
                  const std::string& second_car = "") {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "save_data.ini");
    out << "[settings]\n" << settings << "[game]\nruns = 3\nversion = 2\ntokens = " << scrambled(std::to_string(tokens))
        << "\ncars = " << (second_car.empty() ? 0 : 1) << "\ncar0 = " << scrambled("i5000") << "\n"
        << (second_car.empty() ? "" : "car1 = " + scrambled(second_car) + "\n") << "active_car = " << scrambled("0")
        << "\n" << game;
  }
  bool page_ready(const std::string& kind) {
    return wait_until([&] { return find(kind, [](const json& p) { return p["fields"]["disabled"] == 0; }).has_value(); },
                      200);
  }
  void answer_yes(int type) {
    ASSERT_TRUE(find("msg_box")) << "no question asked";
    press("msg_button", [type](const json& b) { return b["fields"]["type"] == type; });
    frames(30);
  }
};

TEST_F(SaveWriters, the_sound_and_music_icons_save_each_switch_and_the_next_start_keeps_it) {
  write_save(150, "soundfx = 7\nmusic = 3\n", "");
  start();
  struct Step {
    int icon;
    const char* key;
    const char* saved;
  } const steps[] = {
      {sound_effects, "soundfx", "0"},
      {music_switch, "music", "0"},
      {sound_effects, "soundfx", "7"},  // back on at the volume the game started with
  };
  for (const Step& s : steps) {
    press_mini(s.icon);
    frames(2);
    EXPECT_EQ(save().raw("settings", s.key), s.saved) << s.key;
    EXPECT_EQ(dump()["state"][s.key], std::stoi(s.saved)) << s.key;
  }
  start();
  frames(5);
  const auto st = dump()["state"];
  EXPECT_EQ(st["soundfx"], 7);
  EXPECT_EQ(st["music"], 0);
}

TEST_F(SaveWriters, freeways_bought_in_the_shop_are_saved_in_order_and_owned_after_a_restart) {
  write_save(5000, "", "");
  start();
  press_button(shops);
  press_button(freeways);
  ASSERT_TRUE(page_ready("menu_shop_freeway"));
  frames(10);
  const auto cards = (*find("menu_shop_freeway"))["fields"]["bgs"];
  // The desert and the bridge, second and third cards of the first screen page.
  const int desert = cards[1]["background"], bridge = cards[2]["background"];
  const int spent = cards[1]["price"].get<int>() + cards[2]["price"].get<int>();
  tap(640, 564);
  answer_yes(buy_bg);
  tap(960, 564);
  answer_yes(buy_bg);

  const SaveFile f = save();
  EXPECT_EQ(f.raw("game", "bbgs"), "2");
  EXPECT_EQ(f.plain("game", "bbg0"), std::to_string(1 * game::freeway_factor));
  EXPECT_EQ(f.plain("game", "bbg1"), std::to_string(2 * game::freeway_factor));
  EXPECT_EQ(f.plain("game", "tokens"), std::to_string(5000 - spent));

  start();
  frames(5);
  const auto st = dump()["state"];
  EXPECT_EQ(st["bbgs"], json::array({desert, bridge}));
  EXPECT_EQ(st["tokens"], 5000 - spent);
}

// The home button saves the bought power-up as the run left it: kept when it was not fired,
// used up when it was.
TEST_F(SaveWriters, leaving_a_run_through_home_saves_the_bought_power_up_as_the_run_left_it) {
  constexpr int bought = 9;
  for (const bool fired : {false, true}) {
    SCOPED_TRACE(fired ? "fired" : "not fired");
    write_save(150, "", "pwrup = " + scrambled(std::to_string(bought)) + "\n");
    start();
    EXPECT_EQ(dump()["state"]["selected_pwrup"], bought);
    press_button(start_run);
    ASSERT_TRUE(wait_until([&] { return scene() == "run_scene"; }, 200));
    if (fired) {
      // Key 1 fires the lowest slot, which holds the bought power-up, once it is ready.
      ASSERT_TRUE(wait_until([&] {
        return find("button_pwrup", [](const json& b) {
                 const auto& f = b["fields"];
                 return f["predefined"] == 1 && f["disabled"] == 0 && f["alpha"] == 1;
               }).has_value();
      }, 400));
      run("key 1");
      ASSERT_EQ(dump()["state"]["selected_pwrup"], 0);
    }
    press("button_pause", nullptr, 400);
    press_mini(home);
    ASSERT_TRUE(wait_until([&] { return scene() == "menu_scene"; }, 400));
    const int left = fired ? 0 : bought;
    EXPECT_EQ(save().plain("game", "pwrup"), std::to_string(left));
    start();
    frames(5);
    EXPECT_EQ(dump()["state"]["selected_pwrup"], left);
  }
}

TEST_F(SaveWriters, a_car_already_owned_chosen_in_the_dealership_is_driven_after_a_restart) {
  write_save(150, "", "", "Clever");
  start();
  press_button(shops);
  press_button(car_dealership);
  ASSERT_TRUE(page_ready("menu_shop_car"));
  frames(10);
  const auto page = (*find("menu_shop_car"))["fields"];
  int card = -1;
  for (size_t i = 0; i < page["cars_name"].size(); ++i)
    if (page["cars_name"][i] == "Clever") card = static_cast<int>(i);
  ASSERT_GE(card, 0);
  ASSERT_LT(card, 4) << "Clever is not on the first screen page";
  tap(page["offset_x"].get<double>() + 160 + 272 * card, 720 - 155);
  answer_yes(drive_owned_car);
  EXPECT_EQ(save().plain("game", "active_car"), "1");
  start();
  frames(5);
  EXPECT_EQ(dump()["state"]["selected_car"], "Clever");
}

}  // namespace
}  // namespace e2e
