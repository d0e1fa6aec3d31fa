#pragma once

namespace app {

// The whole program: command line, session, then the window loop or the scenario harness.
int run(int argc, char** argv);

}  // namespace app
