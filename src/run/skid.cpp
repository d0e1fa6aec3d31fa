/*
 * Scrolls a stretched sprite left at the road speed read once on creation, and removes it when x
 * falls below minus its length.
 */
#include "run/skid.h"

#include "engine/kinds.h"
#include "state/game.h"

namespace game {

void skid::on_create() {
  sprite = world().assets().sprite("skid");
  set_hspeed(-state(*this).speed);
  depth = 500;
}

void skid::on_step() {
  if (x < -length) remove();
}

void skid::on_draw(engine::Canvas& c) {
  if (sprite) c.sprite(*sprite, 0, x, y, length, 1, image_angle, engine::c_white, image_alpha);
}

void skid::fields(engine::Fields& f) { f("length", length); }

VELQUORA_REGISTER_KIND(skid)

}  // namespace game
