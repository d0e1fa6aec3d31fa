// What every sheet of the art draws with, whichever kit drew it: colours written as 0xRRGGBB,
// the one outline ink all artists share, rounded rectangles and circles as Cairo sub-paths, and
// the fixed-seed generator that makes the noise come out the same on every build. The vehicle,
// freeway and interface kits bring these into their own namespaces, so a change here changes
// every picture: the generated data must stay byte for byte what it was.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace art {

inline constexpr double pi = std::numbers::pi;

struct Rgb {
  double r, g, b;
};

constexpr Rgb hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

inline constexpr Rgb ink = hex(0x1f2430);

inline Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline void set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// The corner radius never exceeds half the shorter side, so a thin bar stays a capsule.
inline void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::fmin(r, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

inline void circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * pi);
}

// Fixed-seed generator: its own arithmetic, not <random>'s, so the art is identical on every
// build and every standard library.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
  double next() {
    s_ = s_ * 1664525u + 1013904223u;
    return (s_ >> 8) / 16777216.0;
  }
  double range(double a, double b) { return a + (b - a) * next(); }
  int pick(int a, int b) { return a + static_cast<int>(next() * (b - a + 1)) % (b - a + 1); }

 private:
  uint32_t s_;
};

}  // namespace art
