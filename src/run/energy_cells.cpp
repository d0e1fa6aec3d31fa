/*
 * Writes the energy bar's state into the run's director, and does nothing when no director exists.
 */
#include "run/energy_cells.h"

#include "run/director.h"
#include "run/powerups.h"

namespace game {

void set_energy(engine::World& w, int normal_car, int cells) {
  if (director* d = run_director(w)) {
    d->normal_car = normal_car;
    if (cells >= 0) d->power_ups_health = cells;
  }
}
void set_energy_cells(engine::World& w, int cells) {
  if (director* d = run_director(w)) d->power_ups_health = cells;
}

}  // namespace game
