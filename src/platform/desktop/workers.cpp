/*
 * Caps the wanted thread count at the hardware's, counting an unknown zero as one.
 */
#include "platform/workers.h"

#include <algorithm>
#include <thread>

namespace platform {

unsigned worker_threads(unsigned wanted) { return std::min(wanted, std::max(1u, std::thread::hardware_concurrency())); }

}  // namespace platform
