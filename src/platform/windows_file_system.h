// The save store's file system on Windows: the wide API (UTF-8 paths converted, so a user name
// with accents works), FlushFileBuffers and MoveFileExW with write-through for the commit, and
// a lock file opened without sharing against a second running copy.
#pragma once

#include "platform/file_system.h"

namespace platform {

class WindowsFileSystem final : public FileSystem {
 public:
  bool make_folder(const std::string& folder, std::string& error) override;
  FileStamp stamp(const std::string& path) override;
  FileRead read(const std::string& path, long long max_size) override;
  FileCommit commit(const std::string& folder, const std::string& name, const std::string& text) override;
  FileLock lock(const std::string& folder, const std::string& name) override;
  void unlock(int handle) override;
  void remove_leftovers(const std::string& folder, const std::string& name) override;
};

}  // namespace platform
