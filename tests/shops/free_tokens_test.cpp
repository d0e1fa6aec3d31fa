// The token page's share and follow rewards, and the shop hub inside a run.
#include "shop_fixture.h"

#include "persistence/save_data.h"
#include "pages/menu_gameover.h"
#include "pages/menu_shop_car.h"
#include "pages/menu_shop_game.h"
#include "pages/button_social.h"
#include "pages/menu_shop_tokens.h"
#include "widgets/button.h"
#include "widgets/button_mini.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"

namespace shop_test {

namespace {
// The token page on a 1280 x 720 view: spacer_w 128, spacer_h 144.
constexpr double gift_x = 320, gift_y = 432;
// Rows lie at 2 and 3.5 times spacer_h. Shares are 1.5 spacer_w apart and follows 1.3, so the
// second follow is at 128 + 166.4 = 294.4.
constexpr double share_y = 288, follow_y = 504;
constexpr double share_x[3] = {128, 320, 512};
constexpr double follow_x[5] = {128, 294.4, 460.8, 627.2, 793.6};
}  // namespace

class FreeTokens : public ShopTest {
 protected:
  // Has to run before paid_by, since the three share and five follow buttons appear only after the
  // gift is tapped. Emptying the opened links at the end makes index 0 the test's own first press.
  // It returns void because a fatal assertion leaves the function with a plain return.
  void open_panel() {
    open<game::menu_shop_tokens>(game::page_shop_tokens);
    tap(gift_x, gift_y);
    ASSERT_EQ(world().first<game::menu_shop_tokens>()->status, 1);
    ASSERT_EQ(world().count<game::button_social>(), 8);
    h->session().take_urls();
  }
  // Taps a button and tells how many tokens it paid.
  int paid_by(double x, double y) {
    const int before = state().tokens;
    tap(x, y);
    return state().tokens - before;
  }
};

// The presses run in order on one state, so a repeated button pays 0 the second time while its
// neighbours still pay in full.
TEST_F(FreeTokens, each_share_pays_once_a_day_and_each_follow_once_ever) {
  open_panel();
  struct Press {
    double x, y;
    int paid;
  } presses[] = {
      {share_x[0], share_y, 50},   {share_x[0], share_y, 0},    {share_x[2], share_y, 50},
      {share_x[1], share_y, 50},   {follow_x[0], follow_y, 250}, {follow_x[0], follow_y, 0},
      {follow_x[4], follow_y, 250}, {follow_x[3], follow_y, 250},
  };
  for (const auto& p : presses) EXPECT_EQ(paid_by(p.x, p.y), p.paid) << p.x << " " << p.y;
  // A share is stored as the day of the year it was paid on; 45 is 14 February, 31 + 14.
  EXPECT_EQ(saved("social", "fb_share"), "45");
  // A follow needs no date, only a mark that it was paid, and any digit from 1 to 9 will do.
  const int mark = std::stoi(saved("social", "fb_sub"));
  EXPECT_GE(mark, 1);
  EXPECT_LE(mark, 9);
  EXPECT_EQ(world().first<game::menu_shop_tokens>()->tokens_owned, std::to_string(state().tokens));
  const auto urls = h->session().take_urls();
  ASSERT_EQ(urls.size(), 8u) << "every press opens its link, paid or not";
  // Links come in the order of the presses: index 0 is the first share button and index 2 the
  // third, as index 1 is the unpaid repeat.
  EXPECT_EQ(urls[0], "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fwww.quorafox.example%2Fvelquora%2F&t=Velquora");
  EXPECT_EQ(urls[2], "https://twitter.com/home?status=Check+out+this+free+game+for+Android+and+Windows+Phone%3A+"
                     "https%3A%2F%2Fwww.quorafox.example%2Fvelquora%2F");
}

TEST_F(FreeTokens, only_the_day_number_counts) {
  struct Day {
    const char* date;
    int paid;
  } days[] = {{"2026-02-14", 50}, {"2026-02-15", 50}, {"2027-02-15", 0}};
  // What was paid survives each new start. 15 February is day 46 in both years, so the share pays
  // nothing in 2027, and the follow pays on the first date alone.
  for (const auto& d : days) {
    start(d.date);
    open_panel();
    EXPECT_EQ(paid_by(share_x[0], share_y), d.paid) << d.date;
    EXPECT_EQ(paid_by(follow_x[1], follow_y), std::string(d.date) == "2026-02-14" ? 250 : 0) << d.date;
  }
}

class ShopHub : public ShopTest {
 protected:
  // The base set-up comes first because it makes the session that the scene change runs in.
  void SetUp() override {
    ShopTest::SetUp();
    run("goto run_scene\nframes 1");
  }
};

TEST_F(ShopHub, shops_dealership_back_back_gives_the_game_over_page_its_input_after_045_s) {
  world().create<game::menu_gameover>(0, 0);
  frames(120);
  game::button* shops = nullptr;
  // The page holds several buttons, so the one that opens the shops is found by its action.
  for (auto* b : world().all<game::button>())
    if (b->action == game::button::shops_in_run) shops = b;
  ASSERT_NE(shops, nullptr);
  ASSERT_EQ(shops->disabled, 0);
  shops->press();
  frames(40);
  auto* hub = world().first<game::menu_shop_game>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(state().previous_pages, std::vector<int>{0});
  EXPECT_TRUE(shops->suspended());
  hub->buycar->press();
  frames(40);
  ASSERT_NE(world().first<game::menu_shop_car>(), nullptr);
  // Each page opened pushes the one it leaves: 0 for the run, then 56 for the hub, with the
  // dealership as 57. Going back takes them off in reverse.
  EXPECT_EQ(state().previous_pages, (std::vector<int>{0, 56}));
  EXPECT_EQ(state().current_page, 57);

  game::go_back(world());
  frames(60);
  EXPECT_EQ(world().first<game::menu_shop_car>(), nullptr);
  ASSERT_NE(world().first<game::menu_shop_game>(), nullptr) << "the hub is made anew";
  EXPECT_EQ(state().current_page, 56);
  EXPECT_EQ(shops->disabled, 1) << "the dealership leaving hands nothing back while the hub stands";

  game::go_back(world());
  EXPECT_TRUE(state().previous_pages.empty());
  EXPECT_FALSE(shops->suspended()) << "the run shows again at once";
  // 0.45 s is 27 frames at 60 a second: after 25 the button is still disabled, and 3 more carry it
  // past the limit.
  frames(engine::seconds(0.45) - 2);
  EXPECT_EQ(shops->disabled, 1);
  frames(3);
  EXPECT_EQ(shops->disabled, 0);
  for (auto* m : world().all<game::button_mini>()) EXPECT_EQ(m->disabled, 0);
}

}  // namespace shop_test
