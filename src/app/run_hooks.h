// Connects what a run asks of the layers above it to those layers.
#pragma once

#include "state/run_hooks.h"

namespace app {

void connect_run_hooks(game::run_hooks& hooks);

}  // namespace app
