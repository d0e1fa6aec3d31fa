// What the running game keeps beside the world: the global state record. Every instance
// reaches it through its world.
#pragma once

#include "engine/world.h"
#include "state/global_state.h"

namespace game {

struct Game : engine::GameContext {
  global_state state;
};

inline global_state& state(engine::World& w) { return static_cast<Game*>(w.context())->state; }
inline global_state& state(const engine::Instance& i) { return state(i.world()); }

}  // namespace game
