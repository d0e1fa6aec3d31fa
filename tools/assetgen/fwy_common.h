// Shared drawing kit for the freeway backgrounds, scenery props and puddles.
// Everything that repeats along a road is drawn through `wrap`, so an image tiles without a seam.
#pragma once

#include "art_kit.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace fwy {

constexpr int road_w = 1024;  // every road tiles with this period; dash and joint periods divide it
constexpr int view_h = 720;
constexpr double lane_y[4] = {182, 302, 422, 542};
constexpr double mark_y[3] = {242, 362, 482};  // midway between neighbouring lanes
constexpr double band_top = 116, band_bottom = 600;

// Colours, ink, rounded rectangles, circles and the seeded generator.
using namespace art;

// Draws f at x offsets -w, 0, +w so shapes crossing the left or right edge come back on the other.
template <class F>
void wrap(cairo_t* cr, double w, F f) {
  for (double dx : {-w, 0.0, w}) {
    cairo_save(cr);
    cairo_translate(cr, dx, 0);
    f();
    cairo_restore(cr);
  }
}

inline void rect(cairo_t* cr, Rgb c, double x, double y, double w, double h, double a = 1) {
  set(cr, c, a);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// Fills the current path and strokes it with the shared dark outline.
inline void fill_ink(cairo_t* cr, Rgb c, double line = 2.5, double a = 1) {
  set(cr, c, a);
  cairo_fill_preserve(cr);
  set(cr, ink);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

inline void stroke(cairo_t* cr, Rgb c, double line, double a = 1) {
  set(cr, c, a);
  cairo_set_line_width(cr, line);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

inline void hline(cairo_t* cr, Rgb c, double x0, double x1, double y, double line, double a = 1) {
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  set(cr, c, a);
  cairo_set_line_width(cr, line);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
}

// Soft round shadow: a radial fade, no outline.
inline void soft_shadow(cairo_t* cr, double x, double y, double rx, double ry, double a = 0.35) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.07, 0.08, 0.12, a);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 0.07, 0.08, 0.12, a * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.07, 0.08, 0.12, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Vertical gradient over a rectangle.
inline void vgrad(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom, double a0 = 1,
                  double a1 = 1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, a0);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, a1);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// How a road paints its lane lines: dashes between lanes, solid lines just inside the band.
struct Marks {
  Rgb dash = hex(0xf4f4ee);
  Rgb edge = hex(0xf4f4ee);
  double dash_len = 72, period = 128, thickness = 8, edge_thickness = 6, edge_inset = 10;
  double phase = 24;  // keeps every dash end away from the tiling seam
  double alpha = 1;
  bool edges = true;
};

// Dashes of `thickness` centred exactly on the lines between lanes (242, 362, 482).
inline void lane_marks(cairo_t* cr, const Marks& m, double width = road_w) {
  set(cr, m.dash, m.alpha);
  for (double y : mark_y)
    for (double x = m.phase; x < width; x += m.period) cairo_rectangle(cr, x, y - m.thickness / 2, m.dash_len, m.thickness);
  cairo_fill(cr);
  if (!m.edges) return;
  set(cr, m.edge, m.alpha);
  cairo_rectangle(cr, 0, band_top + m.edge_inset - m.edge_thickness / 2, width, m.edge_thickness);
  cairo_rectangle(cr, 0, band_bottom - m.edge_inset - m.edge_thickness / 2, width, m.edge_thickness);
  cairo_fill(cr);
}

// Sparse grain on a surface; wrapped, so the speckles tile too.
inline void speckle(cairo_t* cr, uint32_t seed, double y0, double y1, int count, Rgb c, double a, double r0 = 1,
                    double r1 = 2.5, double width = road_w) {
  Lcg rng(seed);
  set(cr, c, a);
  for (int i = 0; i < count; ++i) {
    const double x = rng.range(0, width), y = rng.range(y0, y1), r = rng.range(r0, r1);
    for (double dx : {-width, 0.0, width}) circle(cr, x + dx, y, r);
  }
  cairo_fill(cr);
}

// The road surface between the band edges, with a dark outline along both edges.
inline void road_surface(cairo_t* cr, Rgb top, Rgb bottom, double width = road_w) {
  vgrad(cr, 0, band_top, width, band_bottom - band_top, top, bottom);
  hline(cr, ink, 0, width, band_top + 1.5, 3);
  hline(cr, ink, 0, width, band_bottom - 1.5, 3);
}

}  // namespace fwy

namespace fwy {

// A round canopy seen from above: lobes share one outline, a lighter crown sits up-left.
inline void canopy(cairo_t* cr, double x, double y, double r, Rgb c, uint32_t seed, bool shadow = true) {
  Lcg rng(seed);
  double lx[6], ly[6], lr[6];
  const int n = 5;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * pi * i / n + rng.range(0, 0.8);
    lx[i] = x + std::cos(a) * r * 0.45;
    ly[i] = y + std::sin(a) * r * 0.45;
    lr[i] = r * rng.range(0.55, 0.7);
  }
  lx[n] = x, ly[n] = y, lr[n] = r * 0.6;
  if (shadow) soft_shadow(cr, x + r * 0.25, y + r * 0.3, r * 1.15, r * 1.05, 0.35);
  for (int i = 0; i <= n; ++i) circle(cr, lx[i], ly[i], lr[i]);
  set(cr, ink);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (int i = 0; i <= n; ++i) circle(cr, lx[i], ly[i], lr[i]);
  set(cr, c);
  cairo_fill(cr);
  set(cr, mix(c, hex(0xffffff), 0.22));
  for (int i = 0; i < n; ++i)
    if (lx[i] <= x + 1 || ly[i] <= y + 1) circle(cr, lx[i] - lr[i] * 0.2, ly[i] - lr[i] * 0.2, lr[i] * 0.55);
  cairo_fill(cr);
  set(cr, mix(c, hex(0x000000), 0.18));
  circle(cr, x + r * 0.2, y + r * 0.25, r * 0.18);
  cairo_fill(cr);
}

// A pine seen from above: a star of needles with a snowy or plain tip.
inline void pine(cairo_t* cr, double x, double y, double r, Rgb c, Rgb tip, bool shadow = true) {
  if (shadow) soft_shadow(cr, x + r * 0.25, y + r * 0.3, r * 1.1, r * 1.0, 0.35);
  const int spikes = 9;
  for (int layer = 0; layer < 3; ++layer) {
    const double rr = r * (1 - layer * 0.3);
    cairo_new_path(cr);
    for (int i = 0; i < spikes * 2; ++i) {
      const double a = pi * i / spikes + layer * 0.35;
      const double d = (i % 2 == 0) ? rr : rr * 0.62;
      const double px = x + std::cos(a) * d, py = y + std::sin(a) * d;
      if (i == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    fill_ink(cr, layer == 2 ? tip : mix(c, tip, layer * 0.25), 2.5);
  }
}

inline void bush(cairo_t* cr, double x, double y, double r, Rgb c, uint32_t seed) {
  canopy(cr, x, y, r, c, seed, true);
}

inline void rock(cairo_t* cr, double x, double y, double r, Rgb c, uint32_t seed) {
  Lcg rng(seed);
  soft_shadow(cr, x + r * 0.3, y + r * 0.35, r * 1.1, r * 0.9, 0.3);
  cairo_new_path(cr);
  for (int i = 0; i < 7; ++i) {
    const double a = 2 * pi * i / 7, d = r * rng.range(0.75, 1.05);
    cairo_line_to(cr, x + std::cos(a) * d, y + std::sin(a) * d * 0.85);
  }
  cairo_close_path(cr);
  fill_ink(cr, c, 2.5);
  set(cr, mix(c, hex(0xffffff), 0.3));
  circle(cr, x - r * 0.3, y - r * 0.3, r * 0.3);
  cairo_fill(cr);
}

}  // namespace fwy
