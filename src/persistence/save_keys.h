// The keys of save_data.ini, each named once with its section, for the code that reads the file
// at the start and the routines that write it.
#pragma once

#include <string>
#include <string_view>

namespace game::save_keys {

struct key {
  const char* section;
  const char* name;
};

// A family of keys numbered from 0: `bbg` + n, `car` + n, `color` + n, `achiv` + n.
struct numbered_key {
  const char* section;
  const char* prefix;
  std::string name(int n) const { return prefix + std::to_string(n); }
};

inline constexpr const char* settings = "settings";
inline constexpr const char* game = "game";
inline constexpr const char* social = "social";

// settings
inline constexpr key language{settings, "language"};      // text
inline constexpr key vquality{settings, "vquality"};      // number
inline constexpr key music{settings, "music"};            // number
inline constexpr key soundfx{settings, "soundfx"};        // number
inline constexpr key speed_m{settings, "speed_m"};        // text
inline constexpr key current_bg{settings, "current_bg"};  // scrambled
inline constexpr key ishd{settings, "ishd"};              // number, old format only

// game
inline constexpr key tokens{game, "tokens"};              // scrambled
inline constexpr key player_level{game, "player_level"};  // scrambled
inline constexpr key player_xp{game, "player_xp"};        // scrambled
inline constexpr key rank{game, "rank"};                  // scrambled
inline constexpr key record{game, "record"};              // scrambled
inline constexpr key pwrup{game, "pwrup"};                // scrambled
inline constexpr key bbgs{game, "bbgs"};                  // number
inline constexpr numbered_key bbg{game, "bbg"};           // scrambled
inline constexpr key runs{game, "runs"};                  // number
inline constexpr key version{game, "version"};            // number
inline constexpr key cars{game, "cars"};                  // number
inline constexpr numbered_key car{game, "car"};           // scrambled
inline constexpr numbered_key color{game, "color"};       // number
inline constexpr key active_car{game, "active_car"};      // scrambled
inline constexpr numbered_key achiv{game, "achiv"};       // scrambled
inline constexpr key old_color{game, "color"};            // number, old format only

}  // namespace game::save_keys
