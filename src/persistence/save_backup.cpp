#include "persistence/save_backup.h"

#include "persistence/save_data.h"

#include "engine/utf8_path.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

namespace {

const std::string backup_name = std::string(save_file_name) + ".bak";

fs::path in_folder(const engine::IniStorage& storage, const std::string& name) {
  const std::string folder = storage.folder();
  return folder.empty() ? engine::utf8_path(name) : engine::utf8_path(folder) / engine::utf8_path(name);
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// The first "<file>.damaged-N" that nothing stands at yet, not even a dangling link.
fs::path free_damaged_name(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".damaged-" + std::to_string(n);
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(candidate, ec);
    if (ec && st.type() != fs::file_type::not_found) return {};
    if (!fs::exists(st)) return candidate;
  }
}

// Damaged copies, of the save or of its backup, share the save's numbering.
fs::path move_aside(const fs::path& file, const fs::path& save) {
  const fs::path target = free_damaged_name(save);
  if (target.empty()) return {};
  std::error_code ec;
  fs::rename(file, target, ec);
  return ec ? fs::path() : target;
}

}  // namespace

save_recovery open_save_checked(engine::IniStorage& storage) {
  storage.open(save_file_name);
  if (!storage.damaged()) return save_recovery::none;

  const fs::path file = in_folder(storage, save_file_name);
  storage.close();
  // A backup that holds nothing (one an earlier version left empty by a power cut) or that
  // does not parse is no recovery: starting from it would pass a first start off as the save.
  const bool good_backup = storage.holds_values(backup_name);
  const fs::path kept = move_aside(file, file);
  if (kept.empty()) {
    // Where it cannot be set aside it stays, and nothing of this run is written over it.
    std::fprintf(stderr,
                 "velquora: %s cannot be read and cannot be moved aside; it is left as it is, and this run keeps its "
                 "progress in memory only\n",
                 file.string().c_str());
    storage.hold(save_file_name);
    storage.open(save_file_name);
    return save_recovery::from_defaults;
  }
  if (good_backup && storage.copy_file(backup_name, save_file_name)) {
    storage.open(save_file_name);
    if (!storage.damaged()) {
      std::fprintf(stderr, "velquora: %s could not be read; it is kept as %s and the backup is used\n",
                   file.string().c_str(), kept.filename().string().c_str());
      return save_recovery::from_backup;
    }
    storage.close();
    std::error_code ec;
    fs::remove(file, ec);
  }
  const fs::path backup = in_folder(storage, backup_name);
  fs::path backup_kept;
  if (present(backup) && !good_backup) backup_kept = move_aside(backup, file);
  std::fprintf(stderr, "velquora: %s could not be read and there is no good backup; it is kept as %s%s%s and the game starts afresh\n",
               file.string().c_str(), kept.filename().string().c_str(),
               backup_kept.empty() ? "" : ", the backup as ", backup_kept.filename().string().c_str());
  storage.open(save_file_name);
  return save_recovery::from_defaults;
}

void write_save_backup(engine::IniStorage& storage) {
  if (storage.held(save_file_name) != engine::IniStorage::Hold::none) return;
  storage.copy_file(save_file_name, backup_name);
}

}  // namespace game
