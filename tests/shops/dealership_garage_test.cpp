// The dealership's buy and drive questions and the garage's choice of the car at the wheel.
#include "shop_fixture.h"

#include "pages/menu_garage.h"
#include "pages/menu_shop_car.h"
#include "widgets/page_ids.h"

namespace shop_test {

namespace {
// The row of card buttons; card i is centred at 388 + 272 i when the row is at rest.
constexpr double button_row = 720 - 155;
double card_at_rest(int i) { return 388 + 272.0 * i; }
}  // namespace

using Dealership = ShopTest;

TEST_F(Dealership, exactly_the_price_buys_the_car_and_one_token_less_asks_for_more) {
  struct Case {
    int tokens;
    int first_action;
  } cases[] = {{500, game::msg_button::buy_car}, {499, game::msg_button::get_tokens}};
  for (const auto& c : cases) {
    state().cars_owned = {"i5000"};
    state().tokens = c.tokens;
    auto& page = open<game::menu_shop_car>(game::page_shop_car);
    ASSERT_EQ(page.cars_name[2], "Smally");
    ASSERT_EQ(page.cars_tobuy[2], 1);
    tap(card_at_rest(2), button_row);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->btn1_type, c.first_action) << c.tokens;
    if (c.first_action == game::msg_button::buy_car) {
      EXPECT_EQ(box()->text, "ARE YOU SURE YOU WANT TO UNLOCK#THE 'Smally' AT THE PRICE OF#500 TOKENS?");
      answer(true);
      EXPECT_EQ(state().tokens, 0);
      EXPECT_EQ(state().selected_car, "Smally");
      EXPECT_EQ(state().selected_color, game::white);
      EXPECT_EQ(saved_plain("active_car"), "1");
      EXPECT_EQ(page.cars_tobuy[2], 0) << "the card reads OWNED once the box has gone";
      EXPECT_EQ(page.tokens_owned, "0");
      EXPECT_EQ(page.cars_owned, "2");
    } else {
      answer(false);
      EXPECT_EQ(state().tokens, 499);
      EXPECT_EQ(page.cars_tobuy[2], 1);
    }
    page.remove();
    frames(1);
  }
}

TEST_F(Dealership, an_owned_cars_question_puts_it_at_the_wheel_in_its_own_colour) {
  state().cars_owned = {"i5000", "Clever"};
  state().cars_color = {game::white, 255};
  open<game::menu_shop_car>(game::page_shop_car);
  sounds();
  tap(card_at_rest(1), button_row);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->btn1_type, game::msg_button::drive_owned_car);
  EXPECT_EQ(box()->payload.g, 1);
  EXPECT_EQ(box()->text, "YOU ALREADY OWN THE 'Clever'#DO YOU WANT TO DRIVE IT NOW?");
  EXPECT_EQ(sounds(), std::vector<int>{45});
  answer(true);
  EXPECT_EQ(state().selected_car, "Clever");
  EXPECT_EQ(state().selected_color, 255);
  EXPECT_EQ(saved_plain("active_car"), "1");
}

TEST_F(Dealership, a_drag_that_ends_on_a_button_asks_nothing_and_the_row_stops_at_its_ends) {
  state().tokens = 10000;
  auto& page = open<game::menu_shop_car>(game::page_shop_car);
  // Dragging right from rest: the first card stays centred at 388.
  run("press 600 565\nframes 1\nmove 700 565\nframes 1\nmove 800 565\nframes 1\nrelease 800 565\nframes 1");
  EXPECT_EQ(box(), nullptr);
  EXPECT_DOUBLE_EQ(page.offset_x, 228);
  frames(10);
  // Flings to the left until the row stands at its far end.
  for (int k = 0; k < 20 && page.offset_x > -page.limit_x; ++k)
    run("press 1200 400\nframes 1\nmove 200 400\nframes 1\nrelease 200 400\nframes 60");
  EXPECT_DOUBLE_EQ(page.limit_x, 42 + 43 * 272 - 1280);
  EXPECT_DOUBLE_EQ(page.offset_x, -page.limit_x);
  EXPECT_DOUBLE_EQ(page.card_x(42), 1280 - 154) << "the last card stops 154 px inside the right edge";
  // Stopped by the end, the row still counts as moved: the first tap only clears that.
  tap(page.card_x(40), button_row);
  EXPECT_EQ(box(), nullptr);
  frames(6);
  tap(page.card_x(40), button_row);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->payload.car, "VenJun");
}

using Garage = ShopTest;

TEST_F(Garage, shows_only_the_owned_cars_and_a_tap_puts_one_at_the_wheel) {
  state().cars_owned = {"i5000", "GeGe", "Wind"};
  state().cars_color = {game::white, 65280, 255};
  auto& page = open<game::menu_garage>(game::page_garage);
  EXPECT_EQ(page.ncar_owned, 3);
  EXPECT_EQ(page.cars_name, state().cars_owned);
  EXPECT_EQ(page.cars_color, state().cars_color);
  // Three cars: the row does not move under a drag.
  run("press 900 400\nframes 1\nmove 600 400\nframes 1\nrelease 600 400\nframes 10");
  EXPECT_DOUBLE_EQ(page.offset_x, 228);
  tap(card_at_rest(2), button_row);
  EXPECT_EQ(state().selected_car, "Wind");
  EXPECT_EQ(state().selected_color, 255);
  EXPECT_EQ(page.selected_car, "Wind");
  EXPECT_EQ(saved_plain("active_car"), "2");
}

}  // namespace shop_test
