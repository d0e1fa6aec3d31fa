/*
 * Flies a jet from left to right across the view, blowing up vehicles near the middle and showing
 * a red strike zone meanwhile. on_create sets speed, band width and, from quality 3, the smoke
 * trail; on_step then drives bombing, overlay opacity and departure from the jet's x alone, and
 * timers handle puffs and removal.
 */
#include "run/pwrup_jet.h"

#include "engine/kinds.h"
#include "run/car_father.h"
#include "run/particle_types.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"

#include <algorithm>

namespace game {

void pwrup_jet::on_create() {
  auto& w = world();
  sprite = w.assets().sprite("jet");
  depth = effect_depth - 20;
  set_motion(32, 0);
  space = w.view_width() * 0.1;
  alpha = 0;
  play_audio(w, false, sound::jet, 70, false);
  if (state(w).vquality >= 3) {
    smoke_.create(w, effect_depth - 10);
    smoke_type_ = smoke_.add_type(w, engine::particle_type(particle_rows::jet_smoke, w.assets(), layer0_speed(w)));
    trail();
    set_timer(trail_timer, 8);
  }
}

void pwrup_jet::on_remove() { smoke_.free(world()); }

void pwrup_jet::trail() {
  auto& w = world();
  w.particles().create(smoke_.system, x - 192, y + w.random().random_range(-5, 5), smoke_type_, 1);
}

void pwrup_jet::on_timer(int n) {
  if (n == trail_timer && !leaving_) {
    trail();
    set_timer(trail_timer, 4);
  } else if (n == removal_timer) {
    remove();
  }
}

void pwrup_jet::on_step() {
  auto& w = world();
  const double W = w.view_width();
  if (x > W * 0.4 && x < W * 0.6) bomb();
  // The opacity rises by 0.01 a step until 16 px, half a step, before the middle, then falls; it
  // can drop below 0, so on_draw clamps a copy.
  alpha += x <= W * 0.5 - 16 ? 0.01 : -0.01;
  if (x > W + 256 && !leaving_) {
    leaving_ = true;
    // With smoke the jet waits a second so the last puffs can fade, since on_remove frees their
    // system; leaving_ keeps this from starting again each step.
    if (smoke_.exists()) set_timer(removal_timer, engine::seconds(1));
    else remove();
  }
}

void pwrup_jet::bomb() {
  auto& w = world();
  const double W = w.view_width();
  for (car_father* v : w.all<car_father>())
    if (v->x > W * 0.3 && v->x < W * 0.7) v->explode();
}

void pwrup_jet::on_draw(engine::Canvas& c) {
  const auto& assets = world().assets();
  if (const engine::Sprite* shadow = assets.sprite("jet_shadow")) c.sprite(*shadow, 0, x + 128, y + 128);
  // Four bands, narrower and darker towards the centre line.
  const double a = std::clamp(alpha, 0.0, 1.0);
  for (auto [from, to] : {std::pair{2.0, 8.0}, {3.0, 7.0}, {4.0, 6.0}, {4.8, 5.2}})
    c.rectangle(space * from, 118, space * to, 600, rgb(255, 0, 0), a, false);
  draw_self(c);
}

void pwrup_jet::fields(engine::Fields& f) {
  f("space", space);
  f("alpha", alpha);
}

bool pwrup_jet::call_handler(const std::string& name) {
  if (name != "bomb") return false;
  bomb();
  return true;
}

VELQUORA_REGISTER_KIND(pwrup_jet)

}  // namespace game
