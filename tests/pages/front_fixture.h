// Sessions that boot from a save file written beforehand, the way the program starts: the
// first frame's main-menu host reads it.
#pragma once

#include "engine/world.h"
#include "persistence/de_crypt_string.h"
#include "state/game.h"
#include "support/harness.h"
#include "pages/game_start.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace front_test {

inline std::string scrambled(const std::string& plain) {
  engine::Random r(3);
  return game::de_crypt_string(plain, true, r);
}
inline std::string scrambled(long long n) { return scrambled(std::to_string(n)); }

// A game past its first start: 150 tokens, one white i5000, started `runs` times before.
inline std::string installed_save(int runs, const std::string& extra_game = "", const std::string& settings = "") {
  std::ostringstream o;
  o << "[settings]\n" << settings << "[game]\nruns = " << runs << "\ntokens = " << scrambled(150)
    << "\ncars = 0\ncar0 = " << scrambled("i5000") << "\nactive_car = " << scrambled(0) << "\nversion = 2\n"
    << extra_game;
  return o.str();
}

class FrontTest : public ::testing::Test {
 protected:
  // Writes the save (nothing for "") into a new folder and starts a session on it.
  void boot(const std::string& save, const std::string& locale = "en_US") {
    folder = dir.path / ("start" + std::to_string(++starts));
    std::filesystem::create_directories(folder);
    if (!save.empty()) std::ofstream(folder / "save_data.ini") << save;
    restart(locale);
  }
  // A new process on the same save folder.
  void restart(const std::string& locale = "en_US") {
    h.reset();
    auto o = test::headless_options(1, folder.string());
    o.locale = locale;
    h = std::make_unique<test::Harness>(o);
  }
  void run(const std::string& script) {
    const auto r = h->run(script);
    ASSERT_EQ(r.error, "") << script;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) h->session().frame();
  }
  // Runs frames until `done` holds; false if it never did within `most`.
  bool frames_until(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      h->session().frame();
    }
    return done();
  }
  std::string saved() const {
    if (h) h->world().storage().flush();
    std::ifstream in(folder / "save_data.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The value of `key` in the save file's text, "" when it is not there.
  std::string saved_value(const std::string& key) const {
    std::istringstream in(saved());
    for (std::string line; std::getline(in, line);)
      if (line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3);
    return "";
  }
  engine::World& world() { return h->world(); }
  game::global_state& state() { return h->state(); }
  game::game_start* host() { return world().first<game::game_start>(); }

  test::TempDir dir;
  std::filesystem::path folder;
  int starts = 0;
  std::unique_ptr<test::Harness> h;
};

}  // namespace front_test
