// The energy bar of the run while a timed power-up counts its cells down: the effects that
// hide the normal car's health behind five cells, and give it back when they end.
#pragma once

#include "engine/world.h"

namespace game {

// normal_car 0 shows `cells` energy cells, 1 the car's health again; cells < 0 leaves them.
void set_energy(engine::World& w, int normal_car, int cells);
void set_energy_cells(engine::World& w, int cells);

}  // namespace game
