// The software renderer's own ways of drawing: rotated and mirrored sprites as textured
// triangles, pictures stretched ahead of time. They must land where SDL's copies land.
#include "platform/sdl_canvas.h"
#include "platform/temp_folder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int view_w = 320, view_h = 240;

// Owns its surface and frees it at the end of the scope, so a software renderer drawing into one
// has to be destroyed before that.
struct Picture {
  SDL_Surface* s;
  explicit Picture(SDL_Surface* surface) : s(surface) {}
  ~Picture() {
    if (s) SDL_FreeSurface(s);
  }
  // The pitch counts bytes and may include padding at the end of a row; dividing by 4 gives
  // pixels, which holds for the 32-bit formats used here. Nothing checks the range, so x and y
  // must lie inside the surface.
  Uint32 at(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
};

// Four quarters of four colours, opaque: any turn or mirror shows.
Picture quarters(int w, int h) {
  Picture p(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
  const Uint32 colours[4] = {SDL_MapRGBA(p.s->format, 255, 0, 0, 255), SDL_MapRGBA(p.s->format, 0, 255, 0, 255),
                             SDL_MapRGBA(p.s->format, 0, 0, 255, 255), SDL_MapRGBA(p.s->format, 255, 255, 0, 255)};
  // The two comparisons form an index from 0 to 3. In a 48 by 24 picture, pixel (30, 5) gives 1 +
  // 0, green, and (30, 20) gives 1 + 2, yellow.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<Uint32*>(p.s->pixels)[y * p.s->pitch / 4 + x] = colours[(x >= w / 2) + 2 * (y >= h / 2)];
  return p;
}

// Sums the differences of the three low bytes, from 0 for equal colours to 765 for black against
// white. The top byte, alpha in ARGB8888, is left out.
int distance(Uint32 a, Uint32 b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
  return d;
}

struct Case {
  double xscale, yscale, angle;
};

class SoftwareSprite : public ::testing::TestWithParam<Case> {};

// Draws one sprite twice, through the canvas and through SDL_RenderCopyExF, then compares the two
// pictures pixel by pixel with some tolerance.
TEST_P(SoftwareSprite, lands_where_sdls_rotated_copy_lands) {
  const Case c = GetParam();
  const Picture art = quarters(48, 24);
  engine::Sprite sprite;
  sprite.name = "quarters";
  sprite.width = 48;
  sprite.height = 24;
  sprite.xorigin = 10;
  sprite.yorigin = 6;

  // The canvas's own drawing.
  Picture target(SDL_CreateRGBSurfaceWithFormat(0, view_w, view_h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.s);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  platform_test::TempFolder dir;
  {
    // The inner block ends the canvas, and with it the textures it made, before the renderer they
    // belong to is destroyed.
    platform::SdlCanvas canvas(renderer, view_w, view_h, "");
    engine::Frame f;
    f.texture = canvas.add_texture(art.s);
    sprite.frames.push_back(f);
    canvas.begin_frame(engine::c_black);
    canvas.sprite(sprite, 0, 150, 120, c.xscale, c.yscale, c.angle, engine::c_white, 1);
    canvas.end_frame();
    ASSERT_TRUE(canvas.save_png(dir.file("canvas.png")));
  }
  SDL_DestroyRenderer(renderer);
  SDL_Surface* loaded = IMG_Load(dir.file("canvas.png").c_str());
  ASSERT_NE(loaded, nullptr);
  // Both pictures must have the same pixel layout, since distance() compares raw byte positions
  // and a loaded PNG may come in another format.
  Picture drawn(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_FreeSurface(loaded);

  // SDL's rotated copy of the same sprite, as the other renderers draw it.
  Picture expected(SDL_CreateRGBSurfaceWithFormat(0, view_w, view_h, 32, SDL_PIXELFORMAT_ARGB8888));
  // Opaque black matches the canvas's begin_frame colour, so untouched background compares as
  // equal.
  SDL_FillRect(expected.s, nullptr, SDL_MapRGBA(expected.s->format, 0, 0, 0, 255));
  SDL_Renderer* reference = SDL_CreateSoftwareRenderer(expected.s);
  SDL_Texture* t = SDL_CreateTextureFromSurface(reference, art.s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  const double ax = std::abs(c.xscale), ay = std::abs(c.yscale);
  // SDL mirrors the picture inside its rectangle, so a mirrored origin is measured from the
  // opposite edge. For xscale -1.5, ox is 38 and the left edge is 150 - 38 * 1.5 = 93, which keeps
  // the origin at x 150.
  const double ox = c.xscale < 0 ? 48 - 10 : 10, oy = c.yscale < 0 ? 24 - 6 : 6;
  const SDL_FRect dst{static_cast<float>(150 - ox * ax), static_cast<float>(120 - oy * ay), static_cast<float>(48 * ax),
                      static_cast<float>(24 * ay)};
  const SDL_FPoint centre{static_cast<float>(ox * ax), static_cast<float>(oy * ay)};
  const int flip = (c.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  // SDL turns clockwise for positive degrees, the sprite's angle runs the other way, hence the
  // minus sign. The turn is about the scaled origin, not the middle of the rectangle.
  SDL_RenderCopyExF(reference, t, nullptr, &dst, -c.angle, &centre, static_cast<SDL_RendererFlip>(flip));
  SDL_RenderPresent(reference);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(reference);

  // Each drawn pixel has its colour in SDL's copy within a pixel of it: SDL rounds the place
  // of a rotated copy to whole pixels, the triangles do not.
  long long covered = 0, differing = 0;
  // The outermost rows and columns are skipped so that the 3 by 3 search below stays inside the
  // picture.
  for (int y = 1; y + 1 < view_h; ++y)
    for (int x = 1; x + 1 < view_w; ++x) {
      const Uint32 d = drawn.at(x, y);
      // A pixel counts as covered when either picture painted it, so a sprite missing from one of
      // them still shows up in the totals.
      if ((d & 0xffffff) != 0 || (expected.at(x, y) & 0xffffff) != 0) ++covered;
      int nearest = 3 * 255;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) nearest = std::min(nearest, distance(expected.at(x + dx, y + dy), d));
      // Up to 96 of the possible 765 passes, which leaves room for blended edges; two different
      // quarter colours are at least 255 apart.
      if (nearest > 96) ++differing;
    }
  const double area = 48 * ax * 24 * ay;
  // Both limits scale with the sprite's drawn area. At scale 1 that is 1152 pixels, so at least
  // 1037 must be covered and at most 92 may differ; at 2.5 it is 7200, with limits of 6481 and
  // 575.
  EXPECT_GT(covered, area * 0.9);
  EXPECT_LT(differing, area * 0.08) << differing << " of " << covered << " pixels differ";
}

// A plain turn, a mirror with a negative turn, a mirror without a turn, an enlargement, and both
// mirrors with unequal scales.
INSTANTIATE_TEST_SUITE_P(SdlCanvas, SoftwareSprite,
                         ::testing::Values(Case{1, 1, 30}, Case{-1, 1, -75}, Case{1, -1, 0}, Case{2.5, 2.5, 45},
                                           Case{-1.5, -0.75, 160}));

}  // namespace
