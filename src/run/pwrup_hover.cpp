#include "run/pwrup_hover.h"

#include "engine/kinds.h"
#include "run/director.h"
#include "run/player_car.h"
#include "run/powerups.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"

namespace game {

// Up to 1.6 at 1 s, then the rise flips every half second until 4 s (a half second at the slow
// step moves the scale by 0.2: it bobs between 1.6 and 1.4) and sinks from 4 s; the five energy
// cells count the seconds down.
void pwrup_hover::on_create() {
  auto& w = world();
  play_audio(w, false, sound::jump, 70, false);
  play_audio(w, false, sound::hover, 80, false);
  seconds = 1;
  if (director* d = run_director(w)) {
    d->normal_car = 0;
    d->power_ups_health = 5;
  }
  lift_off();
  set_timer(t0, engine::seconds(0.5));
  set_timer(t1, engine::seconds(1));
  set_timer(t2, engine::seconds(4.5));
  set_timer(landing_timer, engine::seconds(5));
}

void pwrup_hover::on_timer(int n) {
  director* d = run_director(world());
  switch (n) {
    case t0: step = 0.2 / step_block; break;
    case t1: {
      if (seconds < 4) {
        set_timer(t1, engine::seconds(0.5));
        rise = !rise;
      }
      const int cells = seconds == 1 ? 4 : seconds == 2 ? 3 : seconds == 3 ? 2 : seconds == 4 ? 1 : 0;
      if (cells && d) d->power_ups_health = cells;
      if (seconds == 4) rise = !rise;
      seconds += 0.5;
      break;
    }
    case t2: step = 0.4 / step_block; break;
    case landing_timer:
      land();
      if (d) d->normal_car = 1;
      break;
    case removal_timer: remove(); break;
    default: break;
  }
}

void pwrup_hover::fields(engine::Fields& f) {
  pwrup_lift::fields(f);
  f("seconds", seconds);
}

VELQUORA_REGISTER_KIND(pwrup_hover)

}  // namespace game
