// Steps the storage and save tests share: one value committed and waited for, and the lines of
// a captured warning.
#pragma once

#include "engine/storage.h"

#include <algorithm>
#include <string>

namespace platform_test {

// Opens `file`, writes one number and closes it, then waits until the commit is on disk: true
// when the close and the wait both succeeded.
inline bool commit_number(engine::IniStorage& s, const std::string& file, const std::string& section,
                          const std::string& key, double value) {
  s.open(file);
  s.write_real(section, key, value);
  const bool closed = s.close();
  return s.flush() && closed;
}

inline long count_lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

}  // namespace platform_test
