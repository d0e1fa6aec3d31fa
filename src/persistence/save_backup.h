// Keeping a damaged save file and the copy of the last good one. Works on the files in the
// storage's folder, next to the storage's own atomic commits.
#pragma once

#include "engine/storage.h"

#include <string>

namespace game {

enum class save_recovery { none, from_backup, from_defaults };

// Opens the save file; when the storage reports it damaged, moves it aside as the first free
// "<file>.damaged-N" and puts the backup in its place (moving a damaged backup aside the same
// way). Leaves the file open.
save_recovery open_save_checked(engine::IniStorage& storage);

// Copies the save file, which must be closed and good, to "<file>.bak" through a temporary
// file and a rename, so a crash mid-copy never leaves a torn backup.
void write_save_backup(engine::IniStorage& storage);

}  // namespace game
