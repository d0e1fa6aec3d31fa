/*
 * A puddle with image 0 that, when it acts, plays two sounds and leaves the spin to the car's own
 * timer.
 */
#include "run/env_oilpuddle.h"

#include "engine/kinds.h"
#include "run/player_car.h"
#include "state/audio.h"
#include "state/ids.h"

namespace game {

void env_oilpuddle::on_create() {
  puddle::on_create();
  image_index = 0;
}

void env_oilpuddle::act_on(player_car& car) {
  car.set_timer(player_car::oil_spin_timer, 1);
  play_audio(world(), false, sound::water_slide, 70, false);
  play_audio(world(), false, sound::oil, 80, false);
}

VELQUORA_REGISTER_KIND(env_oilpuddle)

}  // namespace game
