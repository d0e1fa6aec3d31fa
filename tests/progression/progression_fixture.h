// A run in a headless session, with the save file at hand and the progression kinds to create.
#pragma once

#include "persistence/de_crypt_string.h"
#include "run/run_fixture.h"

#include <optional>
#include <string>

namespace test {

class ProgressionTest : public RunTest {
 protected:
  // A scrambled number of section "game" as the save holds it; nothing when missing.
  std::optional<int> saved(const std::string& key) {
    auto& ini = h.world().storage();
    ini.open("save_data.ini");
    const std::string v = ini.read_string("game", key, "");
    ini.close();
    if (v.empty()) return std::nullopt;
    return game::plain_number(game::de_crypt_string(v));
  }
  template <class T>
  std::vector<T*> all() {
    return h.world().all<T>();
  }
};

}  // namespace test
