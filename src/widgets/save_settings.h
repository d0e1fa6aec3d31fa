// Single writes to the save file as the interface makes them: open, write one key, close.
#pragma once

#include "engine/world.h"

#include <string>

namespace game {

inline constexpr const char* save_file = "save_data.ini";

void save_setting(engine::World& world, const std::string& key, double value);
void save_setting(engine::World& world, const std::string& key, const std::string& value);
// A key of section "game", already in its saved form.
void save_game_value(engine::World& world, const std::string& key, const std::string& value);

}  // namespace game
