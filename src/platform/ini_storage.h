// The save file store: INI documents in one folder, read through SimpleIni and committed with an
// atomic, durable replace (see FileSystem::commit), so a crash or a power cut at any instant
// leaves either the old or the new file.
//
// Each file keeps its parsed document in memory, and reads always come from there. close() after
// a write only turns the document into text and hands it to the store's writer thread, which
// does the disk work; a frame never waits for an fsync. Commits of one file land in order, and
// when several wait only the newest is written, as it holds all the others. A commit the writer
// could not land (the folder's flush included) stays pending: the next close of that file (or
// flush(), or the destructor) tries it again, and one warning line per streak of failures goes
// to stderr, printed by the game's thread at its next close or flush.
//
// close() returns false when the file cannot be saved right now: another copy holds its lock,
// the file could not be read, or the last write of it that finished had failed (its retry is
// then queued). The values are in memory either way, so callers may ignore it.
//
// A file that is there but cannot be read (an I/O error, no permission, or something other
// than a regular file at its path) is never written over: it reads as empty, one line on stderr
// says so, and its writes stay in memory for the rest of the run, as for a second running copy.
//
// The destructor lands everything pending (one more try for failed writes) before it returns.
// A lock file ("<file>.lock") is held from the first open until then; a second running copy
// that finds it taken plays on with its values in memory only.
#pragma once

#include "engine/storage.h"
#include "platform/file_system.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace platform {

class IniFileStorage final : public engine::IniStorage {
 public:
  // Files larger than this are not read (a damaged or foreign file).
  static constexpr long long max_file_size = 1 << 20;

  // writer_thread: commits land on a thread of the store's own; without it (a browser page has
  // one thread) each lands before the close() or flush() that made it returns.
  explicit IniFileStorage(std::string folder, std::shared_ptr<FileSystem> files = native_file_system(),
                          bool writer_thread = true);
  ~IniFileStorage() override;
  IniFileStorage(const IniFileStorage&) = delete;
  IniFileStorage& operator=(const IniFileStorage&) = delete;

  void open(const std::string& file_name) override;
  bool close() override;
  // Waits until the writer has landed everything handed to it, trying failed writes once more.
  // False when some closed file still holds values that are not on disk.
  bool flush() override;

  std::string read_string(const std::string& section, const std::string& key,
                          const std::string& fallback) override;
  double read_real(const std::string& section, const std::string& key, double fallback) override;
  bool key_exists(const std::string& section, const std::string& key) override;
  void write_string(const std::string& section, const std::string& key, const std::string& value) override;
  void write_real(const std::string& section, const std::string& key, double value) override;
  void key_delete(const std::string& section, const std::string& key) override;

  std::string folder() const override;

  // The last open found a file it could not read (too large, not an INI file): it reads as
  // empty, and stays untouched on disk until a commit replaces it.
  bool last_open_failed() const override;
  // The open file on disk is such an unreadable file and no commit of ours is on its way to
  // replace it.
  bool damaged() const override;
  // Another running copy holds the lock of the open file: writes stay in memory.
  bool lock_busy() const;
  Hold held(const std::string& file_name) const override;
  void hold(const std::string& file_name) override;
  bool copy_file(const std::string& from, const std::string& to) override;
  bool holds_values(const std::string& file_name) override;

  // How a real number is written: whole numbers without a decimal point ("150"), others in
  // the shortest text that reads back to the same double ("10.05").
  static std::string format_number(double value);

 private:
  struct Document;
  Document* current_ = nullptr;
  Document* last_ = nullptr;
  bool last_open_failed_ = false;
  std::string folder_;
  std::shared_ptr<FileSystem> files_;
  std::set<std::string> copy_warned_;  // copies whose failure was told, until one lands
  std::map<std::string, std::unique_ptr<Document>> documents_;

  // Shared with the writer thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Document*> queue_;
  bool stopping_ = false;
  std::thread writer_;
  bool writer_thread_;

  Document& document_for(const std::string& file_name);
  void take_lock(Document& d);
  void load(Document& d);
  bool commit(Document& d);
  void warn(Document& d, const std::string& what);
  void hand_over(Document& d, std::string text);
  void report(Document& d);
  void write_loop();
  void wake_writer();
  // Lands the front of the queue, letting go of the lock meanwhile.
  void write_next(std::unique_lock<std::mutex>& lock);
};

}  // namespace platform
