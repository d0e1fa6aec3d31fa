// Shared drawing kit of the interface art: palette, rounded shapes, outlines, glossy plates,
// text set in the display face and the small pictograms that several sheets reuse.
#pragma once

#include "art_kit.h"
#include "registry.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace ui {

// Colours, ink, rounded rectangles, circles and the seeded generator.
using namespace art;

inline Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

// The interface's own palette.
constexpr Rgb white = hex(0xffffff);
constexpr Rgb sign_blue = hex(0x2f7fd8);
constexpr Rgb sign_green = hex(0x35b04a);
constexpr Rgb panel_blue = hex(0x1d4f8c);
constexpr Rgb gold = hex(0xf5c12e);
constexpr Rgb red = hex(0xe2413b);
constexpr Rgb orange = hex(0xf08a24);
constexpr Rgb grey = hex(0x8a93a3);
constexpr Rgb wood = hex(0x9a6a3c);


// Fills the current path with a top-to-bottom gradient and keeps the path.
inline void fill_v(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double a = 1.0) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

inline void fill_h(cairo_t* cr, double x0, double x1, Rgb left, Rgb right, double a = 1.0) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, a);
  cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

inline void fill(cairo_t* cr, Rgb c, double a = 1.0) {
  set(cr, c, a);
  cairo_fill_preserve(cr);
}

// Strokes the current path with the dark outline and clears it.
inline void outline(cairo_t* cr, double w = 3.0, Rgb c = ink) {
  set(cr, c);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A raised, glossy rounded plate: body gradient, top highlight, darker bottom lip, outline.
inline void plate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base,
                  bool pressed = false) {
  const Rgb top = pressed ? darker(base, 0.15) : lighter(base, 0.25);
  const Rgb bottom = pressed ? darker(base, 0.05) : darker(base, 0.2);
  // lip under the body, the plate's thickness
  rounded_rect(cr, x, y + 4, w, h - 4, r);
  fill(cr, darker(base, 0.45));
  cairo_new_path(cr);
  const double lift = pressed ? 2 : 0;
  rounded_rect(cr, x, y + lift, w, h - 6, r);
  fill_v(cr, y, y + h - 6, top, bottom);
  cairo_new_path(cr);
  if (!pressed) {
    rounded_rect(cr, x + 6, y + 4, w - 12, (h - 6) * 0.42, std::max(2.0, r - 4));
    set(cr, white, 0.22);
    cairo_fill(cr);
  }
  rounded_rect(cr, x, y + lift, w, h - 6 + (pressed ? 4 - lift : 4), r);
  outline(cr, 3);
}

inline void display_font(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}

// Text in the display face, centred on (cx, cy) by its ink box, shrunk to fit max_w, with a
// dark outline so it reads on any background.
inline void label(cairo_t* cr, const std::string& s, double cx, double cy, double size,
                  double max_w, Rgb colour = white, double stroke = 3.0) {
  display_font(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  if (e.width > max_w && e.width > 0) {
    size *= max_w / e.width;
    display_font(cr, size);
    cairo_text_extents(cr, s.c_str(), &e);
  }
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, s.c_str());
  if (stroke > 0) {
    set(cr, ink);
    cairo_set_line_width(cr, stroke * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  set(cr, colour);
  cairo_fill(cr);
}

// A soft shadow blob: stacked translucent rounded rectangles, cheap and deterministic.
inline void soft_shadow(cairo_t* cr, double x, double y, double w, double h, double r,
                        double spread, double alpha) {
  const int steps = 8;
  for (int i = 0; i < steps; ++i) {
    const double g = spread * (1.0 - double(i) / steps);
    rounded_rect(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
    cairo_fill(cr);
  }
}

// A five-pointed star of outer radius r.
inline void star_path(cairo_t* cr, double cx, double cy, double r, double inner = 0.45, int n = 5) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * n; ++i) {
    const double a = -pi / 2 + i * pi / n;
    const double rr = (i % 2) ? r * inner : r;
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// The game's token: a gold coin with a "V" struck in it.
inline void token_coin(cairo_t* cr, double cx, double cy, double r) {
  circle(cr, cx, cy, r);
  fill_v(cr, cy - r, cy + r, hex(0xffe27a), hex(0xe0a21c));
  outline(cr, std::max(1.5, r * 0.12));
  circle(cr, cx, cy, r * 0.72);
  set(cr, hex(0xc98a12), 0.8);
  cairo_set_line_width(cr, std::max(1.0, r * 0.08));
  cairo_stroke(cr);
  cairo_move_to(cr, cx - r * 0.36, cy - r * 0.34);
  cairo_line_to(cr, cx, cy + r * 0.38);
  cairo_line_to(cr, cx + r * 0.36, cy - r * 0.34);
  set(cr, hex(0x9a6408));
  cairo_set_line_width(cr, std::max(1.5, r * 0.16));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A small top-down car facing right, for icons; half length l, half width w.
inline void tiny_car(cairo_t* cr, double cx, double cy, double l, double w, Rgb body) {
  rounded_rect(cr, cx - l, cy - w, 2 * l, 2 * w, w * 0.7);
  fill_v(cr, cy - w, cy + w, lighter(body, 0.3), darker(body, 0.1));
  outline(cr, std::max(1.5, w * 0.18));
  rounded_rect(cr, cx - l * 0.35, cy - w * 0.7, l * 0.9, w * 1.4, w * 0.4);
  fill(cr, hex(0x9fd8ff));
  outline(cr, std::max(1.0, w * 0.12));
}

// Sprite registration shorthand.
inline void add(std::string name, int w, int h, double ox, double oy, int frames,
                std::function<void(cairo_t*, int)> draw) {
  assetgen::sprites().push_back({std::move(name), w, h, ox, oy, frames, std::move(draw)});
}

// Every pictogram of the small-icon sheet, drawn centred at (cx, cy) within a box of size s.
void small_icon(cairo_t* cr, int index, double cx, double cy, double s);
constexpr int small_icon_count = 17;

}  // namespace ui
