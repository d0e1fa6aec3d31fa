// The vehicle and run-effect art the game code relies on: keys, frame counts and sizes.
#include "assets/generated_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using nlohmann::json;

using assets_test::manifest;

// Returns a pointer into the manifest's own tree, or null when the key is missing, so callers
// assert on it before dereferencing. The contains check is needed because operator[] on a const
// json has no defined result for an absent key.
const json* sprite(const std::string& key) {
  const json& s = manifest()["sprites"];
  return s.contains(key) ? &s[key] : nullptr;
}

// The cars are keyed by plain numbers, "7" to "49" without gaps, and the first missing one ends
// the test. Width and height may vary within the bounds, both ends included.
TEST(VehicleArt, every_catalogue_car_has_five_centred_frames_at_lane_scale) {
  for (int n = 7; n <= 49; ++n) {
    const json* s = sprite(std::to_string(n));
    ASSERT_NE(s, nullptr) << n;
    EXPECT_EQ((*s)["frames"].size(), 5u) << n;
    const int w = (*s)["width"], h = (*s)["height"];
    EXPECT_GE(w, 180) << n;
    EXPECT_LE(w, 260) << n;
    EXPECT_GE(h, 90) << n;
    EXPECT_LE(h, 105) << n;
    EXPECT_GT(w, h) << n;  // facing along x
    // Dividing by 2.0 keeps the half pixel: a car 197 wide needs an x origin of 98.5, not 98.
    EXPECT_DOUBLE_EQ((*s)["xorigin"].get<double>(), w / 2.0) << n;
    EXPECT_DOUBLE_EQ((*s)["yorigin"].get<double>(), h / 2.0) << n;
  }
}

// The frame count is always compared; only the two sizes can be left open.
struct Expect {
  const char* key;
  int frames;
  int width;   // 0: any
  int height;  // 0: any
};

TEST(VehicleArt, special_vehicles_and_effects_have_their_frames_and_sizes) {
  const Expect table[] = {
      {"bus", 5, 320, 0},           {"limo", 5, 320, 0},          {"tir_truck", 6, 512, 0},
      {"trailer", 3, 236, 108},     {"service_cars", 6, 0, 0},    {"service_trucks", 13, 240, 110},
      {"service_light", 3, 0, 0},   {"143", 1, 0, 0},             {"player_bus", 5, 0, 0},
      {"player_truck", 6, 0, 0},    {"138", 1, 0, 0},             {"139", 1, 0, 0},
      {"140", 1, 0, 0},             {"141", 1, 0, 0},             {"144", 1, 0, 0},
      {"skid", 1, 0, 0},            {"crosshair", 1, 0, 0},       {"ring", 1, 0, 0},
      {"slowdown_overlay", 1, 0, 0}, {"drunk_overlay", 1, 0, 0},  {"jet", 1, 384, 0},
      {"jet_shadow", 1, 384, 0},    {"rocket", 2, 0, 0},          {"steel_ball", 1, 0, 0},
      {"repair_symbol", 11, 0, 0},  {"pickup_shadow", 1, 0, 0},   {"pwrup_slot", 2, 0, 0},
      {"pwrup_icons", 29, 0, 0},
  };
  for (const Expect& e : table) {
    const json* s = sprite(e.key);
    ASSERT_NE(s, nullptr) << e.key;
    EXPECT_EQ((*s)["frames"].size(), static_cast<size_t>(e.frames)) << e.key;
    // Zero skips the comparison, so bus is held to 5 frames and a width of 320 at any height,
    // whereas trailer must be exactly 236 x 108.
    if (e.width) {
      EXPECT_EQ((*s)["width"], e.width) << e.key;
    }
    if (e.height) {
      EXPECT_EQ((*s)["height"], e.height) << e.key;
    }
  }
}

// Service cars are compared with sprite "10" and then with fixed numbers, so together the checks
// pin both sprites to 196 x 100. Resizing either one alone fails here.
TEST(VehicleArt, service_cars_match_the_car_whose_shadow_and_lights_they_borrow) {
  const json* cars = sprite("service_cars");
  const json* base = sprite("10");
  ASSERT_NE(cars, nullptr);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ((*cars)["width"], (*base)["width"]);
  EXPECT_EQ((*cars)["height"], (*base)["height"]);
  EXPECT_EQ((*cars)["width"], 196);  // half extents 98 x 50
  EXPECT_EQ((*cars)["height"], 100);
}

// The skid's x origin must equal its full width, which puts the anchor on the right edge: a mark
// 64 wide needs 64. Its y origin is not checked. The two overlays must anchor at 0, 0 instead.
TEST(VehicleArt, skid_mark_and_overlays_anchor_where_they_are_stretched_from) {
  const json* skid = sprite("skid");
  ASSERT_NE(skid, nullptr);
  EXPECT_DOUBLE_EQ((*skid)["xorigin"].get<double>(), (*skid)["width"].get<double>());
  for (const char* key : {"slowdown_overlay", "drunk_overlay"}) {
    const json* s = sprite(key);
    ASSERT_NE(s, nullptr) << key;
    EXPECT_DOUBLE_EQ((*s)["xorigin"].get<double>(), 0) << key;
    EXPECT_DOUBLE_EQ((*s)["yorigin"].get<double>(), 0) << key;
  }
}

}  // namespace
