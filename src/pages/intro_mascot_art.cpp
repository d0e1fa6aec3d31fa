/*
 * These drawing helpers keep no state of the scene: the caller passes position, frames and alpha
 * on each call. The mascot is put together from four sprites around one anchor, so changing x and
 * y moves the whole figure. Later parts go over earlier ones, in the mascot, the framed box and
 * the screen border alike.
 */
#include "pages/intro_mascot_art.h"

#include "widgets/ui_draw.h"

#include <cmath>

namespace game {

namespace {

constexpr int c_box = rgb(24, 34, 56);
constexpr int c_rim = rgb(236, 168, 36);

const engine::RequiredSprite mascot_body{"mascot_body"};
const engine::RequiredSprite mascot_eyebrows{"mascot_eyebrows"};
const engine::RequiredSprite mascot_eyes{"mascot_eyes", 2};
const engine::RequiredSprite mascot_mouth{"mascot_mouth", 4};
const engine::RequiredSprite tap_hint{"tap_hint", 2};
const engine::RequiredSprite page_border{"page_border"};
const engine::RequiredSprite page_corner{"page_corner"};

void draw_part(engine::World& w, engine::Canvas& c, const engine::RequiredSprite& part, int frame, double x, double y,
               double alpha) {
  c.sprite(part.in(w.assets()), frame, x, y, 1, 1, 0, engine::c_white, alpha);
}

}  // namespace

// Once talking, the mouth circles 2, 3, 1 and doesn't come back to 0. A value outside 0 to 2 goes
// to 1.
int next_mouth(int mouth) {
  switch (mouth) {
    case 0:
    case 1: return 2;
    case 2: return 3;
    default: return 1;
  }
}

void draw_mascot(engine::World& w, engine::Canvas& c, double x, double y, int eye, int mouth, double alpha) {
  draw_part(w, c, mascot_body, 0, x, y, alpha);
  draw_part(w, c, mascot_eyebrows, 0, x, y - 96, alpha);
  draw_part(w, c, mascot_eyes, eye, x, y - 54, alpha);
  draw_part(w, c, mascot_mouth, mouth, x, y - 2, alpha);
}

void draw_text_box(engine::World& w, engine::Canvas& c, double x1, double y1, double x2, double y2, double alpha) {
  (void)w;
  // Three filled rectangles, largest first: the outline reaches 4 past the given corners, the rim
  // starts at them and the panel lies 8 inside.
  c.rectangle(x1 - 4, y1 - 4, x2 + 4, y2 + 4, c_outline, alpha, false);
  c.rectangle(x1, y1, x2, y2, c_rim, alpha, false);
  c.rectangle(x1 + 8, y1 + 8, x2 - 8, y2 - 8, c_box, alpha * 0.94, false);
}

void draw_tap_hint(engine::World& w, engine::Canvas& c, double x, double y, int frame, double alpha) {
  draw_part(w, c, tap_hint, frame, x, y, alpha);
}

engine::TextStyle mascot_text_style(int font, double wrap_width, double alpha) {
  engine::TextStyle t;
  t.font = "text";
  t.size = font == 2 ? 30 : 36;
  t.color = engine::c_white;
  t.alpha = alpha;
  t.wrap_width = wrap_width;
  return t;
}

void draw_screen_border(engine::World& w, engine::Canvas& c, double size_h) {
  const double W = w.view_width(), H = w.view_height();
  const engine::Sprite& tile = page_border.in(w.assets());
  const engine::Sprite& corner = page_corner.in(w.assets());
  // Rounding up leaves no gap above the bottom corners: H = 720 gives 20.5, so 21 tiles, the last
  // from 672 to 704, while the corner starts at 688.
  const int tiles = static_cast<int>(std::ceil(size_h));
  for (int k = 0; k < tiles; ++k) {
    const double ty = 32 + 32.0 * k;
    for (double tx : {0.0, W - 32}) c.sprite(tile, 0, tx, ty);
  }
  for (double tx = 32; tx < W - 32; tx += 32)
    for (double ty : {0.0, H - 32}) c.sprite(tile, 0, tx, ty);
  // Corners come last because the strips can run into them when the view isn't a multiple of 32.
  for (double cx : {0.0, W - 32})
    for (double cy : {0.0, H - 32}) c.sprite(corner, 0, cx, cy);
}

}  // namespace game
