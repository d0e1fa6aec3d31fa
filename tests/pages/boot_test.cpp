/*
 * Checks what the game does with the save file as it starts: language, settings, purchases, the
 * count of starts and the choice of the first scene. Each test hands boot the text of a save, and
 * a locale where that matters, then reads the state, the scene and the file as it was written
 * back. A save from a finished installation leads to the menu; one with too little in it leads to
 * the intro.
 */
#include "front_fixture.h"

#include "text/strings.h"
#include "widgets/msg_box.h"

namespace front_test {
namespace {

class Boot : public FrontTest {};

TEST_F(Boot, language_comes_from_the_save_else_from_the_device_if_the_game_has_it) {
  struct Case {
    // A saved language wins over the device's, and a locale the game has no texts for gives "en".
    std::string locale, saved, expected;
  } cases[] = {
      {"fr_FR", "", "en"},
      {"it_IT", "language = es\n", "es"},
      {"it_IT", "", "it"},
  };
  for (const auto& c : cases) {
    boot(installed_save(3, "", c.saved), c.locale);
    EXPECT_EQ(state().language, c.expected) << c.locale << " " << c.saved;
  }
}

TEST_F(Boot, a_save_with_only_runs_takes_the_first_start_path_and_asks_nothing) {
  boot("[game]\nruns = 10\n");
  frames(1);
  EXPECT_EQ(world().scene(), "intro_scene");
  EXPECT_EQ(state().lives, 0);
  // The start is counted even on this path, and the old count of 10 does not bring up the question
  // that it does for a full save.
  EXPECT_EQ(saved_value("runs"), "11");
  frames(200);
  EXPECT_EQ(world().count<game::msg_box>(), 0);
}

TEST_F(Boot, the_rating_question_comes_2_s_after_the_eleventh_start_only) {
  for (int runs : {10, 11, 100}) {
    boot(installed_save(runs));
    ASSERT_EQ(world().scene(), "menu_scene");
    // The number is the one saved before this start, so 10 means the eleventh start. 100 asks
    // again, while 11 does not.
    const bool asks = runs == 10 || runs == 100;
    // Stops two frames short of the 2 seconds; the three frames after it go just past them.
    frames(engine::seconds(2) - 2);
    EXPECT_EQ(world().count<game::msg_box>(), 0) << runs;
    frames(3);
    ASSERT_EQ(world().count<game::msg_box>(), asks ? 1 : 0) << runs;
    if (asks) {
      auto* box = world().first<game::msg_box>();
      EXPECT_EQ(box->text, game::strings(world(), 79));
      EXPECT_EQ(box->btn1_type, game::msg_button::rate_game);
      EXPECT_EQ(box->btn2_type, game::msg_button::close);
    }
  }
}

TEST_F(Boot, bought_freeways_read_exactly_as_many_entries_as_counted) {
  // Positions 1, 3 and 5 saved; the count says two.
  const std::string bought = "bbgs = 2\nbbg0 = " + scrambled(487) + "\nbbg1 = " + scrambled(3 * 487) +
                             "\nbbg2 = " + scrambled(5 * 487) + "\n";
  boot(installed_save(1, bought));
  // Entries hold the list position times 487. Positions 1 and 3 are backgrounds 2 and 7; the third
  // entry lies beyond the count and must be ignored.
  EXPECT_EQ(state().bbgs, (std::vector<int>{2, 7}));
}

TEST_F(Boot, installed_save_fills_the_player_and_settings_from_the_first_frame) {
  boot(installed_save(4, "", "speed_m = kmh\nvquality = 0\n"));
  EXPECT_EQ(state().tokens, 150);
  EXPECT_EQ(state().selected_car, "i5000");
  EXPECT_EQ(state().speed_m, "kmh");
  // 64 is the value for quality 0, so the saved setting has reached the canvas and not just the
  // state.
  EXPECT_EQ(world().canvas().alpha_reference(), 64);
  EXPECT_EQ(saved_value("runs"), "5");
  ASSERT_NE(host(), nullptr);
  EXPECT_EQ(host()->token_string, "150");
  EXPECT_TRUE(world().audio().group_loaded(0));
  EXPECT_TRUE(world().audio().group_loaded(1));
}

TEST_F(Boot, returning_from_a_run_does_not_read_the_file_again) {
  boot(installed_save(4));
  // Changes the file behind the game's back, so a second read would show as Italian. The stream is
  // a temporary and is closed at the end of this statement, before the script runs.
  std::ofstream(folder / "save_data.ini") << installed_save(4, "", "language = it\n");
  run("goto run_scene\nframes 2\ngoto menu_scene\nframes 2\n");
  EXPECT_EQ(world().scene(), "menu_scene");
  EXPECT_EQ(state().language, "en");
  // The rewritten file says 4. Another boot would have counted it up to 5.
  EXPECT_EQ(saved_value("runs"), "4");
  ASSERT_NE(host(), nullptr);
}

}  // namespace
}  // namespace front_test
