#include "platform/workers.h"

namespace platform {

// Built without pthreads: std::thread would fail to start.
unsigned worker_threads(unsigned) { return 0; }

}  // namespace platform
