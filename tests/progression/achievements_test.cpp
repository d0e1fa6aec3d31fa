/*
 * Follows an achievement from its unlock to the proof in the save file and the popup on screen.
 * One function serves both directions: called with true it tries to unlock a number, with false it
 * checks a stored text against that number. The unlock depends on what save_data.ini already
 * holds, so the tests prepare or read entries through store() and stored(). Popups advance as
 * frames are run, and their timers count frames at 60 a second.
 */
#include "progression/achievements.h"
#include "progression_fixture.h"
#include "shops/wallet.h"

namespace {

using game::achievements_popup;

class Achievements : public test::ProgressionTest {
 protected:
  void SetUp() override {
    start_run();
    state().list_achievement.assign(10, 0);
  }
  // Writes the text as given, so the caller has to scramble it first.
  void store(int n, const std::string& text) {
    auto& ini = h.world().storage();
    ini.open("save_data.ini");
    ini.write_string("game", "achiv" + std::to_string(n), text);
    ini.close();
  }
  // A missing entry reads as an empty string. The file is opened and closed around the read so
  // that no other code finds it still open.
  std::string stored(int n) {
    auto& ini = h.world().storage();
    ini.open("save_data.ini");
    const std::string v = ini.read_string("game", "achiv" + std::to_string(n), "");
    ini.close();
    return v;
  }
};

TEST_F(Achievements, a_first_car_of_5000_unlocks_consumer_then_gearhead_whose_popup_waits_14_s) {
  state().tokens = 5000;
  game::buy_car(h.world(), "F1erra", 5000);
  EXPECT_EQ(state().list_achievement[5], 1);
  EXPECT_EQ(state().list_achievement[4], 1);
  auto popups = all<achievements_popup>();
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0]->name, "CONSUMER");
  EXPECT_EQ(popups[1]->name, "GEARHEAD");
  EXPECT_EQ(popups[0]->engine::Instance::timer(achievements_popup::start_timer), 1);
  EXPECT_EQ(popups[1]->engine::Instance::timer(achievements_popup::start_timer), 14 * 60);
  // The first has slid up, shown for 7 s and slid down before the second starts.
  achievements_popup* second = popups[1];
  // One frame short of the 840: the first popup is gone and the second still waits. The next frame
  // fires its timer, and 48 more bring it to its full height of 96.
  frames(14 * 60 - 1);
  EXPECT_EQ(all<achievements_popup>().size(), 1u);
  EXPECT_EQ(second->phase, achievements_popup::waiting);
  frames(1 + 48);
  EXPECT_DOUBLE_EQ(second->slide, 96);
  // Both proofs are in the save, and the check form accepts them.
  EXPECT_EQ(game::achievement(h.world(), false, 4, stored(4)), 1);
  EXPECT_EQ(game::achievement(h.world(), false, 5, stored(5)), 1);
  // The proof is tied to its number: the text stored for 4 does not pass as proof of 5.
  EXPECT_EQ(game::achievement(h.world(), false, 5, stored(4)), 0);
}

TEST_F(Achievements, an_entry_that_is_neither_missing_nor_zero_blocks_the_unlock) {
  struct Case {
    std::string plain;
    bool unlocks;
  } cases[] = {{"", true}, {"0", true}, {"123", false}, {"abc", false}};
  for (const Case& c : cases) {
    // Cleared for each case, since the first two leave the achievement unlocked.
    state().list_achievement.assign(10, 0);
    if (c.plain.empty()) {
      auto& ini = h.world().storage();
      ini.open("save_data.ini");
      ini.key_delete("game", "achiv6");
      ini.close();
    } else {
      store(6, game::de_crypt_string(c.plain, true, h.world().random()));
    }
    const std::string before = stored(6);
    // No frames run in this loop, so popups of earlier cases are still there and only the increase
    // counts.
    const size_t popups = all<achievements_popup>().size();
    EXPECT_EQ(game::achievement(h.world(), true, 6), c.unlocks ? 1 : 0) << c.plain;
    EXPECT_EQ(state().list_achievement[6], c.unlocks ? 1 : 0) << c.plain;
    EXPECT_EQ(all<achievements_popup>().size(), popups + (c.unlocks ? 1 : 0)) << c.plain;
    EXPECT_EQ(game::achievement(h.world(), false, 6, stored(6)), c.unlocks ? 1 : 0) << c.plain;
    // A refused unlock must leave the entry exactly as it was.
    if (!c.unlocks) {
      EXPECT_EQ(stored(6), before) << c.plain;
    }
  }
}

// The popup stands at 96 from its first frame. The icon is still the old one after 58 frames and
// has changed after 61; the popup is gone after 1 + 7 * 60 = 421.
TEST_F(Achievements, the_popup_at_quality_zero_stands_still_and_changes_its_icon_once) {
  state().vquality = 0;
  game::achievement(h.world(), true, 9);
  achievements_popup* p = all<achievements_popup>().front();
  frames(1);
  EXPECT_DOUBLE_EQ(p->slide, 96);
  frames(57);
  EXPECT_EQ(p->show_symbol, 0);
  frames(3);  // a second after it stood up
  EXPECT_EQ(p->show_symbol, 1);
  frames(7 * 60 - 60);
  EXPECT_TRUE(all<achievements_popup>().empty());
}

}  // namespace
