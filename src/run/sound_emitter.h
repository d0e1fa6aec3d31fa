// The sound sources that fly with the attack power-ups: an emitter placed and moving with its
// power-up, heard through the run's listener.
#pragma once

#include "engine/world.h"

namespace game {

// An emitter at (x, y) moving by (vx, vy) per frame, falling off between 500 and 1000 units.
engine::EmitterHandle make_emitter(engine::World& w, double x, double y, double vx, double vy);
// Whether sound effects are on in the settings.
bool sound_on(engine::World& w);

}  // namespace game
