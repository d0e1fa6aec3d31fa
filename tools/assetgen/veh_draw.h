// Shared drawing kit of the vehicle and effect art: colours, outlines, glows, soft shadows.
#pragma once

#include "art_kit.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>

namespace veh {

// Colours, ink, rounded rectangles, circles and the seeded generator.
using namespace art;
inline void grey(cairo_t* cr, double v, double a = 1.0) { cairo_set_source_rgba(cr, v, v, v, a); }

inline void stop(cairo_pattern_t* p, double at, Rgb c, double a = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, a);
}
inline void grey_stop(cairo_pattern_t* p, double at, double v, double a = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, at, v, v, v, a);
}

// Fills the current path with a pattern and releases it, keeping the path.
inline void fill_pattern(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

inline void outline(cairo_t* cr, double width = 2.5, Rgb c = ink, double a = 1.0) {
  set(cr, c, a);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Rounded rectangle given by its centre.
inline void rrect_c(cairo_t* cr, double cx, double cy, double w, double h, double r) {
  rounded_rect(cr, cx - w / 2, cy - h / 2, w, h, r);
}

// Evenly spaced straight lines added to the path, for planks, ribs and grilles: across the body
// at x = from, from + step, ... while below `to`, each from y0 to y1; or along it at those y,
// each from x0 to x1.
inline void lines_across(cairo_t* cr, double from, double to, double step, double y0, double y1) {
  for (double x = from; x < to; x += step) {
    cairo_move_to(cr, x, y0);
    cairo_line_to(cr, x, y1);
  }
}
inline void lines_along(cairo_t* cr, double from, double to, double step, double x0, double x1) {
  for (double y = from; y < to; y += step) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
  }
}

inline void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
  cairo_restore(cr);
}

// A radial glow: opaque colour at the centre fading to clear at `radius`.
inline void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double core = 1.0) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  stop(p, 0, {1, 1, 1}, core);
  stop(p, 0.18, c, core);
  stop(p, 0.5, c, 0.45 * core);
  stop(p, 1, c, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, radius, 0, 2 * pi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A soft shadow of whatever `path` traces: the silhouette plus feathered rings, so the edge fades
// without a per-pixel blur.
inline void soft_shadow(cairo_t* cr, const std::function<void(cairo_t*)>& path, double alpha = 0.42,
                        double feather = 6) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const int rings = 6;
  for (int i = rings; i >= 1; --i) {
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, feather * 2 * i / rings);
    cairo_set_source_rgba(cr, 0.04, 0.05, 0.08, alpha / (rings + 1));
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  path(cr);
  cairo_set_source_rgba(cr, 0.04, 0.05, 0.08, alpha);
  cairo_fill(cr);
}

}  // namespace veh
