// The file-system work of the save store, behind one small interface. The POSIX back end
// (posix_file_system.cpp) is the one in use on Linux; other platforms' back ends sit beside it
// as their own files, and tests put a fault injector in front of the POSIX calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// What a file looked like when it was last read or written; a change means someone else
// replaced it.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  long long size = 0;
  long long mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

struct FileRead {
  // not_a_file: a folder, FIFO, device, socket or symbolic link stands at the path; it is
  // never opened in a way that could block.
  enum class Outcome { read, missing, not_a_file, too_large, failed };
  Outcome outcome = Outcome::missing;
  std::string text;
  FileStamp stamp;
  std::string error;  // why, unless read or missing
};

struct FileCommit {
  bool ok = false;
  FileStamp stamp;    // the new file, when ok
  std::string error;  // the step that failed and why
};

struct FileLock {
  enum class Outcome { held, busy, failed };
  Outcome outcome = Outcome::failed;
  int handle = -1;    // while held, until unlock
  std::string error;  // when failed
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Creates the folder and the folders above it when they are missing.
  virtual bool make_folder(const std::string& folder, std::string& error) = 0;
  // The stamp of what stands at the path, not following a symbolic link.
  virtual FileStamp stamp(const std::string& path) = 0;
  // The whole text of a regular file of at most max_size bytes.
  virtual FileRead read(const std::string& path, long long max_size) = 0;
  // Replaces folder/name by `text` so that a crash or a power cut at any instant leaves the old
  // or the new file whole, and the new one survives a power cut once this returns ok. A
  // temporary file of a name no other entry can hold is used on the way.
  virtual FileCommit commit(const std::string& folder, const std::string& name, const std::string& text) = 0;
  // Takes, without waiting, the lock that keeps a second running copy from writing
  // folder/name. Anything stale at the lock's own path that is not a lock file (a folder, a
  // FIFO, a link) is cleared away first.
  virtual FileLock lock(const std::string& folder, const std::string& name) = 0;
  virtual void unlock(int handle) = 0;
  // Removes temporary files a crash mid-commit left beside folder/name. Only the lock's holder
  // may call it: another copy could be writing them.
  virtual void remove_leftovers(const std::string& folder, const std::string& name) = 0;
};

// The file system of this machine, shared by every store.
std::shared_ptr<FileSystem> native_file_system();

}  // namespace platform
