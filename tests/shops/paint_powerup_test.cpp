// The paint shop's sets and purchase, and the power-up store's one-held rule.
#include "shop_fixture.h"

#include "progression/achievements.h"
#include "pages/menu_shop_color.h"
#include "pages/menu_shop_pwrups.h"
#include "pages/button_buy_pwrup.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"

namespace shop_test {

namespace {
// The paint shop on a 1280 x 720 view: colour columns at 192, 448, 704, rows at 288 and 432,
// arrows at y 554, the buy button at (1024, 468).
constexpr double column[3] = {192, 448, 704};
constexpr double upper = 288, lower = 432, arrows = 554, buy_x = 1024, buy_y = 468;
// The store's buy zone and its first row of power-ups.
constexpr double store_buy_x = 1125, store_buy_y = 572, store_row = 218;
double store_item_x(int k) { return 256 + 128.0 * k; }
}  // namespace

using PaintShop = ShopTest;

TEST_F(PaintShop, opens_on_the_basic_set_and_white_on_a_white_car_is_already_owned) {
  auto& page = open<game::menu_shop_color>(game::page_shop_color);
  EXPECT_EQ(page.page, 1);
  EXPECT_EQ(page.color_set_name, "BASIC COLOR SET");
  sounds();
  tap(column[0], arrows);  // no left arrow on the first set
  EXPECT_EQ(page.page, 1);
  EXPECT_EQ(sounds(), std::vector<int>{});
  tap(column[2], lower);
  EXPECT_EQ(page.car_color, game::white);
  tap(buy_x, buy_y);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->type, 1);
  EXPECT_EQ(box()->text, "YOU ALREADY OWN THIS COLOR");
}

TEST_F(PaintShop, a_colour_tapped_on_the_first_set_costs_its_price_when_bought_from_the_last) {
  state().cars_owned = {"i5000", "Clever"};
  state().cars_color = {game::white, game::white};
  state().selected_car = "Clever";
  state().tokens = 100;
  game::save_data(world()).save_active_car(1);
  auto& page = open<game::menu_shop_color>(game::page_shop_color);
  tap(column[0], upper);
  for (int k = 0; k < 6; ++k) tap(column[2], arrows);  // one tap more than there are sets
  EXPECT_EQ(page.page, 6);
  EXPECT_EQ(page.color_price, 300);
  const int red = game::rgb(218, 50, 50);
  EXPECT_EQ(page.car_color, red);
  tap(buy_x, buy_y);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->btn1_type, game::msg_button::buy_color);
  EXPECT_EQ(box()->payload.selected_color_price, 100);
  answer(true);
  EXPECT_EQ(state().tokens, 0);
  EXPECT_EQ(state().selected_color, red);
  EXPECT_EQ(state().cars_color, (std::vector<int>{game::white, red}));
  EXPECT_EQ(saved("game", "color1"), std::to_string(red));
  EXPECT_EQ(page.tokens_owned, "0");
}

using PowerupStore = ShopTest;

TEST_F(PowerupStore, one_power_up_is_held_at_a_time_and_the_first_purchase_unlocks_equipped) {
  state().tokens = 1000;
  auto& page = open<game::menu_shop_pwrups>(game::page_shop_pwrups);
  ASSERT_EQ(world().count<game::button_buy_pwrup>(), 7);
  tap(store_item_x(0), store_row);
  EXPECT_EQ(page.selected_pwrup, 8);
  EXPECT_EQ(page.show_description, "RESTORES 1 HEALTH POINT");
  tap(store_buy_x, store_buy_y);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->text, "ARE YOU SURE YOU WANT TO OBTAIN#THIS POWER-UP AT THE PRICE#OF 100 TOKENS?");
  answer(true);
  EXPECT_EQ(state().selected_pwrup, 8);
  EXPECT_EQ(state().tokens, 900);
  EXPECT_EQ(saved_plain("pwrup"), "8");
  EXPECT_EQ(state().list_achievement[7], 1);
  EXPECT_EQ(world().count<game::achievements_popup>(), 1);
  EXPECT_EQ(page.pwrup_owned, 8);

  struct Refusal {
    int item;
    const char* text;
  } refusals[] = {{1, "YOU ALREADY OWN A POWER-UP"}, {0, "YOU ALREADY OWN THIS POWER-UP"}};
  for (const auto& r : refusals) {
    tap(store_item_x(r.item), store_row);
    tap(store_buy_x, store_buy_y);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text, r.text);
    answer(true);
    EXPECT_EQ(state().selected_pwrup, 8);
    EXPECT_EQ(state().tokens, 900);
  }

  // Used up in a run, another one can be bought; the achievement stays unlocked once.
  for (auto* p : world().all<game::achievements_popup>()) p->remove();
  state().selected_pwrup = 0;
  tap(store_item_x(1), store_row);
  tap(store_buy_x, store_buy_y);
  answer(true);
  EXPECT_EQ(state().selected_pwrup, 9);
  EXPECT_EQ(state().tokens, 650);
  EXPECT_EQ(world().count<game::achievements_popup>(), 0);
}

TEST_F(PowerupStore, the_attack_category_wraps_to_a_second_row_and_keeps_the_selection) {
  auto& page = open<game::menu_shop_pwrups>(game::page_shop_pwrups);
  tap(store_item_x(2), store_row);
  tap(90, 326);
  EXPECT_EQ(page.page, 2);
  std::vector<std::pair<int, double>> rows;
  for (auto* b : world().all<game::button_buy_pwrup>()) rows.emplace_back(b->pwr, b->y);
  ASSERT_EQ(rows.size(), 9u);
  // Eight fit a 1280 px view: x 256 .. 1152; the ninth starts the second row.
  EXPECT_EQ(rows[7], (std::pair<int, double>{22, 218}));
  EXPECT_EQ(rows[8], (std::pair<int, double>{23, 394}));
  EXPECT_EQ(page.selected_pwrup, 10);
}

}  // namespace shop_test
