#include "run/pwrup_slow_5.h"

#include "engine/kinds.h"
#include "state/game.h"

namespace game {

// With one health point left it is spent without effect.
void pwrup_slow_5::on_create() {
  auto& s = state(world());
  if (s.health <= 1) {
    remove();
    return;
  }
  s.health -= 1;
  slow_down(5, 15);
}

VELQUORA_REGISTER_KIND(pwrup_slow_5)

}  // namespace game
