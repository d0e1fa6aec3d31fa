// Art drawn in some scenes only (freeway props, the main menu's sign, the maker's logo) is
// uploaded while such a scene is on; nothing drawn may miss it.
#include "freeways/env_father.h"
#include "run/scenery.h"
#include "platform/sdl_canvas.h"
#include "run/director.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

platform::SdlCanvas& canvas_of(test::Harness& h) { return dynamic_cast<platform::SdlCanvas&>(h.world().canvas()); }

const engine::Frame& first_frame(test::Harness& h, const char* sprite) {
  const engine::Sprite* s = h.world().assets().sprite(sprite);
  EXPECT_NE(s, nullptr) << sprite;
  return s->frames.at(0);
}

void start_run(test::Harness& h, int background) {
  ASSERT_EQ(h.run("frames 2\nset background " + std::to_string(background) + "\ngoto run_scene\nframes 2\n").error, "");
  ASSERT_EQ(h.world().scene(), "run_scene");
}

// Every freeway with props, each of its props spawned again and again while the run is drawn.
TEST(SceneryAtlases, EveryPropOfEveryFreewayIsDrawnFromLoadedArt) {
  // Freeway and the number of kinds of props it spawns.
  const std::pair<int, size_t> freeways[] = {{7, 4}, {8, 2}, {9, 4}, {10, 4}, {11, 1},
                                             {18, 1}, {23, 2}, {24, 1}, {28, 3}, {29, 1}};
  test::Harness h(test::headless_options(5), true);
  for (const auto& [background, kind_count] : freeways) {
    SCOPED_TRACE("freeway " + std::to_string(background));
    start_run(h, background);
    std::set<std::string> kinds;
    for (int round = 0; round < 24; ++round) {
      auto* d = h.world().first<game::director>();
      ASSERT_NE(d, nullptr);
      game::spawn_scenery(*d);
      ASSERT_EQ(h.run("frames 1\n").error, "");
      for (auto* prop : h.world().all<game::env_father>())
        if (std::string(prop->kind_name()).find("puddle") == std::string::npos) kinds.insert(prop->kind_name());
    }
    EXPECT_EQ(kinds.size(), kind_count);
    EXPECT_EQ(canvas_of(h).unloaded_draws(), 0);
  }
}

TEST(SceneryAtlases, ArtOfOtherScenesAndFreewaysIsLetGo) {
  test::Harness h(test::headless_options(5), true);
  EXPECT_LT(first_frame(h, "env_city_crossroad_fg").texture, 0) << "no run yet";
  EXPECT_GE(first_frame(h, "env_oilpuddle").texture, 0) << "puddles belong to every freeway";
  start_run(h, 9);
  EXPECT_GE(first_frame(h, "env_city_crossroad_fg").texture, 0);
  EXPECT_LT(first_frame(h, "env_airport_planes").texture, 0);
  // A prop of another freeway would be missed, and the count says so.
  ASSERT_EQ(h.run("spawn env_airport_planes 600 360\nframes 2\n").error, "");
  EXPECT_GT(canvas_of(h).unloaded_draws(), 0);
  start_run(h, 18);
  EXPECT_LT(first_frame(h, "env_city_crossroad_fg").texture, 0);
  EXPECT_GE(first_frame(h, "env_airport_planes").texture, 0);
  EXPECT_LT(first_frame(h, "menu_sign").texture, 0) << "the menus' sign in a run";
  ASSERT_EQ(h.run("goto menu_scene\nframes 2\n").error, "");
  EXPECT_LT(first_frame(h, "env_airport_planes").texture, 0);
  EXPECT_GE(first_frame(h, "menu_sign").texture, 0);
  // Collisions never wait for art: every prop keeps its mask.
  for (const char* prop : {"env_airport_planes", "env_city_crossroad_fg", "env_railroad_train", "logo_studio"}) {
    const engine::Mask& m = first_frame(h, prop).mask;
    EXPECT_FALSE(m.empty()) << prop;
  }
}

// Large sprites (cars, trucks, panels) have atlases of their own, read when first drawn: the
// menus hold no trucks, a run none of the shop's panels, and nothing drawn misses its art.
TEST(SceneryAtlases, LargeArtIsLoadedWhenDrawnAndLetGoWhenNotDrawn) {
  test::Harness h(test::headless_options(5), true);
  auto& canvas = canvas_of(h);
  const int truck = first_frame(h, "tir_truck").texture;
  ASSERT_GE(truck, 0);
  ASSERT_EQ(h.run("frames 60\n").error, "");
  EXPECT_FALSE(canvas.texture_loaded(truck)) << "a truck in the menus";
  start_run(h, 0);
  ASSERT_EQ(h.run("spawn tir_trucks 900 302\nframes 30\n").error, "");
  EXPECT_TRUE(canvas.texture_loaded(truck));
  EXPECT_FALSE(canvas.texture_loaded(first_frame(h, "button_shop_game").texture)) << "a shop's panel in a run";
  EXPECT_GT(canvas.loaded_on_demand(), 1) << "the player's car too";
  ASSERT_EQ(h.run("goto menu_scene\nframes 700\n").error, "");
  EXPECT_FALSE(canvas.texture_loaded(truck)) << "ten seconds in the menus";
  EXPECT_EQ(canvas.unloaded_draws(), 0);
  EXPECT_FALSE(first_frame(h, "tir_truck").mask.empty()) << "collisions never wait for art";
}

}  // namespace

// The menus and the first start, drawn through their pages, draw nothing missing.
TEST(SceneryAtlases, MenusAndTheFirstStartDrawFromLoadedArt) {
  test::Harness h(test::headless_options(5), true);
  ASSERT_EQ(h.run("frames 120\nspawn menu_shop_game 0 0\nframes 40\n").error, "");
  ASSERT_EQ(h.run("goto intro_scene\nframes 200\n").error, "");
  EXPECT_GE(first_frame(h, "logo_studio").texture, 0);
  EXPECT_LT(first_frame(h, "menu_sign").texture, 0);
  ASSERT_EQ(h.run("goto menu_scene\nframes 60\n").error, "");
  EXPECT_LT(first_frame(h, "logo_studio").texture, 0);
  EXPECT_EQ(canvas_of(h).unloaded_draws(), 0);
}
