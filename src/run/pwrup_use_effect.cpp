/*
 * Shows one frame of the symbol sprite at a fixed spot, growing and fading at once. A single
 * counter, `value`, drives both scale and opacity as it climbs from 1 to 2, and a timer of the
 * same length removes the instance.
 */
#include "run/pwrup_use_effect.h"

#include "engine/kinds.h"
#include "run/particle_types.h"
#include "state/game.h"

#include <algorithm>

namespace game {

// Repair symbol -----------------------------------------------------------------------------

void pwrup_use_effect::on_create() {
  auto& w = world();
  sprite = w.assets().sprite("repair_symbol");
  depth = effect_depth;
  value = 1;
  // The 1.5 here and in the removal timer belong together: a longer timer would leave the symbol
  // invisible at the end, a shorter one would cut the fade.
  step = 1.0 / (1.5 * engine::F);
  set_timer(removal_timer, engine::seconds(1.5));
  if (state(w).vquality >= 1) {
    flash_.create(w, effect_depth - 1);
    const int type = flash_.add_type(w, engine::particle_type(particle_rows::repair_flash, w.assets()));
    w.particles().create(flash_.system, x, y, type, 1);
  }
}

void pwrup_use_effect::on_remove() { flash_.free(world()); }

void pwrup_use_effect::on_step() { value += step; }

void pwrup_use_effect::on_timer(int n) {
  if (n == removal_timer) remove();
}

void pwrup_use_effect::on_draw(engine::Canvas& c) {
  // A number outside the sprite's frames draws nothing.
  if (!sprite || pwr_number < 0 || pwr_number >= sprite->frame_count()) return;
  // Halfway, at value 1.5, the symbol has scale 3 and opacity 0.5.
  c.sprite(*sprite, pwr_number, x, y, value * 2, value * 2, 0, engine::c_white, std::clamp(2 - value, 0.0, 1.0));
}

void pwrup_use_effect::fields(engine::Fields& f) {
  f("value", value);
  f("pwr_number", pwr_number);
  f("step", step);
}

VELQUORA_REGISTER_KIND(pwrup_use_effect)

}  // namespace game
