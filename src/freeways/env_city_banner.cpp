/*
 * Rolls a gantry with the road and draws over it a picture chosen once, at creation.
 */
#include "freeways/env_city_banner.h"

#include "engine/kinds.h"

namespace game {

void env_city_banner::on_create() {
  env_father::on_create();
  roll_with_road();
  index = world().random().irandom_range(0, 7);
  depth = over_traffic_depth;
}

void env_city_banner::on_draw(engine::Canvas& c) {
  if (!sprite) return;
  // The gantry goes first so the picture lands on top; both share one origin.
  c.sprite(*sprite, 0, x, y);
  if (const engine::Sprite* p = world().assets().sprite("env_banner_pictures")) c.sprite(*p, index, x, y);
}

void env_city_banner::fields(engine::Fields& f) {
  env_father::fields(f);
  f("index", index);
}

VELQUORA_REGISTER_KIND(env_city_banner)

}  // namespace game
