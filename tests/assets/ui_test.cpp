// The interface art as the runtime sees it: keys, frame counts, sizes and origins in the
// manifest, frames that actually show something, and sets whose frames must tell apart.
#include "assets/generated_data.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Taken from a compile-time macro. The atlas names and font paths in the manifest are relative to
// this folder and are joined to it before a file is opened.
const std::string data_dir = VELQUORA_DATA_DIR;

using assets_test::manifest;

// One row of exact expectations. The origin is listed apart from the size because it is not always
// the middle: hud_box is 240 x 88 with origin 120, 44, but hud_unit has x origin 0 and medals, 96
// high, has y origin 56.
struct Promise {
  const char* key;
  int frames, width, height;
  double xorigin, yorigin;
};

// Sizes the game's layout depends on; the rest of the catalogue is checked for presence.
const std::vector<Promise> promised = {
    {"hud_post", 1, 24, 32, 12, 16},          {"hud_box", 2, 240, 88, 120, 44},
    {"hud_label_points", 3, 160, 24, 80, 12}, {"hud_label_time", 3, 160, 24, 80, 12},
    {"hud_label_speed", 3, 200, 24, 100, 12}, {"hud_speedometer", 1, 124, 20, 62, 10},
    {"hud_speed_marker", 1, 16, 30, 8, 15},   {"hud_unit", 2, 52, 20, 0, 10},
    {"hud_health", 3, 112, 44, 56, 22},       {"button_pause", 3, 96, 96, 48, 48},
    {"button", 4, 464, 96, 232, 48},          {"button_mini", 2, 104, 104, 52, 52},
    {"button_med", 2, 208, 80, 104, 40},      {"arrow", 1, 88, 88, 44, 44},
    {"icons_small", 17, 72, 72, 36, 36},      {"icons_stat", 8, 56, 56, 28, 28},
    {"page_border", 1, 32, 32, 0, 0},         {"page_corner", 1, 32, 32, 0, 0},
    {"msgbox_bg", 1, 32, 32, 0, 0},           {"msgbox_overlay", 1, 32, 32, 0, 0},
    {"msgbox_edge", 1, 32, 32, 0, 0},         {"msgbox_corner", 1, 32, 32, 0, 0},
    {"plate", 3, 226, 96, 113, 48},           {"level_bar", 1, 261, 28, 0, 14},
    {"unlock_goods", 3, 360, 72, 180, 36},    {"save_life", 1, 300, 150, 150, 75},
    {"button_shop_game", 9, 256, 200, 128, 100}, {"button_social", 8, 120, 120, 60, 60},
    {"challenge_icons", 40, 96, 96, 48, 48},  {"medals", 10, 96, 96, 48, 56},
    {"rank_icons", 15, 128, 128, 64, 64},     {"rank_shield", 1, 192, 216, 96, 96},
    {"menu_sign", 3, 404, 493, 202, 221},     {"mascot_body", 1, 300, 380, 150, 170},
    {"mascot_eyebrows", 1, 150, 30, 75, 15},  {"mascot_eyes", 2, 150, 60, 75, 30},
    {"mascot_mouth", 4, 100, 50, 50, 25},     {"tap_hint", 2, 112, 112, 56, 56},
};

// No size or frame count is pinned for these, yet each must exist and every one of its frames must
// pass the visibility test below.
const std::vector<const char*> also_present = {
    "page_panel", "page_panel_overlay", "page_title_bar", "page_separator", "msg_button",
    "selector_bar", "topbar", "button_topbar", "token_box", "details_box_car",
    "details_box_items", "box_medium", "tokens_box", "stats_panel", "challenge_popup_shadow",
    "card_cap", "card_body", "badge_new", "lock_icon", "swatch_frame", "preview_frame",
    "pwrup_tab", "info_box", "shadow_strip", "switch_panel", "logo_velquora", "logo_studio",
    "logo_studio_large", "logo_studio_small"};

// Sets whose every frame means something different, so no two frames may be the same picture.
const std::vector<const char*> distinct_frames = {
    "hud_label_points", "hud_label_time", "hud_label_speed", "hud_unit", "hud_health",
    "button_pause", "icons_small", "icons_stat", "plate", "challenge_icons", "medals",
    "rank_icons", "menu_sign", "mascot_eyes", "mascot_mouth"};

// Loads the manifest and decodes the atlases once for the whole suite, since the tests only read
// them. Each test begins by asserting that the manifest parsed, because the suite setup returns
// quietly when it did not.
class UiArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    m = manifest();
    // A discarded value is what a failed parse without exceptions yields. Leaving here keeps the
    // atlas list empty and lets each test report the failure itself.
    if (m.is_discarded()) return;
    for (const auto& name : m["atlases"]) {
      SDL_Surface* raw = IMG_Load((data_dir + "/" + name.get<std::string>()).c_str());
      // RGBA32 fixes the layout at four bytes a pixel in the order R, G, B, A, whatever the image
      // file held. The offsets in frame_pixels and the alpha scan depend on it.
      SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (raw) SDL_FreeSurface(raw);
      // A failed load still adds its null entry, so that positions in this list keep matching the
      // atlas numbers stored in the frames.
      atlases.push_back(s);
    }
  }
  static void TearDownTestSuite() {
    for (auto* s : atlases)
      if (s) SDL_FreeSurface(s);
    // Dropping the freed pointers matters if the suite is set up again in the same process: new
    // surfaces would otherwise be appended behind stale ones and the atlas numbers would point at
    // freed memory.
    atlases.clear();
  }

  // The frame's pixels, RGBA, row by row; empty when its atlas could not be read.
  static std::vector<uint8_t> frame_pixels(const json& sprite, size_t f) {
    const json& fr = sprite["frames"][f];
    const int a = fr["atlas"], x0 = fr["x"], y0 = fr["y"];
    // The size belongs to the sprite, not the frame, so all frames of a sprite share it.
    const int w = sprite["width"], h = sprite["height"];
    std::vector<uint8_t> out;
    if (a < 0 || a >= static_cast<int>(atlases.size()) || !atlases[a]) return out;
    const SDL_Surface* s = atlases[a];
    // A frame may end exactly on the atlas edge: x 192 with width 64 fits an atlas 256 wide, while
    // x 193 gives an empty result.
    if (x0 + w > s->w || y0 + h > s->h) return out;
    for (int y = 0; y < h; ++y) {
      // Rows are copied one at a time because pitch, the byte length of a surface row, may include
      // padding beyond the pixels. A frame at x 10 starts 40 bytes into its row.
      const auto* row = static_cast<const uint8_t*>(s->pixels) + (y0 + y) * s->pitch + x0 * 4;
      out.insert(out.end(), row, row + w * 4);
    }
    return out;
  }

  static inline json m;
  // Owned by the suite: filled in SetUpTestSuite, freed in TearDownTestSuite, in manifest order
  // and with null for an atlas that failed to load.
  static inline std::vector<SDL_Surface*> atlases;
};

TEST_F(UiArt, PromisedSpritesHaveTheirFramesSizesAndOrigins) {
  ASSERT_FALSE(m.is_discarded());
  for (const auto& p : promised) {
    SCOPED_TRACE(p.key);
    // Checked before indexing because m is not const: operator[] on a missing key would insert a
    // null entry into the manifest the other tests share. A missing sprite ends the test here,
    // while a wrong size or origin lets the loop go on.
    ASSERT_TRUE(m["sprites"].contains(p.key));
    const json& s = m["sprites"][p.key];
    EXPECT_EQ(s["frames"].size(), static_cast<size_t>(p.frames));
    EXPECT_EQ(s["width"], p.width);
    EXPECT_EQ(s["height"], p.height);
    EXPECT_DOUBLE_EQ(s["xorigin"].get<double>(), p.xorigin);
    EXPECT_DOUBLE_EQ(s["yorigin"].get<double>(), p.yorigin);
  }
  for (const char* key : also_present) EXPECT_TRUE(m["sprites"].contains(key)) << key;
}

TEST_F(UiArt, EveryFrameShowsSomething) {
  ASSERT_FALSE(m.is_discarded());
  std::vector<std::string> keys;
  for (const auto& p : promised) keys.push_back(p.key);
  keys.insert(keys.end(), also_present.begin(), also_present.end());
  for (const auto& key : keys) {
    if (!m["sprites"].contains(key)) continue;  // reported by the test above
    const json& s = m["sprites"][key];
    for (size_t f = 0; f < s["frames"].size(); ++f) {
      const auto px = frame_pixels(s, f);
      ASSERT_FALSE(px.empty()) << key << " frame " << f << " lies outside its atlas";
      size_t visible = 0;
      // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. Values of
      // 8 or less out of 255 count as invisible, so a frame of nothing but faint haze fails; a
      // single pixel above that is enough to pass.
      for (size_t i = 3; i < px.size(); i += 4) visible += px[i] > 8;
      EXPECT_GT(visible, 0u) << key << " frame " << f << " is empty";
    }
  }
}

TEST_F(UiArt, FramesOfASetDiffer) {
  ASSERT_FALSE(m.is_discarded());
  for (const char* key : distinct_frames) {
    ASSERT_TRUE(m["sprites"].contains(key)) << key;
    const json& s = m["sprites"][key];
    std::vector<std::vector<uint8_t>> seen;
    for (size_t f = 0; f < s["frames"].size(); ++f) {
      seen.push_back(frame_pixels(s, f));
      // Each frame is compared with all earlier ones, so every pair is met once: the 40
      // challenge_icons make 780 comparisons. Frames that cannot be read come back empty and
      // therefore count as repeats of each other.
      for (size_t g = 0; g < f; ++g)
        EXPECT_FALSE(seen[g] == seen[f]) << key << " frame " << f << " repeats frame " << g;
    }
  }
}

TEST_F(UiArt, FontsAreShipped) {
  ASSERT_FALSE(m.is_discarded());
  for (const char* face : {"display", "text"}) {
    ASSERT_TRUE(m["fonts"].contains(face)) << face;
    const auto path = std::filesystem::path(data_dir) / m["fonts"][face].get<std::string>();
    // Must come before the size check, since this form of file_size throws for a missing file. The
    // size floor then catches an empty or badly truncated font.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
  }
}

}  // namespace
