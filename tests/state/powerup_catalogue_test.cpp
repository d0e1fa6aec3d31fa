/*
 * Pins the pickup substitutions and the power-up store table to exact values. Two tests feed
 * tables of an id and a game condition through the speed and health rules, so a moved threshold
 * fails as one named row. The kind test mixes fixed answers with a random one, and the store test
 * walks an id range and then tries ids outside it.
 */
#include "state/powerup_catalogue.h"

#include <gtest/gtest.h>

namespace {

// Rows sit on both sides of each limit: 15 stays at speed 12 but gives 19 at 11.99, and 19 stays
// at 11 but gives 18 at 10.99.
TEST(PowerupCatalogue, speed_fix_ups_chain_in_order) {
  struct Case {
    int id;
    double gspeed;
    int expected;
  } cases[] = {
      {15, 10.5, 18}, {19, 10.5, 18}, {17, 10.5, 18},  // 17 -> 15 -> 19 -> 18
      {24, 10.5, 6},  {26, 10.5, 6},  {16, 10.5, 16},  // the bus may drop at the start
      {17, 11.5, 19},                                  // 17 -> 15 -> 19, fast enough to stay
      {17, 12, 15},   {17, 15, 16},   {17, 19.9, 16}, {17, 20, 17},
      {15, 11.99, 19}, {15, 12, 15},  {19, 10.99, 18}, {19, 11, 19},
      {26, 19, 24},   {26, 17.9, 6},  {26, 20, 26},   {24, 18, 24},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::pickup_fix_speed(c.id, c.gspeed), c.expected) << c.id << " at " << c.gspeed;
}

TEST(PowerupCatalogue, health_fix_ups_keep_useless_repairs_away) {
  struct Case {
    int id, max_health, expected;
  } cases[] = {
      {8, 1, 14}, {9, 1, 14}, {10, 1, 14}, {11, 1, 11},
      {8, 2, 8},  {9, 2, 8},  {10, 2, 8},
      {8, 3, 8},  {9, 3, 9},  {10, 3, 9},
      {9, 4, 9},  {10, 4, 10}, {10, 5, 10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::pickup_fix_health(c.id, c.max_health), c.expected) << c.id << " with " << c.max_health;
}

TEST(PowerupCatalogue, kinds_by_slot_rule_and_by_pickup) {
  EXPECT_EQ(game::slot_kind(8), game::kind_protective);
  EXPECT_EQ(game::slot_kind(14), game::kind_protective);
  EXPECT_EQ(game::slot_kind(15), game::kind_attack);
  EXPECT_EQ(game::slot_kind(23), game::kind_attack);
  EXPECT_EQ(game::slot_kind(24), game::kind_gamble);
  EXPECT_EQ(game::slot_kind(28), game::kind_gamble);

  // The fixed seed makes the draws below repeat from run to run.
  engine::Random r(5);
  int instant = 0, protective = 0;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(game::pickup_kind(7, r), game::kind_instant);
    EXPECT_EQ(game::pickup_kind(10, r), game::kind_protective);
    (game::pickup_kind(9, r) == game::kind_instant ? instant : protective)++;
  }
  // Id 9 must give each outcome more than 50 times in 200 draws, which leaves the exact odds open.
  EXPECT_GT(instant, 50);
  EXPECT_GT(protective, 50);
}

TEST(PowerupCatalogue, store_rows_have_prices_and_texts) {
  for (int id = 8; id <= 28; ++id) {
    const auto* row = game::find_powerup(id);
    // Stops the test before a null row is dereferenced.
    ASSERT_NE(row, nullptr);
    EXPECT_GT(row->price, 0) << id;
    EXPECT_EQ(row->text, 292 + id) << id;
  }
  EXPECT_EQ(game::find_powerup(4), nullptr);
  EXPECT_EQ(game::find_powerup(29), nullptr);
  EXPECT_EQ(game::find_powerup(17)->price, 900);
}

}  // namespace
