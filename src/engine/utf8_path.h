// Paths are kept as UTF-8 text. std::filesystem reads and writes a plain std::string in the
// local code page on Windows, which loses an accented user name; these go through char8_t.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

inline std::filesystem::path utf8_path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8_text(const std::filesystem::path& path) {
  const std::u8string u = path.u8string();
  return std::string(u.begin(), u.end());
}

}  // namespace engine
