#include "run/pwrup_byecars.h"

#include "engine/kinds.h"
#include "run/car_father.h"

namespace game {

void pwrup_byecars::on_create() {
  for (car_father* v : world().all<car_father>()) v->show_crosshair();
  set_timer(strike_timer, engine::seconds(0.5));
}

// Vehicles that arrived during the wait go too, unmarked.
void pwrup_byecars::on_timer(int n) {
  if (n != strike_timer) return;
  for (car_father* v : world().all<car_father>()) v->explode();
  remove();
}

VELQUORA_REGISTER_KIND(pwrup_byecars)

}  // namespace game
