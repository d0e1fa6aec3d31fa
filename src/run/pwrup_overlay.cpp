/*
 * Draws the tinted image first and the rectangle over it. Both opacities are clamped to 0..1 at
 * drawing, so a child may fade the stored values below zero.
 */
#include "run/pwrup_overlay.h"

#include <algorithm>

namespace game {

void pwrup_overlay::on_draw(engine::Canvas& c) {
  if (const engine::Sprite* s = world().assets().sprite(overlay_image()))
    c.sprite_stretched(*s, 0, 0, 0, w, h, tint(), std::clamp(alpha, 0.0, 1.0));
  c.rectangle(0, 0, w, h, tint(), std::clamp(alphar, 0.0, 1.0), false);
}

void pwrup_overlay::fields(engine::Fields& f) {
  f("w", w);
  f("h", h);
  f("alpha", alpha);
  f("alphar", alphar);
}

}  // namespace game
