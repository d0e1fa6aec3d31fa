/*
 * Each call opens the save file, writes one key under "settings" or "game" and closes the file
 * again, so none stays open between calls; the value's type picks the real or the string form.
 */
#include "widgets/save_settings.h"

namespace game {

void save_setting(engine::World& world, const std::string& key, double value) {
  auto& ini = world.storage();
  ini.open(save_file);
  ini.write_real("settings", key, value);
  ini.close();
}

void save_setting(engine::World& world, const std::string& key, const std::string& value) {
  auto& ini = world.storage();
  ini.open(save_file);
  ini.write_string("settings", key, value);
  ini.close();
}

void save_game_value(engine::World& world, const std::string& key, const std::string& value) {
  auto& ini = world.storage();
  ini.open(save_file);
  ini.write_string("game", key, value);
  ini.close();
}

}  // namespace game
