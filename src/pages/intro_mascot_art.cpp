#include "pages/intro_mascot_art.h"

#include "widgets/ui_draw.h"

#include <cmath>

namespace game {

namespace {

constexpr int c_body = rgb(214, 224, 236);
constexpr int c_screen = rgb(32, 46, 72);
constexpr int c_glow = rgb(127, 211, 255);
constexpr int c_box = rgb(24, 34, 56);
constexpr int c_rim = rgb(236, 168, 36);

void sprite_or(engine::World& w, engine::Canvas& c, const char* name, int frame, double x, double y, double alpha,
               auto&& fallback) {
  if (const auto* s = w.assets().sprite(name); s && frame < s->frame_count()) c.sprite(*s, frame, x, y, 1, 1, 0, engine::c_white, alpha);
  else fallback();
}

}  // namespace

int next_mouth(int mouth) {
  switch (mouth) {
    case 0:
    case 1: return 2;
    case 2: return 3;
    default: return 1;
  }
}

void draw_mascot(engine::World& w, engine::Canvas& c, double x, double y, int eye, int mouth, double alpha) {
  sprite_or(w, c, "mascot_body", 0, x, y, alpha, [&] {
    c.rectangle(x - 40, y + 90, x + 40, y + 200, c_outline, alpha, false);
    c.rectangle(x - 34, y + 96, x + 34, y + 200, c_body, alpha, false);
    c.circle(x, y - 40, 128, c_outline, alpha, false);
    c.circle(x, y - 40, 124, c_body, alpha, false);
    c.rectangle(x - 88, y - 114, x + 88, y + 22, c_screen, alpha, false);
    c.line(x, y - 168, x, y - 200, 6, c_outline, alpha);
    c.circle(x, y - 204, 12, c_rim, alpha, false);
  });
  sprite_or(w, c, "mascot_eyebrows", 0, x, y - 96, alpha, [&] {
    c.line(x - 60, y - 96, x - 20, y - 102, 8, c_glow, alpha);
    c.line(x + 20, y - 102, x + 60, y - 96, 8, c_glow, alpha);
  });
  sprite_or(w, c, "mascot_eyes", eye, x, y - 54, alpha, [&] {
    for (double s : {-1.0, 1.0}) {
      if (eye == 0) c.rectangle(x + s * 40 - 14, y - 76, x + s * 40 + 14, y - 32, c_glow, alpha, false);
      else c.rectangle(x + s * 40 - 16, y - 58, x + s * 40 + 16, y - 50, c_glow, alpha, false);
    }
  });
  sprite_or(w, c, "mascot_mouth", mouth, x, y - 2, alpha, [&] {
    const double open = mouth == 0 ? 4 : 6.0 * mouth;
    c.rectangle(x - 26, y - 2 - open, x + 26, y - 2 + open, c_glow, alpha, false);
  });
}

void draw_text_box(engine::World& w, engine::Canvas& c, double x1, double y1, double x2, double y2, double alpha) {
  (void)w;
  c.rectangle(x1 - 4, y1 - 4, x2 + 4, y2 + 4, c_outline, alpha, false);
  c.rectangle(x1, y1, x2, y2, c_rim, alpha, false);
  c.rectangle(x1 + 8, y1 + 8, x2 - 8, y2 - 8, c_box, alpha * 0.94, false);
}

void draw_tap_hint(engine::World& w, engine::Canvas& c, double x, double y, int frame, double alpha) {
  sprite_or(w, c, "tap_hint", frame, x, y, alpha, [&] {
    if (frame == 1) c.circle(x, y - 20, 34, engine::c_white, alpha * 0.5, true);
    c.circle(x, y - 20 + frame * 6, 14, engine::c_white, alpha, false);
    c.rectangle(x - 12, y - 20 + frame * 6, x + 12, y + 40, engine::c_white, alpha, false);
  });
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
  const auto* tile = w.assets().sprite("page_border");
  const auto* corner = w.assets().sprite("page_corner");
  const int tiles = static_cast<int>(std::ceil(size_h));
  for (int k = 0; k < tiles; ++k) {
    const double ty = 32 + 32.0 * k;
    for (double tx : {0.0, W - 32}) {
      if (tile) c.sprite(*tile, 0, tx, ty);
      else c.rectangle(tx, ty, tx + 32, ty + 32, k % 2 ? c_rim : c_outline, 1, false);
    }
  }
  for (double tx = 32; tx < W - 32; tx += 32)
    for (double ty : {0.0, H - 32}) {
      if (tile) c.sprite(*tile, 0, tx, ty);
      else c.rectangle(tx, ty, tx + 32, ty + 32, static_cast<int>(tx / 32) % 2 ? c_rim : c_outline, 1, false);
    }
  for (double cx : {0.0, W - 32})
    for (double cy : {0.0, H - 32}) {
      if (corner) c.sprite(*corner, 0, cx, cy);
      else c.rectangle(cx, cy, cx + 32, cy + 32, c_outline, 1, false);
    }
}

}  // namespace game
