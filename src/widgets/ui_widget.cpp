/*
 * Touches and focus go by the sprite when there is one, and otherwise by a hit box centred on (x,
 * y).
 */
#include "widgets/ui_widget.h"

#include "engine/world.h"

#include <cmath>

namespace game {

void ui_widget::on_touch_released(const engine::Touch& t) {
  // `disabled` is not tested here, so press() itself has to ignore it.
  if (press_on_release && hit(t.x, t.y)) press();
}

bool ui_widget::hit(double px, double py) const {
  if (sprite) return contains_point(px, py);
  // A width of 100 at x 200 takes touches between 150 and 250, edges excluded; a zero size takes
  // none.
  return std::abs(px - x) * 2 < hit_width && std::abs(py - y) * 2 < hit_height;
}

bool ui_widget::focus_target(int, focus_box& box) const {
  if (disabled) return false;
  if (sprite && bbox(box.l, box.t, box.r, box.b)) return true;
  // Also reached when the sprite yields no bounding box.
  if (hit_width <= 0 || hit_height <= 0) return false;
  box = {x - hit_width / 2, y - hit_height / 2, x + hit_width / 2, y + hit_height / 2};
  return true;
}

void ui_widget::fields(engine::Fields& f) { f("disabled", disabled); }

void disable_page_widgets(engine::World& world) {
  for (auto* w : world.all<ui_widget>())
    if (w->leaves_with_page()) w->disabled = 1;
}

}  // namespace game
