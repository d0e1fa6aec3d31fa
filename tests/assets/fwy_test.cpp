// The freeway art as the runtime sees it: the generated manifest and the background pixels.
#include "assets/generated_data.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const std::string data_dir = VELQUORA_DATA_DIR;

using assets_test::manifest;

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // straight RGBA
  const uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

Image load(const std::string& file) {
  Image img;
  SDL_Surface* raw = IMG_Load((data_dir + "/" + file).c_str());
  if (!raw) return img;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return img;
  img.w = s->w;
  img.h = s->h;
  img.px.resize(static_cast<size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, s->w * 4,
                img.px.begin() + static_cast<size_t>(y) * s->w * 4);
  SDL_FreeSurface(s);
  return img;
}

int dist(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) + std::abs(a[3] - b[3]);
}

// Every road image: the freeways' layer 0, the two floating roads (layer 2) and the own images that
// compose road and side layers for the lower video qualities.
const std::vector<std::string> roads = {"0",  "2",  "4",  "7",  "8",  "9",  "10", "11", "12",
                                        "15", "18", "22", "23", "24", "27", "28", "29", "32"};

TEST(FreewayArt, backgrounds_zero_to_thirty_two_exist_and_roads_fill_the_view) {
  const json m = manifest();
  ASSERT_TRUE(m.is_object()) << "no manifest in " << data_dir;
  for (int i = 0; i <= 32; ++i) {
    const std::string key = std::to_string(i);
    ASSERT_TRUE(m["backgrounds"].contains(key)) << "background " << key;
    EXPECT_EQ(m["backgrounds"][key]["width"].get<int>() % 256, 0) << "background " << key << " width";
  }
  for (const auto& key : roads) {
    EXPECT_EQ(m["backgrounds"][key]["width"], 1024) << key;
    EXPECT_EQ(m["backgrounds"][key]["height"], 720) << key;
  }
}

using Pixel = std::array<uint8_t, 4>;

// The lane surface just above a line, per channel the median of rows 24..34 above it, so a
// speck of grain or a snowflake does not count as the surface.
Pixel lane_surface(const Image& img, int x, int line) {
  Pixel out{};
  for (int c = 0; c < 4; ++c) {
    std::array<uint8_t, 11> v{};
    for (int k = 0; k < 11; ++k) v[k] = img.at(x, line - 24 - k)[c];
    std::nth_element(v.begin(), v.begin() + 5, v.end());
    out[c] = v[5];
  }
  return out;
}

// Scenery props and puddles with the frame counts the scenery code picks from.
struct PropArt {
  const char* key;
  int frames;
  bool spans_road;  // placed on the view's middle row and reaching from edge to edge
};
const PropArt props[] = {
    {"env_city_banner", 1, true},         {"env_race_banner", 2, true},
    {"env_banner_pictures", 8, false},    {"env_citypark_powerline", 1, true},
    {"env_city_manhole", 2, false},       {"env_city_crossroad_fg", 2, true},
    {"env_city_crossroad_bg", 1, true},   {"env_citypark_bus_stop", 1, false},
    {"env_racetrack_skid_marks", 5, false}, {"env_starstage_stuff", 5, false},
    {"env_toy_tracks", 2, true},          {"env_toy_finishline", 1, true},
    {"env_toy_sides", 1, false},          {"env_railroad_train", 2, false},
    {"env_railroad_train_wagon", 2, false}, {"env_airport_planes", 3, false},
    {"env_sky_planes", 3, false},         {"env_paper_big", 1, false},
    {"env_paper_small", 1, false},        {"env_oilpuddle", 2, false},
    {"env_waterpuddle", 2, false},
};

TEST(FreewayArt, every_prop_has_its_frames_and_road_spanning_props_cover_the_view) {
  const json m = manifest();
  ASSERT_TRUE(m.is_object());
  for (const auto& p : props) {
    ASSERT_TRUE(m["sprites"].contains(p.key)) << p.key;
    const json& s = m["sprites"][p.key];
    EXPECT_EQ(s["frames"].size(), static_cast<size_t>(p.frames)) << p.key;
    if (p.spans_road) {
      // Centred on the middle row, the sprite must reach both edges of the 720-high view.
      const double top = 360 - s["yorigin"].get<double>(), bottom = top + s["height"].get<double>();
      EXPECT_LE(top, 0) << p.key;
      EXPECT_GE(bottom, 720) << p.key;
    }
  }
  // The banner pictures sit on both banner boards, centred on the same origin.
  EXPECT_EQ(m["sprites"]["env_banner_pictures"]["xorigin"].get<double>() * 2,
            m["sprites"]["env_banner_pictures"]["width"].get<double>());
}

// The lines between lanes must sit midway between the lane centres 182, 302, 422 and 542, and the
// four lanes must look alike. A line is found per column as the run of rows around the expected
// line row that differ strongly from the lane surface just above it.
TEST(FreewayArt, road_lane_lines_sit_midway_between_lane_centres) {
  const json m = manifest();
  ASSERT_TRUE(m.is_object());
  constexpr int threshold = 90;
  for (const auto& key : roads) {
    const Image img = load(m["backgrounds"][key]["file"].get<std::string>());
    ASSERT_EQ(img.h, 720) << key;
    for (int line : {242, 362, 482}) {
      int marked = 0, centred = 0;
      for (int x = 0; x < img.w; ++x) {
        const Pixel surface = lane_surface(img, x, line);
        const uint8_t* ref = surface.data();
        if (dist(img.at(x, line), ref) < threshold) continue;
        ++marked;
        int a = line, b = line;
        while (a > line - 16 && dist(img.at(x, a - 1), ref) >= threshold) --a;
        while (b < line + 16 && dist(img.at(x, b + 1), ref) >= threshold) ++b;
        if (std::abs((a + b + 1) - 2 * line) <= 2 && b - a + 1 <= 14) ++centred;
      }
      EXPECT_GE(marked, img.w * 3 / 10) << "road " << key << " has too little line at y " << line;
      EXPECT_GE(centred, marked * 95 / 100) << "road " << key << " line off centre at y " << line;
    }
    double mean[4][4] = {};
    const int lanes[4] = {182, 302, 422, 542};
    for (int l = 0; l < 4; ++l) {
      for (int x = 0; x < img.w; ++x)
        for (int c = 0; c < 4; ++c) mean[l][c] += img.at(x, lanes[l])[c];
      for (double& c : mean[l]) c /= img.w;
      EXPECT_GT(mean[l][3], 254) << "road " << key << " not opaque on lane " << l;
    }
    for (int l = 1; l < 4; ++l) {
      double d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(mean[l][c] - mean[0][c]);
      EXPECT_LT(d, 45) << "road " << key << " lane " << l << " differs from lane 0";
    }
  }
}

// The runtime repeats every background across the view: the step from the last column back to the
// first must be no bigger than the steps between neighbouring columns inside the picture (up to
// their 98th percentile). Vertically repeated layers are checked the same way top to bottom.
double mean_step(const Image& img, int x0, int y0, int x1, int y1, bool columns) {
  double sum = 0;
  const int n = columns ? img.h : img.w;
  for (int i = 0; i < n; ++i) sum += columns ? dist(img.at(x0, i), img.at(x1, i)) : dist(img.at(i, y0), img.at(i, y1));
  return sum / n;
}

bool seam_is_smooth(const Image& img, bool columns, double& seam, double& limit) {
  const int n = columns ? img.w : img.h;
  std::vector<double> steps;
  for (int i = 0; i + 1 < n; ++i) steps.push_back(mean_step(img, i, i, i + 1, i + 1, columns));
  std::sort(steps.begin(), steps.end());
  limit = steps[steps.size() * 98 / 100] + 1;
  seam = mean_step(img, n - 1, n - 1, 0, 0, columns);
  return seam <= limit;
}

TEST(FreewayArt, every_background_tiles_without_a_seam) {
  const json m = manifest();
  ASSERT_TRUE(m.is_object());
  for (int i = 0; i <= 32; ++i) {
    const std::string key = std::to_string(i);
    if (!m["backgrounds"].contains(key)) continue;  // reported by the existence test
    const Image img = load(m["backgrounds"][key]["file"].get<std::string>());
    ASSERT_GT(img.w, 1) << key;
    double seam = 0, limit = 0;
    EXPECT_TRUE(seam_is_smooth(img, true, seam, limit)) << "background " << key << " seam " << seam << " > " << limit;
    if (key == "3" || key == "26" || key == "16") {
      EXPECT_TRUE(seam_is_smooth(img, false, seam, limit))
          << "background " << key << " vertical seam " << seam << " > " << limit;
    }
  }
}

}  // namespace
