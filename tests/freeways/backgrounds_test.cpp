/*
 * Checks the freeway backgrounds: the table between list positions and background ids, the three
 * scrolling layers, and the record of bought freeways. The layer tests put a background and a
 * quality into the state, have the layers rebuilt from it, and then read images, places and speeds
 * from the world. The purchase tests compare the list in memory with what has been written to the
 * save file, where each entry is a scrambled list position and not an id. Each test has its own
 * harness, so nothing carries over between them.
 */
#include "freeways/backgrounds.h"
#include "state/freeway_catalogue.h"
#include "persistence/de_crypt_string.h"
#include "persistence/save_data.h"
#include "state/game.h"
#include "freeways/video_quality.h"
#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

TEST(BgsList, maps_positions_and_background_ids_both_ways) {
  // The index is the position in the list, the value the background id. The ids have gaps: 3, 12
  // and 25, for example, are images that top quality uses in its layers, not freeways to choose.
  const int ids[15] = {0, 2, 4, 7, 8, 9, 10, 11, 15, 18, 22, 23, 24, 28, 29};
  for (int p = 0; p < 15; ++p) {
    EXPECT_EQ(game::bgs_list(p, true), ids[p]) << p;
    EXPECT_EQ(game::bgs_list(ids[p], false), p) << ids[p];
  }
  // Anything outside the table gives 0 in both directions, so a result of 0 can mean the first
  // freeway or an unknown input.
  for (int outside : {-1, 15, 99}) EXPECT_EQ(game::bgs_list(outside, true), 0) << outside;
  for (int outside : {-1, 1, 3, 12, 25, 33}) EXPECT_EQ(game::bgs_list(outside, false), 0) << outside;
}

class Layers : public ::testing::Test {
 protected:
  engine::Layers& layers() { return h.world().layers(); }
  // The state must be filled first, because bgs_ultra takes background and quality from there;
  // only front is passed in.
  void setup(int background, int vquality, int front) {
    h.state().background = background;
    h.state().vquality = vquality;
    game::bgs_ultra(h.world(), front);
  }
  test::Harness h;
};

TEST_F(Layers, below_top_quality_a_freeway_shows_its_own_image_alone) {
  struct Case {
    // The image expected in layer 0 at quality 3. Some freeways swap it, as 11 does for 12, while
    // 0 and 2 keep their own.
    int background, top_quality_road;
  } cases[] = {{11, 12}, {24, 25}, {29, 30}, {0, 0}, {2, 2}};
  for (const Case& c : cases) {
    for (int q = 0; q < 3; ++q) {
      setup(c.background, q, 1);
      EXPECT_EQ(layers()[0].image, c.background);
      EXPECT_FALSE(layers()[1].visible);
      EXPECT_FALSE(layers()[2].visible);
      EXPECT_EQ(layers()[1].image, -1);
    }
    // Follows the lower qualities in the same world, so the rebuild also has to replace layers
    // that are already set.
    setup(c.background, 3, 1);
    EXPECT_EQ(layers()[0].image, c.top_quality_road) << c.background;
  }
}

TEST_F(Layers, top_quality_side_layers_and_what_goes_in_front) {
  // Layer 1 takes its starting x from the state; 37 is an arbitrary value to recognise it by.
  h.state().bg1_x = 37;
  setup(2, 3, 1);  // desert
  EXPECT_EQ(layers()[1].image, 3);
  EXPECT_DOUBLE_EQ(layers()[1].x, 37);
  EXPECT_DOUBLE_EQ(layers()[2].xscale, 8);
  EXPECT_TRUE(layers()[1].vtiled);
  EXPECT_DOUBLE_EQ(layers()[1].hspeed, -1);
  EXPECT_FALSE(layers()[1].front);
  EXPECT_TRUE(layers()[2].front);
  // The same freeway with front 0 keeps its side layer behind the cars.
  setup(2, 3, 0);
  EXPECT_FALSE(layers()[2].front);

  setup(18, 3, 1);  // airport
  EXPECT_EQ(layers()[1].image, 20);
  EXPECT_DOUBLE_EQ(layers()[1].y, 20);
  EXPECT_EQ(layers()[2].image, 21);
  EXPECT_DOUBLE_EQ(layers()[2].y, 506);
  EXPECT_TRUE(layers()[1].front && layers()[2].front);

  setup(4, 3, 1);  // bridge: nothing over the cars
  EXPECT_TRUE(layers()[1].visible && layers()[2].visible);
  EXPECT_FALSE(layers()[1].front || layers()[2].front);

  setup(7, 3, 1);  // props only
  EXPECT_FALSE(layers()[1].visible || layers()[2].visible);
}

TEST_F(Layers, side_layers_follow_the_road_by_the_freeway_ratios) {
  struct Case {
    // lead is the layer that moves at exactly the speed asked for; the others get a share of it.
    // For background 2, layer 0 leads at -10 and the sides run at 1.3 and 1.2 times that; for 24,
    // layer 2 leads and the others run at 0.1 and 0.2.
    int background, lead;
    double expect[3];
  } cases[] = {
      {0, 0, {-10, -11, -11}},    {2, 0, {-10, -13, -12}},   {4, 0, {-10, -9, -9}},
      {11, 0, {-10, -10, -10}},   {24, 2, {-1, -2, -10}},    {29, 2, {-2, -3, -10}},
  };
  for (const Case& c : cases) {
    setup(c.background, 3, 1);
    EXPECT_EQ(game::lead_layer(h.world(), c.background), c.lead);
    const double returned = game::backgrounds_speed(h.world(), c.background, -10, false);
    EXPECT_DOUBLE_EQ(returned, -10);
    // The shares are products of fractions, so they are compared with a small tolerance.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(layers()[static_cast<size_t>(i)].hspeed, c.expect[i], 1e-9) << c.background << " layer " << i;
  }
  // Props-only freeways leave the (empty) side layers alone; below quality 3 only layer 0 moves.
  setup(24, 1, 1);
  // At quality 3 this layer would be set to -10 for this freeway. The odd value 7 shows up any
  // write to it at quality 1.
  layers()[2].hspeed = 7;
  game::backgrounds_speed(h.world(), 24, -10, false);
  EXPECT_DOUBLE_EQ(layers()[0].hspeed, -10);
  EXPECT_DOUBLE_EQ(layers()[2].hspeed, 7);
}

TEST_F(Layers, pausing_and_resuming_leaves_the_road_at_exactly_minus_speed) {
  // Gives 16.85, which has no exact binary form, so rounding errors from scaling there and back
  // would show.
  const double speed = 10 + 0.05 * 137;  // accumulated as the tick does
  for (int bg : {0, 2, 24, 29})
    for (int q = 0; q <= 3; ++q) {
      setup(bg, q, 1);
      const int lead = game::lead_layer(h.world(), bg);
      game::backgrounds_speed(h.world(), bg, -speed, false);
      // At 0 nothing is left to scale from, so the restart has to work from the speed passed in
      // and not from the layer's present one.
      game::backgrounds_speed(h.world(), bg, 0, false);
      EXPECT_DOUBLE_EQ(layers()[static_cast<size_t>(lead)].hspeed, 0);
      game::backgrounds_speed(h.world(), bg, -speed, false);
      EXPECT_DOUBLE_EQ(layers()[static_cast<size_t>(lead)].hspeed, -speed) << bg << " q" << q;
    }
}

TEST_F(Layers, change_vquality_applies_the_device_settings_and_rebuilds_the_layers) {
  h.state().background = 24;
  h.state().vquality = 2;
  game::change_vquality(h.world(), 2);
  auto& c = h.world().canvas();
  EXPECT_EQ(h.world().audio().channel_count(), 24);
  EXPECT_EQ(c.alpha_reference(), 16);
  EXPECT_TRUE(c.filtering());
  EXPECT_TRUE(c.vsync());
  EXPECT_EQ(layers()[0].image, 24);

  h.state().vquality = 3;
  // A setting of 7 gets the same channels and alpha reference as 2 did. The road image changes to
  // 25 because the state now holds quality 3.
  game::change_vquality(h.world(), 7);
  EXPECT_EQ(h.world().audio().channel_count(), 24);
  EXPECT_EQ(c.alpha_reference(), 16);
  EXPECT_EQ(layers()[0].image, 25);
  EXPECT_FALSE(layers()[2].front);

  // The state still says 3, so the reduced settings can only come from the argument.
  game::change_vquality(h.world(), 0);
  EXPECT_EQ(h.world().audio().channel_count(), 8);
  EXPECT_EQ(c.alpha_reference(), 64);
  EXPECT_FALSE(c.filtering());
  EXPECT_FALSE(c.vsync());
}

class Bought : public ::testing::Test {
 protected:
  // Opens and closes the file for each read, so it is not left open when the game's own code uses
  // it next. "missing" tells an absent key from an empty one.
  std::string entry(int i) {
    auto& ini = h.world().storage();
    ini.open("save_data.ini");
    const std::string v = ini.read_string("game", "bbg" + std::to_string(i), "missing");
    ini.close();
    return v;
  }
  // The default of -1 tells an absent count from a stored 0.
  double count() {
    auto& ini = h.world().storage();
    ini.open("save_data.ini");
    const double v = ini.read_real("game", "bbgs", -1);
    ini.close();
    return v;
  }
  test::TempDir dir;
  // Declared after dir because it is built from dir's path, and so it is also destroyed before the
  // folder goes.
  test::Harness h{test::headless_options(1, dir.path.string())};
};

TEST_F(Bought, rank_rise_prunes_what_it_made_free_and_keeps_indices) {
  game::bought_bgs(h.world(), 2);
  game::bought_bgs(h.world(), 4);
  game::bought_bgs(h.world(), 22);
  EXPECT_EQ(h.state().bbgs, (std::vector<int>{2, 4, 22}));
  EXPECT_EQ(count(), 3);
  h.state().max_rank = 2;
  // An id of -1 buys nothing and only prunes. Rank 2 has made 2 and 4 free, so their places become
  // 0 instead of being erased: 22 keeps index 2 and the count stays 3.
  game::bought_bgs(h.world(), -1);
  EXPECT_EQ(h.state().bbgs, (std::vector<int>{0, 0, 22}));
  EXPECT_EQ(count(), 3);
  const int expect[] = {0, 0, 22};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(game::bgs_list(game::saved_freeway_position(entry(i)), true), expect[i]) << i;
  // Saved scrambled: the plain text is the position times the freeway factor.
  EXPECT_EQ(game::de_crypt_string(entry(2)), std::to_string(10 * game::freeway_factor));

  // At this rank all three are free. With nothing bought left to keep in place, the list is
  // emptied and the entries are deleted from the file.
  h.state().max_rank = 10;
  game::bought_bgs(h.world(), -1);
  EXPECT_TRUE(h.state().bbgs.empty());
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(entry(0), "missing");
}

TEST_F(Bought, first_purchase_writes_one_entry) {
  game::bought_bgs(h.world(), 18);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(game::bgs_list(game::saved_freeway_position(entry(0)), true), 18);
  EXPECT_EQ(entry(1), "missing");
  EXPECT_TRUE(game::freeway_unlocked(h.world(), 18));
  EXPECT_FALSE(game::freeway_unlocked(h.world(), 22));
}

TEST_F(Bought, damaged_entries_read_as_the_forest) {
  // An entry that cannot be read must end at background 0, whether it decodes to position 0 or to
  // one outside the list.
  for (const char* bad : {"", "e", "zz", "!!!!!!"}) EXPECT_EQ(game::bgs_list(game::saved_freeway_position(bad), true), 0) << bad;
}

}  // namespace
