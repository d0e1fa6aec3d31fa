#include "run/puddle.h"

#include "engine/kinds.h"
#include "run/player_car.h"
#include "state/audio.h"
#include "state/game.h"

namespace game {

void puddle::on_create() {
  env_father::on_create();
  hit = 0;
  depth = puddle_depth;
  x = world().view_width() + 128;
  image_angle = world().random().irandom_range(-45, 45);
  roll_with_road();
}

bool puddle::collides_with(const engine::Instance& other) const {
  return dynamic_cast<const player_car*>(&other) != nullptr;
}

void puddle::on_collision(engine::Instance& other) {
  auto& car = static_cast<player_car&>(other);
  if (hit || state(*this).health <= 0 || car.size != 1 || car.car != 0) return;
  act_on(car);
  hit = 1;
}

void env_oilpuddle::on_create() {
  puddle::on_create();
  image_index = 0;
}

void env_oilpuddle::act_on(player_car& car) {
  car.set_timer(player_car::oil_spin_timer, 1);
  play_audio(world(), false, 39, 70, false);
  play_audio(world(), false, 40, 80, false);
}

void env_waterpuddle::on_create() {
  puddle::on_create();
  image_index = 1;
}

void env_waterpuddle::act_on(player_car& car) {
  car.spin = 0;
  car.set_timer(player_car::water_slide_timer, 1);
  play_audio(world(), false, 39, 70, false);
}

VELQUORA_REGISTER_KIND(env_oilpuddle)
VELQUORA_REGISTER_KIND(env_waterpuddle)

}  // namespace game
