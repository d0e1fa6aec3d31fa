#include "platform/sdl_canvas.h"
#include "platform/software_canvas.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform_test::SoftwareCanvas;

engine::TextStyle style() {
  engine::TextStyle s;
  s.font = "display";
  s.size = 40;
  return s;
}

TEST(SdlCanvasText, ChangingLinesKeepTheCacheBounded) {
  SoftwareCanvas c;
  ASSERT_NE(c.renderer, nullptr) << SDL_GetError();
  std::string error;
  ASSERT_TRUE(c.canvas.fonts_ok(error)) << error;
  const std::string steady = "PAUSE  RESUME  HOME  SETTINGS  SHOP  GARAGE";
  size_t most = 0, after_first = 0;
  for (int frame = 0; frame < 600; ++frame) {
    c.canvas.begin_frame(0);
    c.canvas.text(steady, 10, 10, style());
    // A score counting up: a new line every frame.
    c.canvas.text("SCORE " + std::to_string(123456 + frame * 7), 10, 80, style());
    c.canvas.end_frame();
    if (frame == 0) after_first = c.canvas.text_cache_bytes();
    most = std::max(most, c.canvas.text_cache_bytes());
  }
  EXPECT_GT(after_first, 0u);
  EXPECT_LE(most, size_t{3} << 20);
  // Six hundred score lines would hold far more than the budget if none were let go of.
  EXPECT_LT(most, after_first * 300);
}

TEST(SdlCanvasText, LinesOfOneFrameStayEvenBeyondTheBudget) {
  SoftwareCanvas c;
  ASSERT_NE(c.renderer, nullptr) << SDL_GetError();
  engine::TextStyle big = style();
  big.size = 120;
  auto draw_page = [&] {
    c.canvas.begin_frame(0);
    for (int i = 0; i < 40; ++i) c.canvas.text("LINE OF A LONG PAGE NUMBER " + std::to_string(i), 0, i * 20.0, big);
    c.canvas.end_frame();
  };
  draw_page();
  const size_t first = c.canvas.text_cache_bytes();
  ASSERT_GT(first, size_t{2} << 20) << "the page should hold more than the budget";
  // Drawn again, every line comes from the cache: nothing made, nothing let go of.
  for (int i = 0; i < 5; ++i) draw_page();
  EXPECT_EQ(c.canvas.text_cache_bytes(), first);
}

engine::Background background(int number) {
  engine::Background b;
  b.name = std::to_string(number);
  b.file = VELQUORA_DATA_DIR "/bg_" + b.name + ".png";
  b.width = 1024;
  b.height = 720;
  return b;
}

TEST(SdlCanvasBackgrounds, PicturesOfABrowsedPageGoOnceStaleWhileTheDrawnOnesStay) {
  SoftwareCanvas c;
  ASSERT_NE(c.renderer, nullptr) << SDL_GetError();
  std::vector<engine::Background> browsed;
  for (int n = 0; n < 8; ++n) browsed.push_back(background(n));
  // A page scrolled through eight freeways, one picture a frame.
  for (const auto& b : browsed) {
    c.canvas.begin_frame(0);
    ASSERT_NE(c.canvas.background_texture(b), nullptr) << b.file;
    c.canvas.end_frame();
  }
  EXPECT_EQ(c.canvas.loaded_backgrounds(), 8u);
  // Then a run on the last one, drawn every frame for a few seconds.
  SDL_Texture* road = c.canvas.background_texture(browsed.back());
  for (int frame = 0; frame < 220; ++frame) {
    c.canvas.begin_frame(0);
    c.canvas.background(browsed.back(), 0, 0, 1, 1, 0xffffff, 1);
    c.canvas.end_frame();
  }
  EXPECT_EQ(c.canvas.loaded_backgrounds(), 4u);
  EXPECT_EQ(c.canvas.background_texture(browsed.back()), road) << "the drawn picture was made again";
}

}  // namespace
