// The save store's file system on POSIX: open, read, write, fsync, rename and flock. Every call
// that can fail the store's promise goes through inject() first, so that a test can fail any one
// of them with any errno and watch what the store does.
#pragma once

#include "platform/file_system.h"

namespace platform {

class PosixFileSystem : public FileSystem {
 public:
  enum class Call {
    open,          // the file opened for reading
    read,
    open_temp,     // the temporary file created for a commit
    write,
    fsync,
    close,         // the temporary file closed after its fsync
    rename,        // the temporary file renamed over the file
    open_folder,   // the folder opened for its fsync
    fsync_folder,
  };
  static constexpr int call_count = 9;
  static const char* call_name(Call c);

  bool make_folder(const std::string& folder, std::string& error) override;
  FileStamp stamp(const std::string& path) override;
  FileRead read(const std::string& path, long long max_size) override;
  FileCommit commit(const std::string& folder, const std::string& name, const std::string& text) override;
  FileLock lock(const std::string& folder, const std::string& name) override;
  void unlock(int handle) override;
  void remove_leftovers(const std::string& folder, const std::string& name) override;

 protected:
  // An errno that `call` fails with instead of being made, or 0 to make it. `path` is the file
  // the call is made for (the committed file, not its temporary, for a commit's calls, the
  // folder's ones included). Called on whichever thread makes the call.
  virtual int inject(Call /*call*/, const std::string& /*path*/) { return 0; }
};

}  // namespace platform
