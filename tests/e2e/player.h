// A player at the screen: taps where the widgets are drawn, reads back what the harness prints
// and the save file the game wrote, and restarts the program on the same save folder.
#pragma once

#include "support/harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace e2e {

using nlohmann::json;

// save_data.ini as the game left it: section -> key -> value, as written.
struct SaveFile {
  std::map<std::string, std::map<std::string, std::string>> sections;
  bool exists = false;

  bool has(const std::string& section, const std::string& key) const;
  std::string raw(const std::string& section, const std::string& key) const;
  // The descrambled value of a scrambled key ("" when missing).
  std::string plain(const std::string& section, const std::string& key) const;
};

SaveFile read_save(const std::filesystem::path& folder);

// Byte equality of two PNG files: the encoder is deterministic, so equal pixels give equal files.
bool same_picture(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether a screenshot matches tests/e2e/golden/NAME.png within the goldens' tolerance; the
// message gives the share of differing pixels either way. Writes nothing.
::testing::AssertionResult looks_like(const std::filesystem::path& shot, const std::string& golden);

class Player : public ::testing::Test {
 protected:
  // Leaves the save of a player past the first start: `tokens`, one white i5000, plus `game`
  // lines (key = value, values already in their saved form).
  void install(int tokens, const std::string& game = "");
  static std::string scrambled(const std::string& plain);
  // A new process on the save folder (empty on the first start).
  void start(const std::string& locale = "en_US", uint64_t seed = 11);

  // Runs script lines; every line printed comes back parsed.
  std::vector<json> run(const std::string& script);
  json dump();
  json instances(const std::string& kind);
  std::string scene() { return dump()["scene"].get<std::string>(); }
  void frames(int n);
  void tap(double x, double y);

  // Frames until `done` holds, at most `most`; false if it never did.
  bool wait_until(const std::function<bool()>& done, int most);
  // The first instance of `kind` whose fields satisfy `match`.
  std::optional<json> find(const std::string& kind, const std::function<bool(const json&)>& match = nullptr);
  // Waits for a widget matching `match` to be enabled and at rest, then taps its centre.
  void press(const std::string& kind, const std::function<bool(const json&)>& match, int most = 300);
  void press_button(int action) {
    press("button", [action](const json& i) { return i["fields"]["action"] == action; });
  }
  void press_mini(int type) {
    press("button_mini", [type](const json& i) { return i["fields"]["type"] == type; });
  }

  // Writes the current frame; kept in $VELQUORA_E2E_SHOTS too when that is set, for viewing.
  // Writes nothing and gives an empty path when the session does not draw.
  std::filesystem::path screenshot(const std::string& name);
  // Compares a screenshot with the golden of the same name. With VELQUORA_UPDATE_GOLDEN=1 the
  // golden is rewritten from it instead. On a mismatch the frame and a picture of the differing
  // pixels are kept in the build folder and their paths printed.
  static ::testing::AssertionResult matches_golden(const std::filesystem::path& shot);

  // The store writes in the background: what was committed must have landed first.
  SaveFile save() const {
    if (h) h->world().storage().flush();
    return read_save(folder);
  }

  test::TempDir dir;
  std::filesystem::path folder = dir.path / "save";
  std::unique_ptr<test::Harness> h;
  int starts = 0;
  // Whether the next start draws real pixels. A flow that checks no picture turns it off, for
  // drawing is nearly all of a frame's time; keeping shots for viewing draws anyway.
  bool draws = true;
  bool drawing = false;
  // The display the next start fits its view to.
  int display_w = 1280, display_h = 720;
};

}  // namespace e2e
