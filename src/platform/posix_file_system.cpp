/*
 * Reads, replaces and locks files so that a reader finds either the whole old text or the whole
 * new one. commit() writes a temporary file beside the target, flushes it, renames it over the
 * target and then flushes the folder; remove_leftovers() clears temporaries that an interrupted
 * commit left. read() and commit() both return a stamp, which can be compared with a later stamp()
 * to see whether the file was changed. lock() guards a name through a separate ".lock" file, held
 * until unlock() gets its handle back.
 */
#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// The time is in whole nanoseconds: 5 s and 250 ns give 5000000250. Because a commit renames a new
// file into place, the inode differs from the replaced file's even when size and time agree.
FileStamp stamp_of(const struct stat& st) {
  return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// An empty folder means the current directory: "" and "a" give "a", not "/a".
std::string path_in(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string failure(const char* step, int err) { return std::string(step) + ": " + std::strerror(err); }

}  // namespace

const char* PosixFileSystem::call_name(Call c) {
  switch (c) {
    case Call::open: return "open";
    case Call::read: return "read";
    case Call::open_temp: return "open_temp";
    case Call::write: return "write";
    case Call::fsync: return "fsync";
    case Call::close: return "close";
    case Call::rename: return "rename";
    case Call::open_folder: return "open_folder";
    case Call::fsync_folder: return "fsync_folder";
  }
  return "?";
}

bool PosixFileSystem::make_folder(const std::string& folder, std::string& error) {
  if (folder.empty()) return true;
  std::error_code ec;
  // The return value is false for a folder that already exists, so only ec tells success from
  // failure.
  std::filesystem::create_directories(folder, ec);
  if (ec) error = "creating the folder: " + ec.message();
  return !ec;
}

FileStamp PosixFileSystem::stamp(const std::string& path) {
  struct stat st {};
  // lstat describes a link itself, not its target. Any failure, not just a missing file, gives the
  // default stamp.
  if (::lstat(path.c_str(), &st) != 0) return {};
  return stamp_of(st);
}

FileRead PosixFileSystem::read(const std::string& path, long long max_size) {
  FileRead r;
  auto failed = [&](int err) {
    r.outcome = err == ENOENT ? FileRead::Outcome::missing : FileRead::Outcome::failed;
    if (err != ENOENT) r.error = std::strerror(err);
    return r;
  };
  auto not_a_file = [&] {
    r.outcome = FileRead::Outcome::not_a_file;
    r.error = "not a regular file";
    return r;
  };
  // A FIFO would block open() until a writer came, a device could do anything: only a regular
  // file is opened, and never in a way that waits.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode)) return not_a_file();
  if (int e = inject(Call::open, path)) return failed(e);
  // The path may have changed since the lstat: O_NOFOLLOW refuses a link put there meanwhile
  // (ELOOP), and O_NONBLOCK keeps a FIFO from waiting.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? not_a_file() : failed(errno);
  struct CloseAtEnd {
    int fd;
    ~CloseAtEnd() { ::close(fd); }
  } closer{fd};
  // Checked again on the descriptor, so that the type, size and stamp belong to the file actually
  // opened.
  if (::fstat(fd, &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode)) return not_a_file();
  r.stamp = stamp_of(st);
  if (st.st_size > max_size) {
    r.outcome = FileRead::Outcome::too_large;
    r.error = "larger than " + std::to_string(max_size) + " bytes";
    return r;
  }
  // Read to the end, not to the size seen: the file may have grown since the fstat.
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    if (int e = inject(Call::read, path)) return failed(e);
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(errno);
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
    // The limit is tested again as the text grows, so a growing file overshoots it by at most one
    // chunk. Exactly max_size bytes are still accepted.
    if (static_cast<long long>(text.size()) > max_size) {
      r.outcome = FileRead::Outcome::too_large;
      r.error = "larger than " + std::to_string(max_size) + " bytes";
      return r;
    }
  }
  r.text = std::move(text);
  r.outcome = FileRead::Outcome::read;
  return r;
}

FileCommit PosixFileSystem::commit(const std::string& folder, const std::string& name, const std::string& text) {
  FileCommit c;
  const std::string path = path_in(folder, name);
  // mkstemp's name is new each time: nothing left at a fixed name can block the commit.
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = -1;
  if (int e = inject(Call::open_temp, path)) {
    c.error = failure("creating the temporary file", e);
    return c;
  }
  // Fills in the X's of tmp itself, which the later rename and unlink rely on. Being in the
  // target's folder keeps the rename within one file system, where it is atomic.
  fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    c.error = failure("creating the temporary file", errno);
    return c;
  }
  // Ends a commit that failed before the rename, leaving the old file untouched. err comes in by
  // value because close and unlink may overwrite errno. still_open is false once close() was
  // really called, even if it failed: the descriptor must not be closed twice.
  auto give_up = [&](const char* step, int err, bool still_open) {
    if (still_open) ::close(fd);
    ::unlink(tmp.c_str());
    c.error = failure(step, err);
    return c;
  };
  const char* p = text.data();
  size_t left = text.size();
  // A write may take only part: of 10000 bytes, 4096 written leave 5904 for the next round. Empty
  // text skips the loop and commits an empty file.
  while (left > 0) {
    if (int e = inject(Call::write, path)) return give_up("writing", e, true);
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return give_up("writing", errno, true);
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (int e = inject(Call::fsync, path)) return give_up("flushing to disk", e, true);
  // The data must be on disk before the rename, or a power cut could leave the name pointing at an
  // incomplete file.
  if (::fsync(fd) != 0) return give_up("flushing to disk", errno, true);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return give_up("reading back", errno, true);
  if (int e = inject(Call::close, path)) return give_up("closing", e, true);
  if (::close(fd) != 0) return give_up("closing", errno, false);
  if (int e = inject(Call::rename, path)) return give_up("replacing the file", e, false);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return give_up("replacing the file", errno, false);
  // Taken from the temporary before it was closed; renaming changes neither inode, size nor
  // modification time. From here on the new text is in place, even if a folder step fails and ok
  // stays false.
  c.stamp = stamp_of(st);
  // Until the folder is on disk, a power cut can bring back the old name: the commit is only
  // done once it is.
  const std::string dir_path = folder.empty() ? "." : folder;
  if (int e = inject(Call::open_folder, path)) {
    c.error = failure("opening the folder to flush it", e);
    return c;
  }
  const int dir = ::open(dir_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    c.error = failure("opening the folder to flush it", errno);
    return c;
  }
  int err = inject(Call::fsync_folder, path);
  if (err == 0 && ::fsync(dir) != 0) err = errno;
  ::close(dir);
  if (err != 0) {
    c.error = failure("flushing the folder to disk", err);
    return c;
  }
  c.ok = true;
  return c;
}

namespace {

// A stale entry at the lock's path that is not a lock file: an empty folder is removed, a
// FIFO, socket, device node or link unlinked (only the name goes, never what a link points
// at), and a folder with something in it moved aside whole.
void clear_stale(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    ::unlink(path.c_str());
    return;
  }
  if (::rmdir(path.c_str()) == 0) return;
  // Takes the first free number, so earlier folders moved aside are kept: with .stale-1 present,
  // .stale-2 is used.
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = path + ".stale-" + std::to_string(n);
    struct stat other {};
    if (::lstat(aside.c_str(), &other) == 0) continue;
    ::rename(path.c_str(), aside.c_str());
    return;
  }
}

}  // namespace

FileLock PosixFileSystem::lock(const std::string& folder, const std::string& name) {
  FileLock l;
  const std::string path = path_in(folder, name) + ".lock";
  // The first round may clear a stale entry; the second then tries the freed name once more.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
      const int err = errno;
      // What a non-file answers when opened for writing: a folder EISDIR, a link ELOOP under
      // O_NOFOLLOW, a socket ENXIO or, on some systems, EOPNOTSUPP. A FIFO can open, and is caught
      // by the fstat below.
      if (err == EISDIR || err == ELOOP || err == ENXIO || err == EOPNOTSUPP) {
        clear_stale(path);
        continue;
      }
      l.error = failure("opening the lock file", err);
      return l;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      clear_stale(path);
      continue;
    }
    // The lock lasts as long as this open descriptor, so on success fd is not closed but handed
    // over as the handle.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      l.outcome = FileLock::Outcome::held;
      l.handle = fd;
      return l;
    }
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      l.outcome = FileLock::Outcome::busy;
      return l;
    }
    l.error = failure("locking", err);
    return l;
  }
  l.error = "the lock file's name is taken by something that cannot be cleared";
  return l;
}

void PosixFileSystem::unlock(int handle) {
  if (handle >= 0) ::close(handle);  // releases the flock
}

void PosixFileSystem::remove_leftovers(const std::string& folder, const std::string& name) {
  auto remove_if_file = [](const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  };
  // The fixed name earlier versions used.
  remove_if_file(path_in(folder, name) + ".tmp");
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const std::string prefix = name + ".tmp-";
  while (const dirent* e = ::readdir(dir)) {
    const std::string entry = e->d_name;
    // Matches only what mkostemp makes, six characters after the prefix: for "save.ini" that is 13
    // + 6 = 19. A commit still running has such a name too, so this must not run beside one for
    // the same file.
    if (entry.size() == prefix.size() + 6 && entry.compare(0, prefix.size(), prefix) == 0)
      remove_if_file(path_in(folder, entry));
  }
  ::closedir(dir);
}

std::shared_ptr<FileSystem> native_file_system() {
  static const std::shared_ptr<FileSystem> fs = std::make_shared<PosixFileSystem>();
  return fs;
}

}  // namespace platform
