// Shopping as a player does it: from the main menu into the car dealership, a card tapped, the
// question answered, and the bought car at the wheel after a restart.
#include "e2e/player.h"

namespace e2e {
namespace {

constexpr int buy_car = 4;  // the YES of the dealership's question

class Shopping : public Player {};

TEST_F(Shopping, a_car_bought_in_the_dealership_is_paid_saved_and_driven_after_a_restart) {
  install(5000);
  start();
  press_button(3);   // SHOPS
  press_button(10);  // CAR DEALERSHIP
  ASSERT_TRUE(wait_until([&] { return find("menu_shop_car", [](const json& p) { return p["fields"]["disabled"] == 0; }).has_value(); }, 120));
  frames(10);
  EXPECT_TRUE(matches_golden(screenshot("dealership")));
  const auto page = (*find("menu_shop_car"))["fields"];
  ASSERT_GE(page["cars_name"].size(), 2u);
  EXPECT_EQ(page["cars_name"][0], "i5000");
  EXPECT_EQ(page["cars_tobuy"][0], 0) << "the car at the wheel offered for sale";
  const std::string name = page["cars_name"][1];
  const int price = page["cars_price"][1];
  ASSERT_LE(price, 5000);

  // The second card's button, as drawn: the card row's centre plus one card further.
  tap(page["offset_x"].get<double>() + 160 + 272, 720 - 155);
  ASSERT_TRUE(find("msg_box")) << "no question after tapping the card of " << name;
  frames(30);
  screenshot("dealership_question");
  press("msg_button", [](const json& b) { return b["fields"]["type"] == buy_car; });
  frames(30);

  const auto s = dump()["state"];
  EXPECT_EQ(s["tokens"], 5000 - price);
  EXPECT_EQ(s["selected_car"], name);
  {
    const SaveFile f = save();
    EXPECT_EQ(f.plain("game", "tokens"), std::to_string(5000 - price));
    EXPECT_EQ(f.raw("game", "cars"), "1");
    EXPECT_EQ(f.plain("game", "car1"), name);
    EXPECT_EQ(f.plain("game", "active_car"), "1");
    EXPECT_EQ(f.raw("game", "color1"), "16777215");
  }
  EXPECT_EQ((*find("menu_shop_car"))["fields"]["cars_tobuy"][1], 0);

  // Out of the shops: the main menu now offers the garage instead of HELP.
  run("key back");
  frames(40);
  run("key back");
  press_button(6);
  ASSERT_TRUE(wait_until([&] { return find("menu_garage").has_value(); }, 10));
  frames(40);
  screenshot("garage");
  EXPECT_EQ((*find("menu_garage"))["fields"]["ncar_owned"], 2);

  start();
  frames(30);
  const auto again = dump()["state"];
  EXPECT_EQ(again["selected_car"], name);
  EXPECT_EQ(again["tokens"], 5000 - price);
  EXPECT_EQ((*find("game_start"))["fields"]["car_string"], name);
}

}  // namespace
}  // namespace e2e
