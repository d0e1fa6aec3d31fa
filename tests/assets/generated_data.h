// The generated data folder as the art and sound tests read it: its manifest, parsed once for
// the whole test program.
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>

namespace assets_test {

// Null when the file is missing and discarded when it does not parse, so the checks on it fail
// instead of the parse throwing.
inline const nlohmann::json& manifest() {
  static const nlohmann::json m = [] {
    std::ifstream in(VELQUORA_DATA_DIR "/manifest.json");
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  }();
  return m;
}

}  // namespace assets_test
