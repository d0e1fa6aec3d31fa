// Arbitrary text as a scenario script: parsing never crashes and either gives commands or names
// a line; a script that parses is then run on a fresh headless session with at most a few
// seconds of frames, so whatever a script can ask of the game (fields set to odd values, kinds
// spawned anywhere, handlers called out of turn, scene changes) is asked under the sanitizers.
//
//   SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null scenario_fuzz -max_len=2048 -timeout=30 \
//     new_corpus/ fuzz/corpus/scenario/
#include "app/scenario.h"
#include "app/session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>

namespace {

// Frames one input may run in all; long enough for a run to start and traffic to arrive.
constexpr long long frame_budget = 400;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "scenario_fuzz: %s\n", what);
  std::abort();
}

long long frames_of(const app::Command& c) {
  const std::string& n = c.words[0];
  if (n == "frames" || n == "waitfor") return std::stoll(c.words.back());
  if (n == "tap" || (n == "key" && c.words.size() == 2)) return 2;
  return 0;
}

// Cuts the script to the frame budget. Screenshots would write files wherever the input says.
std::vector<app::Command> bounded(std::vector<app::Command> commands) {
  std::vector<app::Command> out;
  long long left = frame_budget;
  for (app::Command& c : commands) {
    if (c.words[0] == "screenshot") continue;
    long long f = frames_of(c);
    if (f > left) {
      if (c.words[0] != "frames" && c.words[0] != "waitfor") break;
      c.words.back() = std::to_string(left);
      f = left;
    }
    left -= f;
    out.push_back(std::move(c));
    if (left == 0) break;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = app::parse_script(text);
  if (auto* e = std::get_if<app::ScriptError>(&parsed)) {
    check(e->line >= 1, "an error names a line");
    check(!e->message.empty(), "an error says what is wrong");
    return 0;
  }
  auto commands = bounded(std::get<std::vector<app::Command>>(std::move(parsed)));
  for (const auto& c : commands) check(!c.words.empty() && c.line >= 1, "every command has a name and a line");
  if (commands.empty()) return 0;

  app::Options o;
  o.headless = true;
  o.seed = 1;
  o.locale = "en_US";
  o.date = "2026-03-14";
  o.data_dir = VELQUORA_DATA_DIR;
  auto made = app::Session::create(o, "scenario_fuzz", false);
  auto* session = std::get_if<std::unique_ptr<app::Session>>(&made);
  check(session != nullptr, "a headless session starts");
  std::ostringstream out;
  app::ScenarioRunner runner(**session, out);
  (void)runner.run(commands);
  return 0;
}
