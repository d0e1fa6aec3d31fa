// The one place that knows both a run and what answers it: challenges, achievements, the
// wallet, the save-life offer, the game-over page and the guide live above the run, so the run
// calls hooks and the app fills them in when it builds a session.
#pragma once

#include "state/run_hooks.h"

namespace app {

void connect_run_hooks(game::run_hooks& hooks);

}  // namespace app
