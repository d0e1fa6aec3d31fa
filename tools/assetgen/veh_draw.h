// Shared drawing kit of the vehicle and effect art: colours, outlines, glows, soft shadows.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>

namespace veh {

constexpr double pi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};

inline Rgb hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

inline const Rgb ink = hex(0x1f2430);

inline void set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }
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

inline void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::fmin(r, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

// Rounded rectangle given by its centre.
inline void rrect_c(cairo_t* cr, double cx, double cy, double w, double h, double r) {
  rounded_rect(cr, cx - w / 2, cy - h / 2, w, h, r);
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

// A fixed-seed generator, so noise is the same on every build.
struct Lcg {
  uint32_t s;
  explicit Lcg(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  double next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  }
  double range(double a, double b) { return a + (b - a) * next(); }
};

}  // namespace veh
