// The pause picture: the last frame copied into a surface a fifth of its size, then drawn back
// five times larger. Both steps must filter, or the road comes back as hard dots and blocks.
#include "platform/image_compare.h"
#include "platform/sdl_canvas.h"
#include "platform/software_canvas.h"
#include "temp_folder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The red channel of one row of the last finished frame.
struct SoftwareCanvas : platform_test::SoftwareCanvas {
  std::vector<int> row(int y) {
    platform_test::TempFolder dir;
    const std::string path = dir.file("frame.png");
    EXPECT_TRUE(canvas.save_png(path));
    const auto read = platform::read_png(path);
    std::vector<int> out;
    if (!std::holds_alternative<platform::Picture>(read)) return out;
    const auto& p = std::get<platform::Picture>(read);
    for (int x = 0; x < p.width; ++x) out.push_back(p.rgb[(static_cast<size_t>(y) * p.width + x) * 3]);
    return out;
  }
};

// One white column in every five: a reduction that picks one pixel of each five keeps only
// black or only white; one that averages them gives about a fifth of white everywhere, give or
// take the ripple of a ratio that is not a power of two.
TEST(SdlCanvasScaling, the_reduced_copy_of_the_last_frame_averages_fine_detail) {
  SoftwareCanvas c;
  ASSERT_NE(c.renderer, nullptr) << SDL_GetError();
  c.canvas.begin_frame(0);
  for (int x = 0; x < 1280; x += 5) c.canvas.rectangle(x, 0, x + 1, 720, engine::c_white, 1, false);
  c.canvas.end_frame();
  const int small = c.canvas.surface_create(256, 144);
  c.canvas.copy_last_frame(small);
  c.canvas.begin_frame(0);
  c.canvas.surface_draw(small, 0, 0, 5, 5, engine::c_white, 1);
  c.canvas.end_frame();
  const std::vector<int> row = c.row(360);
  ASSERT_EQ(row.size(), 1280u);
  const auto [lo, hi] = std::minmax_element(row.begin() + 20, row.end() - 20);
  double mean = 0;
  for (int v : row) mean += v;
  mean /= static_cast<double>(row.size());
  EXPECT_GT(*lo, 0) << "mean " << mean;
  EXPECT_LT(*hi, 100) << "mean " << mean;
  EXPECT_NEAR(mean, 255 / 5.0, 15);
}

// A single white pixel column of the small surface, drawn five times larger, fades in and out
// over the neighbouring columns instead of standing as a hard five-pixel bar.
TEST(SdlCanvasScaling, a_surface_drawn_larger_is_interpolated) {
  SoftwareCanvas c;
  ASSERT_NE(c.renderer, nullptr) << SDL_GetError();
  const int small = c.canvas.surface_create(256, 144);
  c.canvas.begin_frame(0);
  c.canvas.surface_target(small);
  c.canvas.surface_clear(engine::c_black, 1);
  c.canvas.rectangle(128, 0, 129, 144, engine::c_white, 1, false);
  c.canvas.surface_target(-1);
  c.canvas.surface_draw(small, 0, 0, 5, 5, engine::c_white, 1);
  c.canvas.end_frame();
  const std::vector<int> row = c.row(360);
  ASSERT_EQ(row.size(), 1280u);
  std::set<int> levels(row.begin() + 630, row.begin() + 660);
  EXPECT_GE(levels.size(), 5u);
  EXPECT_GT(*levels.rbegin(), 200);
}

}  // namespace
