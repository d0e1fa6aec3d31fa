// The view rule: the view is always 720 units high and as wide as the display's shape asks,
// but never narrower than 4:3 (960): a narrower display (a portrait phone, a tall window) shows
// the 4:3 view letterboxed, so no page ever has to fit a width it was not drawn for. The width
// is even, so the view's middle falls on a whole unit.
#pragma once

#include <cmath>

namespace engine {

constexpr int view_height = 720;
constexpr int min_view_width = 960;

struct ViewSize {
  int w = 1280, h = view_height;
};

inline ViewSize view_for_display(int display_w, int display_h) {
  if (display_w <= 0 || display_h <= 0) return {};
  const int w = 2 * static_cast<int>(std::lround(static_cast<double>(view_height) * display_w / display_h / 2));
  return {w < min_view_width ? min_view_width : w, view_height};
}

}  // namespace engine
