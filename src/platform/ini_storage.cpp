#include "platform/ini_storage.h"

// Debian ships the template bodies behind this switch; this is the one file that needs them.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <fmt/format.h>

#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace platform {

namespace {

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
  // There but not readable: never written over, its writes stay in memory.
  bool unreadable = false;
  Lock lock = Lock::none;
  int lock_handle = -1;

  // Shared with the writer, under the storage's mutex. The document is in the queue exactly
  // while `queued` holds text.
  std::optional<std::string> queued;  // the newest text waiting for the writer
  std::optional<std::string> failed;  // text whose write failed, kept for the retry
  bool in_flight = false;
  bool landed = false;  // a write landed since the game's thread last looked
  std::string error;    // why the last write failed, until reported
  FileStamp seen;
};

IniFileStorage::IniFileStorage(std::string folder, std::shared_ptr<FileSystem> files, bool writer_thread)
    : folder_(std::move(folder)), files_(std::move(files)), writer_thread_(writer_thread) {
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
    if (d->lock == Document::Lock::held) files_->unlock(d->lock_handle);
  }
}

void IniFileStorage::hand_over(Document& d, std::string text) {
  {
    std::lock_guard lock(mutex_);
    if (!d.queued) queue_.push_back(&d);
    d.queued = std::move(text);
    d.failed.reset();  // the new text holds everything the failed one did
  }
  wake_writer();
}

void IniFileStorage::wake_writer() {
  if (writer_thread_) {
    {
      std::lock_guard lock(mutex_);
      if (!writer_.joinable()) writer_ = std::thread([this] { write_loop(); });
    }
    work_.notify_one();
    return;
  }
  std::unique_lock lock(mutex_);
  while (!queue_.empty()) write_next(lock);
}

void IniFileStorage::write_loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    write_next(lock);
  }
}

void IniFileStorage::write_next(std::unique_lock<std::mutex>& lock) {
  Document* d = queue_.front();
  queue_.pop_front();
  std::string text = std::move(*d->queued);
  d->queued.reset();
  d->in_flight = true;
  lock.unlock();
  FileCommit result = files_->commit(folder_, d->name, text);
  lock.lock();
  d->in_flight = false;
  if (result.ok) {
    d->seen = result.stamp;
    d->landed = true;
    // An error stays until told, even when a retry landed since: the disk failed once.
  } else {
    if (!d->queued) d->failed = std::move(text);
    d->error = std::move(result.error);
  }
  done_.notify_all();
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
  if (retried) {
    lock.unlock();
    wake_writer();
    lock.lock();
  }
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

  if (d.lock == Document::Lock::none) take_lock(d);
  // A temporary file left by a crash mid-commit; only the lock holder may touch it, another
  // copy could be writing it right now.
  if (d.lock == Document::Lock::held && !d.tmp_checked) {
    files_->remove_leftovers(folder_, file_name);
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
  if (!d.unreadable && !d.dirty && !pending && (!d.loaded || files_->stamp(path) != seen)) load(d);
  current_ = &d;
  last_ = &d;
  last_open_failed_ = d.damaged;
}

void IniFileStorage::take_lock(Document& d) {
  std::string error;
  if (!files_->make_folder(folder_, error)) return;  // the commit tries again and warns
  const FileLock l = files_->lock(folder_, d.name);
  if (l.outcome == FileLock::Outcome::held) {
    d.lock = Document::Lock::held;
    d.lock_handle = l.handle;
  } else if (l.outcome == FileLock::Outcome::busy) {
    d.lock = Document::Lock::busy;
    std::fprintf(stderr, "velquora: %s is in use by another running copy; this copy keeps its progress in memory only\n",
                 path_in(folder_, d.name).c_str());
    d.warned = true;
  }
}

void IniFileStorage::load(Document& d) {
  const std::string path = path_in(folder_, d.name);
  d.ini.Reset();
  d.loaded = true;
  d.damaged = false;
  // A fault of one read is tried again at once; the start never waits on a failing disk.
  FileRead r;
  for (int attempt = 0; attempt < 3; ++attempt) {
    r = files_->read(path, max_file_size);
    if (r.outcome != FileRead::Outcome::failed) break;
  }
  {
    std::lock_guard lock(mutex_);
    d.seen = r.stamp;
  }
  switch (r.outcome) {
    case FileRead::Outcome::missing:
      return;  // nothing saved yet
    case FileRead::Outcome::too_large:
      d.damaged = true;
      return;
    case FileRead::Outcome::not_a_file:
    case FileRead::Outcome::failed:
      d.unreadable = true;
      d.warned = true;
      std::fprintf(stderr,
                   "velquora: cannot read %s (%s); it is left as it is, and this run keeps its progress in memory "
                   "only\n",
                   path.c_str(), r.error.c_str());
      return;
    case FileRead::Outcome::read:
      break;
  }
  if (!looks_like_ini(r.text) || d.ini.LoadData(r.text) < 0) {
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
    if (previous_failed) wake_writer();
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
  // Warned when the lock was found taken or the file could not be read.
  if (d.lock == Document::Lock::busy || d.unreadable) return false;
  if (d.lock != Document::Lock::held) {
    std::string error;
    if (!files_->make_folder(folder_, error)) {
      warn(d, error);
      return false;
    }
    const FileLock l = files_->lock(folder_, d.name);
    if (l.outcome != FileLock::Outcome::held) {
      warn(d, l.outcome == FileLock::Outcome::busy ? "in use by another running copy" : l.error);
      return false;
    }
    d.lock = Document::Lock::held;
    d.lock_handle = l.handle;
  }

  std::string text;
  if (d.ini.Save(text) < 0) {
    warn(d, "cannot serialise");
    return false;
  }
  // One file format on every system: SimpleIni ends its lines with CR LF on Windows. Values
  // hold no CR (one_line), so every CR is one of those.
  std::erase(text, '\r');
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

engine::IniStorage::Hold IniFileStorage::held(const std::string& file_name) const {
  const auto it = documents_.find(file_name);
  if (it == documents_.end()) return Hold::none;
  if (it->second->lock == Document::Lock::busy) return Hold::other_copy;
  if (it->second->unreadable) return Hold::unreadable;
  return Hold::none;
}

void IniFileStorage::hold(const std::string& file_name) {
  Document& d = document_for(file_name);
  d.unreadable = true;
  d.dirty = false;
  d.warned = true;  // the caller says why
}

bool IniFileStorage::holds_values(const std::string& file_name) {
  const FileRead r = files_->read(path_in(folder_, file_name), max_file_size);
  if (r.outcome != FileRead::Outcome::read || !looks_like_ini(r.text)) return false;
  CSimpleIniA ini(false, false, false);
  if (ini.LoadData(r.text) < 0) return false;
  CSimpleIniA::TNamesDepend sections;
  ini.GetAllSections(sections);
  for (const auto& sec : sections)
    if (ini.GetSectionSize(sec.pItem) > 0) return true;
  return false;
}

bool IniFileStorage::copy_file(const std::string& from, const std::string& to) {
  // Only a copy that holds a file's lock writes beside it, and nothing is copied over a file
  // that could not be read.
  auto allowed = [this](const std::string& name) {
    const auto it = documents_.find(name);
    return it != documents_.end() && it->second->lock == Document::Lock::held && !it->second->unreadable;
  };
  if (!allowed(from) && !allowed(to)) return false;
  flush();  // the copy is of the disk, which must first hold what was committed
  std::string error;
  const FileRead r = files_->read(path_in(folder_, from), max_file_size);
  if (r.outcome != FileRead::Outcome::read) {
    error = r.outcome == FileRead::Outcome::missing ? "the file to copy is missing" : r.error;
  } else if (r.text.empty() || !looks_like_ini(r.text)) {
    error = "the file to copy is not a good save";
  } else {
    const FileCommit c = files_->commit(folder_, to, r.text);
    if (c.ok) {
      copy_warned_.erase(to);
      return true;
    }
    error = c.error;
  }
  if (copy_warned_.insert(to).second)
    std::fprintf(stderr, "velquora: could not write %s (%s); the save itself is unaffected\n",
                 path_in(folder_, to).c_str(), error.c_str());
  return false;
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
  // Plain decimal numbers only (strtod alone would also take hexadecimal and "inf"); the
  // program never sets a locale, so the decimal point is '.'.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return fallback;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double out = std::strtod(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return fallback;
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

std::string IniFileStorage::format_number(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9e18)
    return std::to_string(static_cast<long long>(value));
  // fmt's shortest text that reads back to the same double; not every standard library the
  // game is built with has a floating-point std::to_chars.
  return fmt::format("{}", value);
}

}  // namespace platform
