// Keeping a damaged save file and the copy of the last good one. Works on the files in the
// storage's folder, next to the storage's own atomic commits.
#pragma once

#include "engine/storage.h"

#include <string>

namespace game {

enum class save_recovery { none, from_backup, from_defaults };

// Opens the save file; when the storage reports it damaged, moves it aside as the first free
// "<file>.damaged-N" and puts the backup in its place when the backup is a good file holding
// values (a damaged or empty backup is moved aside the same way). A damaged save that cannot be
// moved aside stays where it is, and the run keeps its writes in memory. Says what it did on
// stderr.
// Leaves the file open.
save_recovery open_save_checked(engine::IniStorage& storage);

// Copies the save file, which must be closed and good, to "<file>.bak" with the storage's atomic,
// durable commit, so neither a crash nor a power cut leaves a torn or empty backup. Nothing is
// copied while the save is held in memory (unreadable, or another copy's); a failed copy is
// warned once and leaves the old backup.
void write_save_backup(engine::IniStorage& storage);

}  // namespace game
