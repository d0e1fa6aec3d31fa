// The whole program from its arguments to its exit code; main() only turns the arguments into
// UTF-8 first. A bad flag stops with exit code 2 before anything starts. A script runs headless
// to its end and exits 0, or 2 with `script:LINE: message` on a broken line; without one the
// session is played in real time, in a loop the platform drives, which in a browser goes on long
// after this function has returned. A session that cannot start (no display, a missing data
// file) exits 1 with a message saying why.
#pragma once

namespace app {

// The whole program: command line, session, then the window loop or the scenario harness.
int run(int argc, char** argv);

}  // namespace app
