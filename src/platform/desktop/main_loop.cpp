/*
 * Runs frames back to back on the calling thread until iterate returns false, waiting between
 * them.
 */
#include "platform/main_loop.h"

namespace platform {

void run_frames(std::function<bool()> iterate, std::function<void()> wait, std::function<long long()>) {
  while (iterate()) wait();
}

void show_start_progress(double) {}

}  // namespace platform
