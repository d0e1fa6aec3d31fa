// What the running game keeps beside the world: the global state record and the hooks a run
// calls. Every instance reaches it through its world, so a test builds a fresh one per world
// and no game state is global.
#pragma once

#include "engine/world.h"
#include "state/global_state.h"
#include "state/run_hooks.h"

namespace game {

struct Game : engine::GameContext {
  global_state state;
  run_hooks hooks;
  // The text the save notice shows in the menus and the intro, 0 for none.
  int save_notice = 0;
};

inline global_state& state(engine::World& w) { return static_cast<Game*>(w.context())->state; }
inline global_state& state(const engine::Instance& i) { return state(i.world()); }
inline run_hooks& hooks(engine::World& w) { return static_cast<Game*>(w.context())->hooks; }

}  // namespace game
