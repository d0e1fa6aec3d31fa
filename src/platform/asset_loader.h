// Reads the generated data folder (manifest, atlases, backgrounds) into engine::Assets and the
// canvas's textures. Every missing or unreadable file is an error naming it.
#pragma once

#include "engine/assets.h"
#include "platform/sdl_canvas.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace platform {

// Returns an error message, or nothing when everything loaded.
std::optional<std::string> load_assets(const std::string& data_dir, engine::Assets& assets, SdlCanvas& canvas);

// The same load in pieces, so that a browser page, whose thread the load holds, can draw its
// progress between them: begin() reads the manifest, the backgrounds' sizes, the sounds' headers
// and the fonts and starts decoding the atlases; each step() takes one decoded atlas to its
// texture (false once none is left); finish() takes the rest and hands the sprites to `assets`.
// The assets and the canvas must outlive the load.
class AssetLoad {
 public:
  static std::variant<std::unique_ptr<AssetLoad>, std::string> begin(const std::string& data_dir,
                                                                     engine::Assets& assets, SdlCanvas& canvas);
  ~AssetLoad();
  bool step();
  double progress() const;  // the share of the atlases taken, 0 to 1
  std::optional<std::string> finish();

 private:
  AssetLoad();
  struct State;
  std::unique_ptr<State> s_;
};

// Where the data folder is: $VELQUORA_DATA, then beside the program, then the installed share folder.
std::string find_data_dir(const char* argv0);

}  // namespace platform
