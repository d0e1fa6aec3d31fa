// How many worker threads a job may start: the desktop has cores to spare, a browser page
// without shared memory has only its own thread, and the work then runs on the caller's.
#pragma once

namespace platform {

// At most `wanted`; 0 means "do the work on the calling thread".
unsigned worker_threads(unsigned wanted);

}  // namespace platform
