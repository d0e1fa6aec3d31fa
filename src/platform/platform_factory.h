// Builds the platform services for a session: the real ones for a window, the headless twins
// for --headless and tests.
#pragma once

#include "engine/audio.h"
#include "engine/services.h"
#include "engine/storage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ServiceOptions {
  bool headless = false;
  std::string locale;  // "" = the device's
  std::string date;    // "" = today
  bool debug = false;
};

std::unique_ptr<engine::Audio> make_audio(bool headless, const std::string& data_dir);
std::unique_ptr<engine::IniStorage> make_storage(const std::string& folder);
std::unique_ptr<engine::Services> make_services(const ServiceOptions& o);
std::unique_ptr<engine::AchievementsService> make_achievements();
// Web addresses a headless session was asked to open, oldest first; clears the list.
std::vector<std::string> take_opened_urls(engine::Services& services);
// The per-user folder for the save file (SDL_GetPrefPath), or "" when there is none.
std::string default_save_dir();

}  // namespace platform
