/*
 * Checks what the game-over page settles when it opens and what it animates afterwards. Record,
 * rank, tokens and experience are already updated and saved when open() returns, so each test
 * fills in the shared state beforehand. The badge then shows the news in turn, while the bar, the
 * statistics panel and the dimming need frames to move.
 */
#include "pages/menu_gameover.h"
#include "pages/unlock_goods.h"
#include "progression/progression_fixture.h"
#include "widgets/button.h"
#include "widgets/button_mini.h"

namespace {

using game::menu_gameover;
using game::unlock_goods;

class GameOver : public test::ProgressionTest {
 protected:
  // Creating the page settles the run on the state as it stands, so scores and records set after
  // this call come too late.
  menu_gameover& open() { return h.world().create<menu_gameover>(0, 0); }
};

TEST_F(GameOver, the_record_and_the_rank_are_saved_only_when_beaten) {
  // Ties are not news: 500 against a record of 500 changes nothing, while 501 does. The same 501
  // has rank 3, so it is a new rank over 2 but not over 3. The last row covers a run that scored
  // nothing on a fresh game.
  struct Case {
    int record, max_rank, score;
    bool new_record, new_rank;
  } cases[] = {
      {500, 3, 500, false, false},
      {500, 3, 501, true, false},
      {500, 2, 501, true, true},
      {0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    h.run("goto run_scene\nframes 1\n");
    state().record = c.record;
    state().max_rank = c.max_rank;
    state().score = c.score;
    // Read before the page opens, since opening may overwrite them. A key that was not saved yet
    // has no value, and must still have none when nothing was beaten.
    const auto old_record = saved("record"), old_rank = saved("rank");
    menu_gameover& page = open();
    unlock_goods* badge = page.badge.get();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->new_high_score, c.new_record ? 1 : 0) << c.score;
    EXPECT_EQ(badge->new_rank, c.new_rank ? 1 : 0) << c.score;
    EXPECT_EQ(state().record, c.new_record ? c.score : c.record) << c.score;
    EXPECT_EQ(saved("record"), c.new_record ? std::optional<int>(c.score) : old_record) << c.score;
    EXPECT_EQ(saved("rank"), c.new_rank ? std::optional<int>(page.rank) : old_rank) << c.score;
    // Level and experience are saved after every run.
    EXPECT_EQ(saved("player_level"), state().player_level);
    EXPECT_EQ(saved("player_xp"), state().player_xp);
  }
}

TEST_F(GameOver, a_new_rank_drops_the_freeways_it_makes_free) {
  start_run();
  state().max_rank = 0;
  state().bbgs = {8, 11};  // racetrack (rank E, 4) and railroads (rank B, 7)
  state().score = 1500;    // rank 4
  open();
  EXPECT_EQ(state().max_rank, 4);
  // Rank 4 is enough for freeway 8, so its bought entry goes; freeway 11 needs rank 7 and stays
  // bought.
  EXPECT_EQ(std::count(state().bbgs.begin(), state().bbgs.end(), 8), 0);
  EXPECT_EQ(std::count(state().bbgs.begin(), state().bbgs.end(), 11), 1);
}

TEST_F(GameOver, a_run_pays_its_rank_once_and_animates_the_bar_for_a_second) {
  start_run();
  state().tokens = 40;
  state().player_level = 1;
  state().player_xp = 0;
  // A record and a rank out of reach keep their news off the badge, which leaves the level as the
  // one item counted below.
  state().record = 1000000;
  state().max_rank = 14;
  state().score = 300;
  // Takes out the sounds started so far, so that the list read after opening holds the page's own.
  sounds_started();
  menu_gameover& page = open();
  EXPECT_EQ(page.rank, 2);
  EXPECT_EQ(page.rank_name, "EARTH");
  // The 40 tokens held plus 30 for this run.
  EXPECT_EQ(state().tokens, 70);
  EXPECT_EQ(saved("tokens"), 70);
  EXPECT_EQ(state().player_level, 3);
  EXPECT_EQ(state().player_xp, 50);
  // A flag, not a count: the level rises by two, from 1 to 3, and is still one item of news.
  EXPECT_EQ(page.badge->new_exp_level, 1);
  EXPECT_EQ(page.badge->new_stuff, 1);
  const auto heard = sounds_started();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 26), 1);
  // The bar grows from 0 to 28 in 60 frames, so it stands near 14 after 30. The check after 70
  // frames shows that it stops at its end.
  EXPECT_DOUBLE_EQ(page.bar_lengh, 0);
  frames(30);
  EXPECT_NEAR(page.bar_lengh, 14, 0.5);
  frames(40);
  EXPECT_DOUBLE_EQ(page.bar_lengh, 28);
}

TEST_F(GameOver, three_news_items_take_turns_on_the_badge) {
  start_run();
  state().record = 10;
  state().max_rank = 0;
  state().score = 400;
  menu_gameover& page = open();
  unlock_goods& badge = *page.badge.get();
  EXPECT_EQ(badge.new_stuff, 3);
  EXPECT_EQ(badge.text, "LEVEL UP!");
  std::vector<std::string> seen;
  // Eight seconds at 60 frames each. Noting a text only when it differs from the last one turns
  // the frames into the order of the news, and the fourth entry proves that it comes round to the
  // first.
  for (int f = 0; f < 60 * 8; ++f) {
    frames(1);
    if (seen.empty() || seen.back() != badge.text) seen.push_back(badge.text);
  }
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[1], "NEW HIGH SCORE!");
  EXPECT_EQ(seen[2], "NEW FREEWAY!");
  EXPECT_EQ(seen[3], "LEVEL UP!");
}

TEST_F(GameOver, the_statistics_panel_moves_the_controls_and_shows_its_texts_at_the_end) {
  start_run();
  state().speed = 12;
  state().speed_m = "kmh";
  menu_gameover& page = open();
  // The product is 60.99, so the speed is rounded rather than cut to 60.
  EXPECT_EQ(page.max_speed, 61);  // 2.353 x 60 x 12 x 0.036
  EXPECT_EQ(page.text_speed, "MAX SPEED (km/h):");
  auto* play_again = all<game::button>().front();
  auto* badge = page.badge.get();
  const double button_y = play_again->y, badge_y = badge->y;
  page.start_toggle();
  frames(6);
  // The panel opens by 8 a frame: 48 after 6 frames and 96 after 12. Its texts wait for the full
  // 96.
  EXPECT_DOUBLE_EQ(page.details_opening, 48);
  EXPECT_EQ(page.details_text, 0);
  page.start_toggle();  // ignored while moving
  frames(6);
  EXPECT_DOUBLE_EQ(page.details_opening, 96);
  EXPECT_EQ(page.details_text, 1);
  // The button and the badge move apart by the panel's opening, one by -96 and the other by +96,
  // and the button is back at its exact start once the panel has closed.
  EXPECT_DOUBLE_EQ(play_again->y, button_y - 96);
  EXPECT_DOUBLE_EQ(badge->y, badge_y + 96);
  page.start_toggle();
  frames(12);
  EXPECT_DOUBLE_EQ(page.details_opening, 0);
  EXPECT_EQ(page.details_text, 0);
  EXPECT_DOUBLE_EQ(play_again->y, button_y);
}

TEST_F(GameOver, the_dimming_closes_then_fades_the_hud_and_the_page_owns_its_six_controls) {
  start_run();
  menu_gameover& page = open();
  EXPECT_EQ(all<game::button>().size(), 2u);
  EXPECT_EQ(all<game::button_mini>().size(), 4u);
  for (auto* b : all<game::button_mini>()) EXPECT_EQ(b->disabled, 0);
  EXPECT_EQ(dir()->animation, 1);
  frames(8);  // 2 x 2.1^n reaches 360 after 8 frames
  EXPECT_EQ(page.dimmed, 1);
  EXPECT_EQ(dir()->animation, -1);
  // Removing the page alone must take its buttons and badge with it; the frame that follows lets
  // the removal happen before they are counted.
  page.remove();
  frames(1);
  EXPECT_EQ(all<game::button>().size(), 0u);
  EXPECT_EQ(all<game::unlock_goods>().size(), 0u);
}

}  // namespace
