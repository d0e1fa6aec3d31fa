// Reads the generated data folder (manifest, atlases, backgrounds) into engine::Assets and the
// canvas's textures. Every missing or unreadable file is an error naming it.
#pragma once

#include "engine/assets.h"
#include "platform/sdl_canvas.h"

#include <optional>
#include <string>

namespace platform {

// Returns an error message, or nothing when everything loaded.
std::optional<std::string> load_assets(const std::string& data_dir, engine::Assets& assets, SdlCanvas& canvas);

// Where the data folder is: $VELQUORA_DATA, then beside the program, then the installed share folder.
std::string find_data_dir(const char* argv0);

}  // namespace platform
