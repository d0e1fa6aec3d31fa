/*
 * Starts a puddle 128 beyond the view's right edge, tilted up to 45 degrees either way, and passes
 * its one accepted touch to act_on.
 */
#include "run/puddle.h"

#include "run/player_car.h"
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
  // The static cast relies on collides_with, which admits only player_car.
  auto& car = static_cast<player_car&>(other);
  if (hit || state(*this).health <= 0 || car.size != 1 || car.car != 0) return;
  act_on(car);
  hit = 1;
}

}  // namespace game
