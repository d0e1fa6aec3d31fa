// The play hub's freeway switcher and the freeway shop's unlocking.
#include "shop_fixture.h"

#include "freeways/backgrounds.h"
#include "pages/switcher.h"
#include "persistence/save_data.h"
#include "run/mainmenu_cars.h"
#include "pages/menu_shop_freeway.h"
#include "pages/menu_shop_freeway_prev.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"

namespace shop_test {

namespace {
constexpr int racing_game = 28;  // background id of position 13
}

using Switcher = ShopTest;

TEST_F(Switcher, steps_over_locked_freeways_and_wraps_both_ways) {
  // With rank 0 and one purchase, only positions 0 and 13 are open. A step to the right from 0
  // therefore skips 1 to 12, and the next one wraps back to 0.
  state().max_rank = 0;
  state().bbgs = {racing_game};
  state().background = 0;
  // The switcher alone, so every sound is its own.
  for (auto* i : world().all_instances()) i->remove();
  frames(1);
  auto& sw = world().create<game::ui_switch_map>(640, 400);
  // A switcher created by hand has no page to enable it, so its input is switched on here.
  sw.disabled = 0;
  struct Step {
    double dx;  // tap beside the widget's centre
    int position;
    int background;
  } steps[] = {{+100, 13, racing_game}, {+100, 0, 0}, {-100, 13, racing_game}, {-100, 0, 0}};
  for (const auto& s : steps) {
    // Drops earlier sounds, so the single 44 checked below belongs to this tap.
    sounds();
    tap(640 + s.dx, 400);
    EXPECT_EQ(sw.selected_map_index, s.position);
    EXPECT_EQ(sw.animation, 1);
    EXPECT_EQ(sounds(), std::vector<int>{44});
    tap(640 + s.dx, 400);  // ignored while the curtain moves
    EXPECT_EQ(sw.selected_map_index, s.position);
    // Long enough for the curtain to finish; after that the background is switched and taps count
    // again.
    frames(70);
    EXPECT_EQ(sw.animation, 0);
    EXPECT_EQ(sw.disabled, 0);
    EXPECT_EQ(state().background, s.background);
    EXPECT_EQ(world().layers()[0].image, s.background);
  }
  EXPECT_EQ(state().current_bg, 0) << "nothing is saved before the switcher goes";
}

TEST_F(Switcher, going_back_from_the_play_hub_saves_the_freeway_shown) {
  // Rank 2 opens positions 0 to 2, so a step to the left from 0 wraps to 2.
  state().max_rank = 2;
  state().background = 0;
  frames(60);
  game::open_page(world(), game::page_play);
  frames(60);
  auto* sw = world().first<game::ui_switch_map>();
  ASSERT_NE(sw, nullptr);
  ASSERT_EQ(sw->disabled, 0);
  tap(sw->x - 100, sw->y);  // left from the forest: the highest unlocked
  frames(70);
  EXPECT_EQ(state().background, 4);  // the bridge, position 2
  game::go_back(world());
  frames(90);
  EXPECT_EQ(world().first<game::ui_switch_map>(), nullptr);
  EXPECT_EQ(state().current_bg, 4);
  // The state holds the background id, 4, but the save holds the freeway in another form, which
  // has to be turned back into its position, 2.
  EXPECT_EQ(game::saved_freeway_position(saved("settings", "current_bg")), 2);
}

using FreewayShop = ShopTest;

TEST_F(FreewayShop, a_bought_freeway_unlocks_at_once_and_a_rank_up_makes_it_free) {
  state().max_rank = 0;
  state().bbgs.clear();
  state().tokens = 100;
  auto& page = open<game::menu_shop_freeway>(game::page_shop_freeway);
  // Fifteen freeways at three cards a page make five pages.
  EXPECT_EQ(page.pages, 5);
  for (size_t p = 0; p < page.bgs.size(); ++p) EXPECT_EQ(page.bgs[p].unlocked, p == 0 ? 1 : 0) << p;
  std::string letters;
  for (const auto& card : page.bgs) letters += card.rank + " ";
  EXPECT_EQ(letters, "I H G F E D C B A S S2 S3 X X2 X3 ");
  // The desert's button, second card of the first screen page.
  tap(640, 564);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->text, "ARE YOU SURE YOU WANT TO UNLOCK THIS FREEWAY AT THE PRICE OF 100 TOKENS?");
  answer(true);
  EXPECT_EQ(state().tokens, 0);
  // The state lists purchases by background id, here 2, while the save below names the same
  // freeway by its position, 1.
  EXPECT_EQ(state().bbgs, std::vector<int>{2});
  EXPECT_EQ(page.bgs[1].unlocked, 1);
  EXPECT_TRUE(game::freeway_unlocked(world(), 2));
  EXPECT_EQ(saved("game", "bbgs"), "1");
  tap(640, 564);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->text, "YOU HAVE ALREADY UNLOCKED THIS FREEWAY");
  answer(true);

  // The rank that makes it free drops the purchase from the list; it stays unlocked.
  state().max_rank = 1;
  // With -1 no freeway is added to the list; the call just drops those the rank now covers.
  game::bought_bgs(world(), -1);
  EXPECT_TRUE(state().bbgs.empty());
  EXPECT_TRUE(game::freeway_unlocked(world(), 2));
}

TEST_F(FreewayShop, a_narrow_view_leafs_through_eight_pages_the_last_with_one_card) {
  // Set before the page opens, so that it is laid out for the narrow view: two cards a page, and
  // 15 cards need 8 pages.
  world().set_view(960, 720);
  auto& page = open<game::menu_shop_freeway>(game::page_shop_freeway);
  EXPECT_EQ(page.pages, 8);
  // Seven taps reach the last page, index 7; the two extra ones show that it does not run past the
  // end.
  for (int k = 0; k < 9; ++k) tap(page.arrow_r_x, 360);
  EXPECT_EQ(page.page, 7);
  // Page 7 starts at position 7 * 2 = 14, the last freeway. The second column would be 15, which
  // does not exist, so it gives -1.
  EXPECT_EQ(page.position_at(1), 14);
  EXPECT_EQ(page.position_at(2), -1);
  sounds();
  tap(page.wblock * 2, 300);  // the empty column
  EXPECT_EQ(world().first<game::menu_shop_freeway_prev>(), nullptr);
  tap(page.wblock, 300);
  auto* prev = world().first<game::menu_shop_freeway_prev>();
  ASSERT_NE(prev, nullptr);
  EXPECT_EQ(prev->string_bg, "IN THE SKY");
  EXPECT_TRUE(page.suspended());
  frames(40);
  EXPECT_GE(world().count<game::mainmenu_cars>(), 1);
  // Closing the preview must take its demo cars with it and hand the input back to the shop page
  // beneath.
  run("key back");
  EXPECT_FALSE(page.suspended());
  EXPECT_EQ(world().count<game::mainmenu_cars>(), 0);
}

}  // namespace shop_test
