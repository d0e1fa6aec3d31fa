// The desktop's own settings, kept beside the save in desktop.ini and never in the save: where
// the window was and how large, full screen or not, on which display, and which physical key
// stands for each of the game's keys. A player may edit the file; an entry that makes no sense
// keeps its default and says so in one line on stderr.
#pragma once

#include "engine/input.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct WindowPlace {
  int x = 0, y = 0, width = 1280, height = 720;
  bool fullscreen = false;
  int display = 0;
};

struct DesktopSettings {
  std::optional<WindowPlace> window;  // none before the first window closed
  std::array<int, engine::key_count> keys{};  // SDL key codes
};

inline constexpr const char* desktop_settings_file = "desktop.ini";

// Reads the file in `folder`; a missing file gives the defaults. Each bad entry adds one line
// to `warnings` and keeps its default.
DesktopSettings load_desktop_settings(const std::filesystem::path& folder, std::vector<std::string>& warnings);
// Writes the window's place and every binding (by SDL's key names), replacing the file whole.
bool save_desktop_settings(const std::filesystem::path& folder, const DesktopSettings& s);

}  // namespace platform
