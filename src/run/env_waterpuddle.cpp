/*
 * A puddle with image 1 that starts the car's slide through a timer, with one sound.
 */
#include "run/env_waterpuddle.h"

#include "engine/kinds.h"
#include "run/player_car.h"
#include "state/audio.h"
#include "state/ids.h"

namespace game {

void env_waterpuddle::on_create() {
  puddle::on_create();
  image_index = 1;
}

void env_waterpuddle::act_on(player_car& car) {
  // Any spin still in progress is dropped before the slide is armed.
  car.spin = 0;
  car.set_timer(player_car::water_slide_timer, 1);
  play_audio(world(), false, sound::water_slide, 70, false);
}

VELQUORA_REGISTER_KIND(env_waterpuddle)

}  // namespace game
