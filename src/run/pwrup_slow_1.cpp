/*
 * Lowers the road speed by one, then sets the player car's own oil spin timer so that the car does
 * the spinning.
 */
#include "run/pwrup_slow_1.h"

#include "engine/kinds.h"
#include "run/player_car.h"
#include "run/powerups.h"

namespace game {

void pwrup_slow_1::on_create() {
  slow_down(1, 11);
  if (player_car* pc = run_player(world())) pc->set_timer(player_car::oil_spin_timer, 1);
}

VELQUORA_REGISTER_KIND(pwrup_slow_1)

}  // namespace game
