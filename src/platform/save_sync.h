// Where the save folder's commits go on this platform: on the desktop the POSIX file system's
// atomic, durable replace; in the browser the same replace in the page's memory, then copied
// into IndexedDB, and no writer thread (a page has one thread).
#pragma once

#include "platform/file_system.h"

#include <memory>

namespace platform {

struct SaveBackend {
  std::shared_ptr<FileSystem> files;
  bool writer_thread = true;
};

SaveBackend save_backend();

}  // namespace platform
