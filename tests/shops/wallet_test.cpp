/*
 * Checks spending and its traces: token changes, car and colour purchases, the achievements they
 * set, and the badge that announces news. The wallet tests share a started run and compare the
 * state in memory with what was written to save_data.ini. The badge tests fill in its counters by
 * hand, call start_badge and then watch text and colour frame by frame.
 */
#include "persistence/de_crypt_string.h"
#include "pages/unlock_goods.h"
#include "run/run_fixture.h"
#include "shops/wallet.h"
#include "widgets/msg_box.h"

namespace {

class Wallet : public test::RunTest {
 protected:
  void SetUp() override { start_run(); }
  // Closes the file again before returning, so the next save or read can open it. A missing key
  // reads as an empty string.
  std::string saved(const std::string& key) {
    auto& ini = h.world().storage();
    ini.open("save_data.ini");
    const std::string v = ini.read_string("game", key, "");
    ini.close();
    return v;
  }
};

TEST_F(Wallet, change_tokens_saves_the_balance_with_its_sound) {
  state().tokens = 0;
  // The result is dropped on purpose: reading the list here clears earlier sounds, so the last
  // check sees just the two from change_tokens.
  sounds_started();
  game::change_tokens(h.world(), 150, true);
  EXPECT_EQ(state().tokens, 150);
  EXPECT_EQ(game::de_crypt_string(saved("tokens")), "150");
  game::change_tokens(h.world(), 50, false);
  EXPECT_EQ(state().tokens, 100);
  EXPECT_EQ(game::de_crypt_string(saved("tokens")), "100");
  EXPECT_EQ(sounds_started(), (std::vector<int>{26, 43}));
}

TEST_F(Wallet, a_colour_of_exactly_the_balance_leaves_zero_and_paints_the_car_at_the_wheel) {
  state().cars_owned = {"i5000", "Clever"};
  state().cars_color = {game::white, game::white};
  state().tokens = 300;
  game::buy_car(h.world(), "Smally", 200);
  EXPECT_EQ(state().selected_car, "Smally");
  // Two cars were owned, so the new one takes index 2: active_car, cars and color2 all use that
  // zero-based index. The balance goes 300 - 200 = 100 here, then 100 - 100 = 0 with the paint.
  EXPECT_EQ(game::de_crypt_string(saved("active_car")), "2");
  EXPECT_EQ(saved("cars"), "2");
  // 0 means the car is owned and 1 means it is not.
  EXPECT_EQ(game::check_car_own(h.world(), "Smally"), 0);
  EXPECT_EQ(game::check_car_own(h.world(), "F1erra"), 1);
  game::buy_color(h.world(), 255, 100);
  EXPECT_EQ(state().tokens, 0);
  EXPECT_EQ(state().selected_color, 255);
  EXPECT_EQ(state().cars_color, (std::vector<int>{game::white, game::white, 255}));
  EXPECT_EQ(saved("color2"), "255");
  EXPECT_EQ(state().list_achievement[6], 1);
  EXPECT_EQ(h.world().count<game::msg_box>(), 0);
  // One token short: the question instead of the paint.
  game::buy_color(h.world(), 65280, 1);
  EXPECT_EQ(state().selected_color, 255);
  ASSERT_EQ(h.world().count<game::msg_box>(), 1);
  const auto* box = h.world().first<game::msg_box>();
  EXPECT_EQ(box->btn1_type, game::msg_button::get_tokens);
  EXPECT_EQ(box->btn2_type, game::msg_button::close);
}

TEST_F(Wallet, a_car_below_5000_unlocks_only_consumer) {
  state().list_achievement.assign(10, 0);
  state().tokens = 4900;
  game::buy_car(h.world(), "Clever", 4900);
  EXPECT_EQ(state().list_achievement[5], 1);
  EXPECT_EQ(state().list_achievement[4], 0);
}

TEST_F(Wallet, the_news_badge_shows_nothing_new_one_item_or_takes_turns) {
  struct Case {
    int rank, record, level;
    std::vector<std::string> texts;
    bool cycles_colour;
  } cases[] = {
      {0, 0, 0, {"NOTHING NEW"}, false},
      {0, 1, 0, {"NEW HIGH SCORE!"}, true},
      {1, 1, 0, {"NEW HIGH SCORE!", "NEW FREEWAY!"}, true},
  };
  for (const Case& c : cases) {
    auto& badge = h.world().create<game::unlock_goods>(640, 500);
    badge.new_rank = c.rank;
    badge.new_high_score = c.record;
    badge.new_exp_level = c.level;
    // new_stuff has to equal the sum of the three counters and be set before start_badge, which is
    // skipped when there is no news.
    badge.new_stuff = c.rank + c.record + c.level;
    if (badge.new_stuff > 0) badge.start_badge();
    std::vector<std::string> seen{badge.text};
    for (int f = 0; f < 60 * 7; ++f) {
      frames(1);
      if (seen.back() != badge.text) seen.push_back(badge.text);
    }
    // Two items alternate: every third entry repeats the first.
    if (c.texts.size() == 2) {
      // Only changes of text are recorded, so two items give A, B, A and so on. At least three
      // entries prove the return to A; cutting to two then allows the plain comparison below.
      ASSERT_GE(seen.size(), 3u);
      EXPECT_EQ(seen[2], seen[0]);
      seen.resize(2);
    }
    EXPECT_EQ(seen, c.texts);
    EXPECT_EQ(badge.color != 0, c.cycles_colour);
    badge.remove();
  }
}

TEST(NewsBadge, the_colour_runs_round_the_wheel_in_17_steps_a_channel) {
  test::Harness h;
  h.run("goto run_scene\nframes 1\n");
  auto& badge = h.world().create<game::unlock_goods>(640, 500);
  badge.new_stuff = 1;
  badge.new_exp_level = 1;
  badge.start_badge();
  std::vector<int> greens;
  for (int f = 0; f < 18; ++f) {
    h.session().frame();
    greens.push_back(badge.g);
  }
  // Index 16 is the 17th frame, where green is full: 255 / 17 = 15 a step. The 18th frame has run
  // too, so phase has already moved on to 1.
  EXPECT_EQ(greens[16], 255);
  EXPECT_EQ(badge.phase, 1);
  EXPECT_EQ(badge.text, "LEVEL UP!");
}

}  // namespace
