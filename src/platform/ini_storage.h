// The save file store: INI documents in one folder, read through SimpleIni and committed with an
// atomic replace (temporary file, fsync, rename, fsync of the folder), so a crash at any instant
// leaves either the old or the new file.
//
// Each file keeps its parsed document in memory between open and close. A failed commit keeps
// the document dirty: the values stay readable and the next close tries again. A lock file
// ("<file>.lock") is held from the first open until the store is destroyed; a second running
// copy that finds it taken plays on with its values in memory only.
#pragma once

#include "engine/storage.h"

#include <map>
#include <memory>
#include <string>

namespace platform {

class IniFileStorage final : public engine::IniStorage {
 public:
  // Files larger than this are not read (a damaged or foreign file).
  static constexpr long long max_file_size = 1 << 20;

  explicit IniFileStorage(std::string folder);
  ~IniFileStorage() override;
  IniFileStorage(const IniFileStorage&) = delete;
  IniFileStorage& operator=(const IniFileStorage&) = delete;

  void open(const std::string& file_name) override;
  bool close() override;

  std::string read_string(const std::string& section, const std::string& key,
                          const std::string& fallback) override;
  double read_real(const std::string& section, const std::string& key, double fallback) override;
  bool key_exists(const std::string& section, const std::string& key) override;
  void write_string(const std::string& section, const std::string& key, const std::string& value) override;
  void write_real(const std::string& section, const std::string& key, double value) override;
  void key_delete(const std::string& section, const std::string& key) override;
  void section_delete(const std::string& section) override;

  std::string folder() const override;

  // The last open found a file it could not read (too large, not an INI file): it reads as
  // empty, and stays untouched on disk until a commit replaces it.
  bool last_open_failed() const override;
  // The open file on disk is such an unreadable file and no commit has replaced it yet.
  bool damaged() const override;
  // Another running copy holds the lock of the open file: writes stay in memory.
  bool lock_busy() const;

  // How a real number is written: whole numbers without a decimal point ("150"), others in
  // the shortest text that reads back to the same double ("10.05").
  static std::string format_number(double value);

 private:
  struct Document;
  Document* current_ = nullptr;
  Document* last_ = nullptr;
  bool last_open_failed_ = false;
  std::string folder_;
  std::map<std::string, std::unique_ptr<Document>> documents_;

  Document& document_for(const std::string& file_name);
  void load(Document& d);
  bool commit(Document& d);
  void warn(Document& d, const std::string& what);
};

}  // namespace platform
