// What the director's scenery and puddle timers put on the road.
#pragma once

namespace game {

class director;
class env_father;

// The scenery timer: re-arms itself and creates the props of the freeway in use (none on
// freeways without props, whatever the quality).
void spawn_scenery(director& d);
// The puddle timer: oil or water with equal chance, on a lane the next vehicle then avoids.
env_father& spawn_puddle(director& d);

}  // namespace game
