#include "platform/ini_storage.h"

// Debian ships the template bodies behind this switch; this is the one file that needs them.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

// What a file looked like when we last read or wrote it; a change means someone else replaced
// it and the document in memory is stale.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp stamp_of(const struct stat& st) {
  return {true, st.st_dev, st.st_ino, st.st_size,
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

FileStamp stamp_of_path(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return stamp_of(st);
}

std::string path_in(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// SimpleIni accepts nearly any bytes; a save file is plain lines of sections, comments and
// key = value pairs, and anything else means the file is not ours or was damaged.
bool looks_like_ini(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 3) return false;
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || trim(line.substr(0, eq)).empty()) return false;
  }
  return true;
}

bool write_all(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// The disk half of a commit, run by the writer thread. On success `stamp` is what the new file
// looks like, so the next open does not take our own write for someone else's.
bool write_durably(const std::string& folder, const std::string& name, const std::string& text, FileStamp& stamp,
                   std::string& error) {
  const std::string path = path_in(folder, name);
  const std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = write_all(fd, text) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    error = std::strerror(err);
    return false;
  }
  // Makes the rename itself durable; the new file is in place either way.
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  stamp = stamp_of(st);
  return true;
}

// A line break inside a value would split it into a second, foreign line of the file.
std::string one_line(const std::string& value) {
  std::string out = value;
  for (char& c : out) {
    if (c == '\n' || c == '\r' || c == '\0') c = ' ';
  }
  return out;
}

}  // namespace

struct IniFileStorage::Document {
  enum class Lock { none, held, busy };

  std::string name;
  CSimpleIniA ini{false, false, false};
  bool loaded = false;
  bool dirty = false;
  bool damaged = false;
  bool warned = false;  // one warning per streak of failed commits
  bool tmp_checked = false;
  Lock lock = Lock::none;
  int lock_fd = -1;

  // Shared with the writer, under the storage's mutex. The document is in the queue exactly
  // while `queued` holds text.
  std::optional<std::string> queued;  // the newest text waiting for the writer
  std::optional<std::string> failed;  // text whose write failed, kept for the retry
  bool in_flight = false;
  bool landed = false;  // a write landed since the game's thread last looked
  std::string error;    // why the last write failed, until reported
  FileStamp seen;
};

IniFileStorage::IniFileStorage(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

IniFileStorage::~IniFileStorage() {
  if (current_) close();
  flush();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  if (writer_.joinable()) writer_.join();
  for (auto& [name, d] : documents_) {
    if (d->lock_fd >= 0) ::close(d->lock_fd);  // releases the flock
  }
}

void IniFileStorage::hand_over(Document& d, std::string text) {
  {
    std::lock_guard lock(mutex_);
    if (!d.queued) queue_.push_back(&d);
    d.queued = std::move(text);
    d.failed.reset();  // the new text holds everything the failed one did
    if (!writer_.joinable()) writer_ = std::thread([this] { write_loop(); });
  }
  work_.notify_one();
}

void IniFileStorage::write_loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    Document* d = queue_.front();
    queue_.pop_front();
    std::string text = std::move(*d->queued);
    d->queued.reset();
    d->in_flight = true;
    lock.unlock();
    FileStamp stamp;
    std::string error;
    const bool ok = write_durably(folder_, d->name, text, stamp, error);
    lock.lock();
    d->in_flight = false;
    if (ok) {
      d->seen = stamp;
      d->landed = true;
      d->error.clear();
    } else {
      if (!d->queued) d->failed = std::move(text);
      d->error = std::move(error);
    }
    done_.notify_all();
  }
}

// What the writer found out, told on the game's thread so that nothing printed interleaves
// with the game's own output.
void IniFileStorage::report(Document& d) {
  std::string error;
  bool landed = false;
  bool failing = false;
  {
    std::lock_guard lock(mutex_);
    error = std::move(d.error);
    d.error.clear();
    landed = d.landed;
    d.landed = false;
    failing = d.failed.has_value();
  }
  if (!error.empty()) warn(d, error);
  if (landed && !failing) d.warned = false;
}

bool IniFileStorage::flush() {
  std::unique_lock lock(mutex_);
  bool retried = false;
  for (auto& [name, d] : documents_) {
    if (d->failed && !d->queued) {
      d->queued = std::move(*d->failed);
      d->failed.reset();
      queue_.push_back(d.get());
      retried = true;
    }
  }
  if (retried) work_.notify_one();
  done_.wait(lock, [this] {
    if (!queue_.empty()) return false;
    for (const auto& [name, d] : documents_)
      if (d->in_flight) return false;
    return true;
  });
  lock.unlock();
  bool all_on_disk = true;
  for (auto& [name, d] : documents_) {
    report(*d);
    std::lock_guard relock(mutex_);
    if (d->failed || (d->dirty && d.get() != current_)) all_on_disk = false;
  }
  return all_on_disk;
}

std::string IniFileStorage::folder() const { return folder_; }

IniFileStorage::Document& IniFileStorage::document_for(const std::string& file_name) {
  auto& slot = documents_[file_name];
  if (!slot) {
    slot = std::make_unique<Document>();
    slot->name = file_name;
  }
  return *slot;
}

namespace {

// A name the file's own syntax cannot carry (a control character, a byte-order mark that would
// open the file) would be written back as a line this reader rejects; no key of the game looks
// like that, so such entries of a hand-edited file are dropped when it is read.
bool writable_name(const char* name) {
  const std::string_view n = name ? name : "";
  if (n.find("\xEF\xBB\xBF") != std::string_view::npos) return false;
  for (unsigned char c : n)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

void drop_unwritable_names(CSimpleIniA& ini) {
  CSimpleIniA::TNamesDepend sections;
  ini.GetAllSections(sections);
  for (const auto& sec : sections) {
    if (!writable_name(sec.pItem)) {
      ini.Delete(sec.pItem, nullptr);
      continue;
    }
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(sec.pItem, keys);
    for (const auto& key : keys)
      if (!writable_name(key.pItem)) ini.Delete(sec.pItem, key.pItem);
  }
}

}  // namespace

void IniFileStorage::open(const std::string& file_name) {
  if (current_ && current_->name == file_name) return;
  if (current_) close();
  Document& d = document_for(file_name);
  const std::string path = path_in(folder_, file_name);

  if (d.lock == Document::Lock::none) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        d.lock = Document::Lock::held;
        d.lock_fd = fd;
      } else {
        ::close(fd);
        if (errno == EWOULDBLOCK) {
          d.lock = Document::Lock::busy;
          std::fprintf(stderr, "velquora: %s is in use by another running copy; this copy keeps its progress in memory only\n",
                       path.c_str());
          d.warned = true;
        }
      }
    }
  }
  // A temporary file left by a crash mid-commit; only the lock holder may touch it, another
  // copy could be writing it right now.
  if (d.lock == Document::Lock::held && !d.tmp_checked) {
    ::unlink((path + ".tmp").c_str());
    d.tmp_checked = true;
  }
  report(d);
  // Values not yet on disk (waiting, being written, or a failed write) win over the disk;
  // otherwise re-read only when the file changed under us.
  bool pending = false;
  FileStamp seen;
  {
    std::lock_guard lock(mutex_);
    pending = d.queued || d.in_flight || d.failed;
    seen = d.seen;
  }
  if (!d.dirty && !pending && (!d.loaded || stamp_of_path(path) != seen)) load(d);
  current_ = &d;
  last_ = &d;
  last_open_failed_ = d.damaged;
}

void IniFileStorage::load(Document& d) {
  const std::string path = path_in(folder_, d.name);
  d.ini.Reset();
  d.loaded = true;
  d.damaged = false;
  {
    std::lock_guard lock(mutex_);
    d.seen = {};
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // missing (or unreadable): nothing saved yet
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    d.seen = stamp_of(st);
  }
  if (!S_ISREG(st.st_mode) || st.st_size > max_file_size) {
    ::close(fd);
    d.damaged = true;
    return;
  }
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < text.size()) {
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  if (!looks_like_ini(text) || d.ini.LoadData(text) < 0) {
    d.ini.Reset();
    d.damaged = true;
    return;
  }
  drop_unwritable_names(d.ini);
}

bool IniFileStorage::close() {
  if (!current_) return true;
  Document& d = *current_;
  current_ = nullptr;
  report(d);
  bool previous_failed = false;
  {
    std::lock_guard lock(mutex_);
    previous_failed = d.failed.has_value();
    if (previous_failed && !d.dirty) {
      queue_.push_back(&d);
      d.queued = std::move(*d.failed);
      d.failed.reset();
    }
  }
  if (!d.dirty) {
    if (previous_failed) work_.notify_one();
    return !previous_failed;
  }
  return commit(d) && !previous_failed;
}

void IniFileStorage::warn(Document& d, const std::string& what) {
  if (d.warned) return;
  d.warned = true;
  std::fprintf(stderr, "velquora: could not save %s (%s); progress is kept in memory and saved with the next change\n",
               path_in(folder_, d.name).c_str(), what.c_str());
}

bool IniFileStorage::commit(Document& d) {
  const std::string path = path_in(folder_, d.name);
  if (d.lock == Document::Lock::busy) return false;  // warned when the lock was found taken
  if (d.lock != Document::Lock::held) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int err = errno;
      if (fd >= 0) ::close(fd);
      warn(d, std::strerror(err));
      return false;
    }
    d.lock = Document::Lock::held;
    d.lock_fd = fd;
  }

  std::string text;
  if (d.ini.Save(text) < 0) {
    warn(d, "cannot serialise");
    return false;
  }
  hand_over(d, std::move(text));
  d.dirty = false;
  // The unreadable file is as good as replaced: nobody should move our own commit aside, and
  // a failed write is retried until it lands.
  d.damaged = false;
  return true;
}

bool IniFileStorage::last_open_failed() const { return last_open_failed_; }

bool IniFileStorage::damaged() const {
  const Document* d = current_ ? current_ : last_;
  return d && d->damaged;
}

bool IniFileStorage::lock_busy() const {
  const Document* d = current_ ? current_ : last_;
  return d && d->lock == Document::Lock::busy;
}

std::string IniFileStorage::read_string(const std::string& section, const std::string& key,
                                        const std::string& fallback) {
  assert(current_ && "read without open");
  if (!current_) return fallback;
  const char* v = current_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  return v ? std::string(v) : fallback;
}

double IniFileStorage::read_real(const std::string& section, const std::string& key, double fallback) {
  assert(current_ && "read without open");
  if (!current_) return fallback;
  const char* v = current_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  if (!v) return fallback;
  std::string_view text = trim(v);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double out = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return fallback;
  return out;
}

bool IniFileStorage::key_exists(const std::string& section, const std::string& key) {
  assert(current_ && "read without open");
  return current_ && current_->ini.GetValue(section.c_str(), key.c_str(), nullptr) != nullptr;
}

void IniFileStorage::write_string(const std::string& section, const std::string& key, const std::string& value) {
  assert(current_ && "write without open");
  if (!current_) return;
  const std::string clean = one_line(value);
  const char* old = current_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  // An unchanged value costs no commit; the file already holds it.
  if (old && clean == old && !current_->damaged) return;
  current_->ini.SetValue(section.c_str(), key.c_str(), clean.c_str());
  current_->dirty = true;
}

void IniFileStorage::write_real(const std::string& section, const std::string& key, double value) {
  write_string(section, key, format_number(value));
}

void IniFileStorage::key_delete(const std::string& section, const std::string& key) {
  assert(current_ && "write without open");
  if (current_ && current_->ini.Delete(section.c_str(), key.c_str())) current_->dirty = true;
}

void IniFileStorage::section_delete(const std::string& section) {
  assert(current_ && "write without open");
  if (current_ && current_->ini.Delete(section.c_str(), nullptr)) current_->dirty = true;
}

std::string IniFileStorage::format_number(double value) {
  char buf[64];
  std::to_chars_result r;
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9e18) {
    r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
  } else {
    r = std::to_chars(buf, buf + sizeof buf, value);
  }
  return std::string(buf, r.ptr);
}

}  // namespace platform
