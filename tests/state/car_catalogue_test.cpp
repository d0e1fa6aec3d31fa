/*
 * Pins down how apply_car_stats copies a catalogue row into a caller's struct, with the purpose
 * number choosing which groups of fields are written. Targets start at -99, so a field left alone
 * can be told from one set to 0. The last test walks the whole catalogue for its order, ranges and
 * uniqueness.
 */
#include "state/car_catalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every field apply_car_stats can set, all starting at a value no row holds.
struct target {
  int car_sprite = -99, car_price = -99, car_new = -99, engine_pos = -99, engine_type = -99;
  int max_speed = -99, car_health = -99, powerups = -99;
};

TEST(CarCatalogue, each_purpose_sets_only_its_fields) {
  struct Case {
    int purpose;
    // price covers car_price and car_new, engine covers position and type, stats covers speed,
    // health and slots. The sprite has no flag because all four purposes set it, even 3.
    bool price, engine, stats;
  } cases[] = {{0, true, false, true}, {1, false, true, true}, {2, false, true, false}, {3, false, false, false}};
  for (const Case& c : cases) {
    target t;
    game::apply_car_stats("F1erra", t, c.purpose);
    EXPECT_EQ(t.car_sprite, 48) << c.purpose;
    EXPECT_EQ(t.car_price, c.price ? 7500 : -99) << c.purpose;
    EXPECT_EQ(t.car_new, c.price ? 0 : -99) << c.purpose;
    EXPECT_EQ(t.engine_pos, c.engine ? -48 : -99) << c.purpose;
    EXPECT_EQ(t.engine_type, c.engine ? 3 : -99) << c.purpose;
    EXPECT_EQ(t.max_speed, c.stats ? 10 : -99) << c.purpose;
    EXPECT_EQ(t.car_health, c.stats ? 2 : -99) << c.purpose;
    EXPECT_EQ(t.powerups, c.stats ? 3 : -99) << c.purpose;
  }
}

// Traffic holds only what it uses: the routine must not need the other fields.
TEST(CarCatalogue, traffic_kinds_need_only_look_and_engine_fields) {
  // Compiling is half of this test: the struct has no price or stats members, so a routine that
  // needed them would not build.
  struct traffic {
    int car_sprite = 0, engine_pos = 0, engine_type = 0;
  } t;
  game::apply_car_stats("Heppy", t, game::car_stats_traffic);
  EXPECT_EQ(t.car_sprite, 37);
  EXPECT_EQ(t.engine_pos, -55);
  EXPECT_EQ(t.engine_type, 0);
}

TEST(CarCatalogue, unknown_names_change_nothing) {
  // Names must match exactly: a lower-case first letter or a trailing space already counts as
  // unknown.
  for (const char* name : {"", "f1erra", "F1erra ", "Nonexistent"})
    for (int purpose = 0; purpose <= 3; ++purpose) {
      target t;
      game::apply_car_stats(name, t, purpose);
      EXPECT_EQ(t.car_sprite, -99) << name;
      EXPECT_EQ(t.max_speed, -99) << name;
    }
}

TEST(CarCatalogue, the_first_cars_are_the_humblest) {
  for (const char* name : {"i5000", "Clever", "Smally"}) {
    target t;
    game::apply_car_stats(name, t, game::car_stats_showroom);
    EXPECT_EQ(t.car_health, 1) << name;
    EXPECT_EQ(t.powerups, 1) << name;
    EXPECT_EQ(t.max_speed, 3) << name;
    EXPECT_EQ(t.car_price, 500) << name;
  }
}

TEST(CarCatalogue, names_and_sprites_are_unique_and_prices_rise) {
  std::set<std::string> names;
  std::set<int> sprites;
  int last_price = 0;
  for (const game::car_row& c : game::car_catalogue) {
    names.insert(c.name);
    sprites.insert(c.sprite);
    // Equal neighbours are allowed, as the first three cars all cost 500.
    EXPECT_GE(c.price, last_price) << c.name;
    last_price = c.price;
    EXPECT_GE(c.health, 1);
    EXPECT_LE(c.health, 5);
    EXPECT_GE(c.slots, 1);
    EXPECT_LE(c.slots, 3);
  }
  EXPECT_EQ(names.size(), 43u);
  EXPECT_EQ(sprites.size(), 43u);
  EXPECT_EQ(*sprites.begin(), 7);
  // Sprites 7 to 49 are 49 - 7 + 1 = 43 numbers, so 43 distinct ones leave no gap.
  EXPECT_EQ(*sprites.rbegin(), 49);
  EXPECT_EQ(game::car_index("Drago"), 31);
  // The last row has sprite 48, not 49, so a row's index cannot be worked out from its sprite.
  EXPECT_EQ(game::car_names()[42], "F1erra");
}

}  // namespace
