/*
 * Gives scenery props their shared life cycle. on_create finds the sprite by kind name and starts
 * a timer, and each tick takes the road's current speed and restarts it. on_step removes props
 * that have left the view. Derived kinds run on_create first, then set their own depth and motion.
 */
#include "freeways/env_father.h"

#include "engine/kinds.h"
#include "state/game.h"

namespace game {

int env_father::resync_period(int vquality) {
  switch (vquality) {
    case 1: return engine::seconds(1);
    case 2: return engine::seconds(0.5);
    case 3: return engine::seconds(0.25);
    default: return 0;
  }
}

void env_father::on_create() {
  vquality = state(*this).vquality;
  hit = 0;
  sprite = world().assets().sprite(kind_name());
  depth = under_traffic_depth;
  if (resyncs()) set_timer(resync_timer, resync_period(vquality));
}

void env_father::roll_with_road() { set_motion(-state(*this).speed, 0); }

void env_father::on_timer(int n) {
  if (n != resync_timer) return;
  // A tenth of a pixel faster than the road keeps a prop from creeping against the lanes.
  set_motion(-state(*this).speed - 0.1, 0);
  set_timer(resync_timer, resync_period(vquality));
}

bool env_father::far_enough() const {
  const auto& w = world();
  return x < -256 || x > w.view_width() + 256 || y < -256 || y > w.view_height() + 256;
}

void env_father::on_step() {
  const auto& w = world();
  double l, t, r, b;
  // Without a bounding box the position stands in as a box of zero size.
  if (!bbox(l, t, r, b)) l = r = x, t = b = y;
  const bool outside = r < 0 || l > w.view_width() || b < 0 || t > w.view_height();
  // Both tests are needed: a wide prop whose origin is past the 256 px margin may still reach into
  // view.
  if (outside && far_enough()) remove();
}

void env_father::fields(engine::Fields& f) {
  f("hit", hit);
  f("vquality", vquality);
}

VELQUORA_REGISTER_KIND(env_father)

}  // namespace game
