/*
 * Changes the car's scale in timed stages: lift_off starts a fast rise, which slows, reverses and
 * speeds up again before land ends it.
 */
#include "run/pwrup_jump.h"

#include "engine/kinds.h"
#include "run/player_car.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"

namespace game {

// Scale 1 -> 1.4 (0.5 s) -> 1.6 (1 s) -> 1.4 (1.5 s) -> 1 (2 s).
void pwrup_jump::on_create() {
  play_audio(world(), false, sound::jump, 80, false);
  lift_off();
  set_timer(t0, engine::seconds(0.5));
  set_timer(t1, engine::seconds(1));
  set_timer(t2, engine::seconds(1.5));
  set_timer(landing_timer, engine::seconds(2));
}

void pwrup_jump::on_timer(int n) {
  switch (n) {
    // The scale change per half second is split over its steps: 0.2 over 30 steps would be about
    // 0.0067 each.
    case t0: step = 0.2 / step_block; break;
    case t1: rise = 0; break;
    case t2: step = 0.4 / step_block; break;
    case landing_timer: land(); break;
    case removal_timer: remove(); break;
    default: break;
  }
}

VELQUORA_REGISTER_KIND(pwrup_jump)

}  // namespace game
