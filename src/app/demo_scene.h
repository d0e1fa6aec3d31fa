// A small self-contained scene that exercises the runtime until the game's own scenes exist:
// cars scroll over a freeway layer, change lanes on timers, and burst into particles on contact.
#pragma once

#include "engine/world.h"

namespace app {

void setup_demo_scene(engine::World& world);

}  // namespace app
