#include "platform/main_loop.h"

namespace platform {

void run_frames(std::function<bool()> iterate, std::function<void()> wait) {
  while (iterate()) wait();
}

}  // namespace platform
