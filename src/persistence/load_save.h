// Reading the whole save file into global_state, once per process at the first start of the
// main menu. The caller fills the car catalogue names and seeds the random generator before,
// and acts on the result after: the first start goes to the intro, the rating prompt is
// raised, the sound-effect groups are loaded.
//
// A file the storage cannot parse is moved aside as "save_data.ini.damaged-N" (never
// overwritten) and replaced by "save_data.ini.bak", the copy taken after the last start that
// read a good file; without one the game starts from the defaults.
#pragma once

#include "engine/services.h"
#include "engine/storage.h"
#include "state/global_state.h"

namespace game {

struct load_result {
  bool first_start = false;       // no token balance saved: the intro runs
  bool rating_prompt = false;     // this is the 11th or the 101st start
  bool load_sound_groups = false; // sound effects are on
  bool recovered_from_backup = false;
  bool started_from_defaults_after_damage = false;
  // The save's writes stay in memory for this run: it could not be read, or another copy runs.
  engine::IniStorage::Hold held = engine::IniStorage::Hold::none;
};

load_result load_save(engine::IniStorage& storage, global_state& state, const engine::Locale& device);

}  // namespace game
