/*
 * Opens a red ring that pushes and explodes the living vehicles it touches until a half-second
 * timer sets `deactivate`. The parent then passes on no more touches, though the ring keeps
 * growing while it fades. Particles burst once, at creation, and their system is freed on removal.
 */
#include "run/pwrup_shockwave.h"

#include "engine/kinds.h"
#include "run/car_father.h"
#include "run/particle_types.h"
#include "state/audio.h"
#include "state/ids.h"

namespace game {

namespace {
// Colour of the hit fireworks.
constexpr int firework_red = rgb(255, 0, 0);
}  // namespace

// Red between (128, 0, 0) and (240, 56, 56), additive; active for 0.5 s, then fading.
void pwrup_shockwave::on_create() {
  auto& w = world();
  // Without a size limit the factor sets the pace: the ring is about 3 car widths across after 0.5
  // s, and near 6 when the fade ends.
  open_ring(128, 0, 0, 3);
  set_timer(active_timer, engine::seconds(0.5));
  play_audio(w, false, sound::shockwave, 80, false);
  // open_ring has to come first, as it fills in vquality.
  if (vquality >= 1) {
    burst_.create(w, effect_depth - 1);
    const int type = burst_.add_type(w, engine::particle_type(particle_rows::shockwave_shard, w.assets()));
    auto& p = w.particles();
    const int e = p.emitter_create(burst_.system);
    p.emitter_region(burst_.system, e, x - 128, x + 128, y - 128, y + 128, engine::EmitterShape::ellipse,
                     engine::Distribution::gaussian);
    p.emitter_burst(burst_.system, e, type, vquality >= 3 ? 8 : (vquality == 2 ? 4 : 2));
  }
}

void pwrup_shockwave::on_remove() { burst_.free(world()); }

void pwrup_shockwave::on_timer(int n) {
  if (n == active_timer) deactivate = 1;
}

void pwrup_shockwave::pulse() {
  if (color_rise) {
    // Red goes from 128 to 240 in 14 steps, in which green and blue reach 56.
    r += 8, g += 4, b += 4;
    if (r >= 240) color_rise = 0;
  } else {
    r -= 8, g -= 4, b -= 4;
    if (r <= 128) color_rise = 1;
  }
}

void pwrup_shockwave::touch(car_father& v) {
  v.collision_goup = shockwave_push_up(y, v.y);
  v.hit();
  v.explode();
  firework_at(v, firework_red);
}

VELQUORA_REGISTER_KIND(pwrup_shockwave)

}  // namespace game
