// Particles as they are drawn: a software canvas shows what reaches the screen.
#include "engine/particles.h"
#include "platform/image_compare.h"
#include "platform/sdl_canvas.h"
#include "platform/software_canvas.h"
#include "platform/temp_folder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

constexpr int side = 200;

struct SmallCanvas : platform_test::SoftwareCanvas {
  SmallCanvas() : SoftwareCanvas(side, side) {}
};

// Pixels the particle lit in the last frame.
int lit_pixels(platform::SdlCanvas& canvas) {
  const platform_test::TempFolder folder;
  const std::string path = folder.file("lit.png");
  EXPECT_TRUE(canvas.save_png(path));
  const auto read = platform::read_png(path);
  if (!std::holds_alternative<platform::Picture>(read)) return -1;
  const auto& p = std::get<platform::Picture>(read);
  int lit = 0;
  for (size_t i = 0; i < p.rgb.size(); i += 3) lit += p.rgb[i] > 127;
  return lit;
}

// The wiggle swings the drawn size around the particle's own size, frame by frame, never
// further than the wiggle; without one the size holds.
TEST(Particles, a_size_wiggle_swings_the_drawn_size_within_its_amount) {
  struct Case {
    double wiggle;
  } cases[] = {{0}, {0.5}};
  for (const Case& c : cases) {
    SmallCanvas s;
    ASSERT_NE(s.renderer, nullptr) << SDL_GetError();
    engine::Random random(7);
    engine::Particles particles(random);
    engine::ParticleType disc;  // no sprite: a disc of radius 8 at size 1
    disc.size_min = disc.size_max = 4;
    disc.size_wiggle = c.wiggle;
    disc.life_min = disc.life_max = 1000;
    const int type = particles.type_create(disc);
    const int system = particles.system_create();
    particles.create(system, side / 2.0, side / 2.0, type, 1);
    using std::numbers::pi;
    const double smallest = pi * std::pow(8 * (4 - c.wiggle) - 1, 2), largest = pi * std::pow(8 * (4 + c.wiggle) + 1, 2);
    std::vector<int> areas;
    for (int frame = 0; frame < 16; ++frame) {
      s.canvas.begin_frame(engine::c_black);
      particles.draw_system(system, s.canvas);
      s.canvas.end_frame();
      areas.push_back(lit_pixels(s.canvas));
      particles.update();
    }
    const auto [lo, hi] = std::minmax_element(areas.begin(), areas.end());
    EXPECT_GE(*lo, smallest) << c.wiggle;
    EXPECT_LE(*hi, largest) << c.wiggle;
    if (c.wiggle == 0) {
      EXPECT_EQ(*lo, *hi);
    } else {
      // Both ways, by a good part of the amount: at 4 +- 0.5 the area swings by about half.
      EXPECT_LT(*lo, pi * 32 * 32 * 0.85);
      EXPECT_GT(*hi, pi * 32 * 32 * 1.15);
      int changes = 0;
      for (size_t i = 1; i < areas.size(); ++i) changes += areas[i] != areas[i - 1];
      EXPECT_GE(changes, 12);
    }
  }
}

}  // namespace

namespace {

// A row reaches the type field by field: every value distinct, so two crossed columns show.
TEST(Particles, a_row_makes_its_type_with_speeds_scaled) {
  engine::Assets assets;
  engine::Sprite s;
  s.name = "140";
  const engine::Sprite* sprite = &assets.add_sprite(s);
  const engine::ParticleRow row = {140, {0.1, 0.2}, 0.3, {4, 5}, 6, {7, 8}, {0.9, 0.8, 0.7}, engine::Blend::additive,
                                   {11, 12}, {13, 14}, 15, {16, 17}, true, 18, 19, 20, 21};
  const engine::ParticleType t = engine::particle_type(row, assets, 2);
  EXPECT_EQ(t.sprite, sprite);
  EXPECT_EQ(std::vector<double>({t.size_min, t.size_max, t.size_incr, t.size_wiggle}),
            std::vector<double>({0.1, 0.2, 0.3, 18}));
  EXPECT_EQ(std::vector<double>({t.orient_min, t.orient_max, t.orient_incr}), std::vector<double>({4, 5, 6}));
  EXPECT_TRUE(t.orient_relative);
  EXPECT_EQ(t.color_count, 2);
  EXPECT_EQ(std::vector<int>(t.colors, t.colors + 2), std::vector<int>({7, 8}));
  EXPECT_EQ(t.alpha_count, 3);
  EXPECT_EQ(std::vector<double>(t.alphas, t.alphas + 3), std::vector<double>({0.9, 0.8, 0.7}));
  EXPECT_TRUE(t.additive);
  EXPECT_EQ(std::vector<int>({t.life_min, t.life_max}), std::vector<int>({11, 12}));
  EXPECT_EQ(std::vector<double>({t.speed_min, t.speed_max, t.speed_incr}), std::vector<double>({26, 28, 15}));
  EXPECT_EQ(std::vector<double>({t.dir_min, t.dir_max}), std::vector<double>({16, 17}));
  EXPECT_EQ(std::vector<double>({t.gravity, t.gravity_dir, t.disc_radius}), std::vector<double>({19, 20, 21}));

  // A disc row, or a sprite the data lacks, draws without a sprite; a short ramp keeps its count.
  const engine::ParticleRow disc = {-1, {1, 1}, 0, {0, 0}, 0, {7}, {1}};
  EXPECT_EQ(engine::particle_type(disc, assets).sprite, nullptr);
  EXPECT_EQ(engine::particle_type(disc, assets).color_count, 1);
  engine::ParticleRow missing = row;
  missing.sprite = 141;
  EXPECT_EQ(engine::particle_type(missing, assets).sprite, nullptr);
}

}  // namespace
