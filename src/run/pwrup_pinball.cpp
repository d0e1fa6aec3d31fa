/*
 * Sends a sprite diagonally between two heights, turning it at the bounds and exploding the
 * vehicles it overlaps. Creation sets the motion, the optional smoke and the sound emitter, and
 * the steps do the bouncing. Leaving the view sets `disabled`, which ends both bouncing and hits
 * while a one-second timer runs to removal, where smoke and emitter are released.
 */
#include "run/pwrup_pinball.h"

#include "engine/kinds.h"
#include "run/car_father.h"
#include "run/particle_types.h"
#include "run/sound_emitter.h"
#include "state/game.h"
#include "state/ids.h"

namespace game {

namespace {
constexpr double ball_top = 150, ball_bottom = 568;  // fixed heights, not lanes
constexpr double ball_speed = 16;
}  // namespace

void pwrup_pinball::on_create() {
  auto& w = world();
  sprite = w.assets().sprite("steel_ball");
  depth = effect_depth;
  disabled = 0;
  // 45 is up and to the right, 315 down and to the right; y grows downwards.
  set_motion(ball_speed, w.random().choose({45.0, 315.0}));
  if (state(w).vquality >= 1) {
    smoke_.create(w, effect_smoke_depth);
    smoke_type_ = smoke_.add_type(w, engine::particle_type(particle_rows::puff_smoke, w.assets(), state(w).speed));
    puff(x, y);
  }
  emitter_ = make_emitter(w, x, y, 16, 16);
  w.audio().emitter_pitch(emitter_, 1 + w.random().choose({-0.1, -0.05, 0.0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3}));
  if (sound_on(w)) w.audio().play_on(emitter_, sound::bounce, 80, false);
}

void pwrup_pinball::on_remove() {
  smoke_.free(world());
  if (emitter_ >= 0) world().audio().free_emitter(emitter_);
  emitter_ = -1;
}

void pwrup_pinball::puff(double px, double py) {
  // Without smoke, as at quality 0, a puff does nothing, so callers need no test.
  if (smoke_.exists()) world().particles().create(smoke_.system, px, py, smoke_type_, 1);
}

void pwrup_pinball::on_step() {
  if (disabled) return;
  // The turn looks at the heading, not at which bound was crossed. A ball that started inside is
  // back inside after one step, because the step back is as long as the step out; otherwise it
  // would turn again.
  if (y < ball_top || y > ball_bottom) {
    const bool going_up = std::lround(direction()) == 45;
    set_direction(going_up ? 315 : 45);
    puff(x, going_up ? y - 32 : y + 32);
    auto& w = world();
    if (sound_on(w)) {
      w.audio().emitter_position(emitter_, x, y, 0);
      w.audio().play_on(emitter_, sound::bounce, 80, false);
    }
  }
}

void pwrup_pinball::on_outside_view() {
  if (disabled) return;
  disabled = 1;
  set_timer(removal_timer, engine::seconds(1));
}

void pwrup_pinball::on_timer(int n) {
  if (n == removal_timer) remove();
}

bool pwrup_pinball::collides_with(const engine::Instance& other) const { return dynamic_cast<const car_father*>(&other) != nullptr; }

void pwrup_pinball::on_collision(engine::Instance& other) {
  if (disabled) return;
  // The cast relies on collides_with, which accepts nothing but a car_father.
  auto& v = static_cast<car_father&>(other);
  if (v.exploded) return;
  v.explode();
  puff((x + v.x) / 2, (y + v.y) / 2);
}

void pwrup_pinball::fields(engine::Fields& f) { f("disabled", disabled); }

VELQUORA_REGISTER_KIND(pwrup_pinball)

}  // namespace game
