// Runs a scenario script in-process on a fresh headless session, the way `velquora --headless
// --script` does, and hands back what it printed.
#pragma once

#include "app/options.h"
#include "app/scenario.h"
#include "app/session.h"
#include "engine/utf8_path.h"
#include "platform/temp_folder.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace test {

struct ScriptResult {
  std::vector<std::string> lines;  // stdout, one JSON line each
  std::string error;               // "script:LINE: message", empty when the script ran through
};

// A temporary folder removed with the object, as a path.
struct TempDir {
  platform_test::TempFolder folder;
  std::filesystem::path path = engine::utf8_path(folder.path());
};

app::Options headless_options(uint64_t seed = 1, const std::string& save_dir = "");

// Runs the whole script in a new session with these options.
ScriptResult run_script(const std::string& script, const app::Options& options);
inline ScriptResult run_script(const std::string& script) { return run_script(script, headless_options()); }

// A session kept open between scripts, for tests that inspect the world directly.
//
// With VELQUORA_TRANSCRIPT set to a folder, each session leaves there what the binary needs to
// play it again: NAME.args (its command-line options), NAME.save/ (the save folder as the
// session found it), NAME.script (every script it ran, in order) and NAME.out (what they
// printed). scripts/windows-compare plays the end-to-end flows' sessions so on both systems.
class Harness {
 public:
  explicit Harness(const app::Options& options = headless_options(), bool pixels = false);
  app::Session& session() { return *session_; }
  engine::World& world() { return session_->world(); }
  game::global_state& state() { return session_->state(); }
  ScriptResult run(const std::string& script);

 private:
  std::unique_ptr<app::Session> session_;
  std::filesystem::path transcript_;  // NAME in the transcript folder, without suffix; empty when off

  void begin_transcript(const app::Options& options);
};

}  // namespace test
