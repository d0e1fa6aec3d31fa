/*
 * Backs the saves with the machine's own file system, shared by every store.
 */
#include "platform/save_sync.h"

namespace platform {

SaveBackend save_backend() { return {native_file_system(), true}; }

}  // namespace platform
