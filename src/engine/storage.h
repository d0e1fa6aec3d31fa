// INI file storage with the open / read / write / close pattern the save code is written in.
// Closing after a write commits atomically; a failed commit keeps the old file and the values in
// memory, and the next commit tries again.
#pragma once

#include <string>

namespace engine {

class IniStorage {
 public:
  virtual ~IniStorage() = default;

  // Opens a file by name inside the save folder. Opening an open file is a no-op.
  virtual void open(const std::string& file_name) = 0;
  // Commits pending writes (if any) and closes. Returns false when the file cannot be saved
  // right now; the values stay in memory either way.
  virtual bool close() = 0;
  // Waits until every committed change is on disk, for code that reads the files themselves.
  // Returns false when some of it could not be written.
  virtual bool flush() { return true; }

  virtual std::string read_string(const std::string& section, const std::string& key,
                                  const std::string& fallback) = 0;
  virtual double read_real(const std::string& section, const std::string& key, double fallback) = 0;
  virtual bool key_exists(const std::string& section, const std::string& key) = 0;
  virtual void write_string(const std::string& section, const std::string& key, const std::string& value) = 0;
  virtual void write_real(const std::string& section, const std::string& key, double value) = 0;
  virtual void key_delete(const std::string& section, const std::string& key) = 0;

  // The folder files live in (created on demand).
  virtual std::string folder() const = 0;

  // The last open found a file that could not be read (too large, not INI text); it reads as
  // empty so the caller can fall back to a copy.
  virtual bool last_open_failed() const { return false; }
  // The open file on disk is such an unreadable file and no commit has replaced it yet: move it
  // aside before writing if it should be kept.
  virtual bool damaged() const { return false; }

  // Why the writes of a file stay in memory for the rest of this run: another running copy
  // holds it, or it is there but could not be read (so it must not be written over).
  enum class Hold { none, other_copy, unreadable };
  virtual Hold held(const std::string& /*file_name*/) const { return Hold::none; }
  // From now on keeps the writes of a file in memory only, as for one that could not be read:
  // for a file that is there and must not be written over.
  virtual void hold(const std::string& /*file_name*/) {}
  // Replaces `to` by a copy of `from` as it is on disk, through the same atomic, durable commit
  // as a save, and waits for it. Only a good file is copied. False, with one warning, when the
  // copy could not be made.
  virtual bool copy_file(const std::string& /*from*/, const std::string& /*to*/) { return false; }
  // `file_name` on disk is a regular file of INI text holding at least one key.
  virtual bool holds_values(const std::string& /*file_name*/) { return false; }
};

}  // namespace engine
