#include "persistence/save_backup.h"

#include "persistence/save_data.h"

#include <filesystem>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

namespace {

fs::path in_folder(const engine::IniStorage& storage, const std::string& name) {
  const std::string folder = storage.folder();
  return folder.empty() ? fs::path(name) : fs::path(folder) / name;
}

// The first "<file>.damaged-N" that does not exist yet.
fs::path free_damaged_name(const fs::path& file) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".damaged-" + std::to_string(n);
    if (!fs::exists(candidate, ec) && !ec) return candidate;
    if (ec) return {};
  }
}

// Damaged copies, of the save or of its backup, share the save's numbering.
bool move_aside(const fs::path& file, const fs::path& save) {
  const fs::path target = free_damaged_name(save);
  if (target.empty()) return false;
  std::error_code ec;
  fs::rename(file, target, ec);
  return !ec;
}

bool copy_through_temporary(const fs::path& from, const fs::path& to) {
  fs::path tmp = to;
  tmp += ".copy";
  std::error_code ec;
  fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(tmp, to, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace

save_recovery open_save_checked(engine::IniStorage& storage) {
  storage.open(save_file_name);
  if (!storage.damaged()) return save_recovery::none;

  const fs::path file = in_folder(storage, save_file_name);
  fs::path backup = file;
  backup += ".bak";
  storage.close();
  if (!move_aside(file, file)) {
    // The damaged file cannot be kept; playing on from the defaults in memory still works, and
    // the storage leaves the file alone until the first commit.
    storage.open(save_file_name);
    return save_recovery::from_defaults;
  }
  std::error_code ec;
  if (fs::exists(backup, ec) && copy_through_temporary(backup, file)) {
    storage.open(save_file_name);
    if (!storage.damaged()) return save_recovery::from_backup;
    storage.close();
    fs::remove(file, ec);
    move_aside(backup, file);
  }
  storage.open(save_file_name);
  return save_recovery::from_defaults;
}

void write_save_backup(engine::IniStorage& storage) {
  const fs::path file = in_folder(storage, save_file_name);
  fs::path backup = file;
  backup += ".bak";
  // The copy is of the file on disk, which must first hold what was just committed.
  storage.flush();
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  copy_through_temporary(file, backup);
}

}  // namespace game
