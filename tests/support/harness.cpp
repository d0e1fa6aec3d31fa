/*
 * Runs scenario scripts against an in-process session and collects the printed lines and the first
 * error. The constructor writes the transcript's starting files, then creates the session; each
 * run parses a script, plays it on that same session and appends to the transcript. World state
 * therefore carries over from one run to the next within a harness, while run_script builds a new
 * harness for each call.
 */
#include "support/harness.h"

#include "engine/utf8_path.h"
#include "platform/os.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace test {

app::Options headless_options(uint64_t seed, const std::string& save_dir) {
  app::Options o;
  o.headless = true;
  o.seed = seed;
  o.save_dir = save_dir;
  o.locale = "en_US";
  o.date = "2026-12-23";
  o.data_dir = VELQUORA_DATA_DIR;
  return o;
}

// Has to run before the session is created, because the save folder is copied here as it stands at
// that moment.
void Harness::begin_transcript(const app::Options& options) {
  const char* folder = std::getenv("VELQUORA_TRANSCRIPT");
  if (!folder || !*folder) return;
  // Shared by all harnesses in the process, so two sessions opened by one test get different
  // names.
  static int sessions = 0;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "session";
  name += '.';
  name += std::to_string(sessions++);
  transcript_ = engine::utf8_path(folder) / name;
  // With an error code these calls report filesystem errors without throwing, and the test goes
  // on. Parameterized test names contain slashes, so the parent path can be deeper than the
  // transcript folder itself.
  std::error_code ec;
  std::filesystem::create_directories(transcript_.parent_path(), ec);
  std::ofstream args(transcript_.string() + ".args", std::ios::binary);
  if (options.seed) args << "--seed " << *options.seed << "\n";
  if (!options.locale.empty()) args << "--locale " << options.locale << "\n";
  if (!options.date.empty()) args << "--date " << options.date << "\n";
  if (options.view_given) args << "--view " << options.view_w << "x" << options.view_h << "\n";
  const std::filesystem::path save = transcript_.string() + ".save";
  std::filesystem::create_directories(save, ec);
  if (!options.save_dir.empty())
    std::filesystem::copy(engine::utf8_path(options.save_dir), save, std::filesystem::copy_options::recursive, ec);
}

Harness::Harness(const app::Options& options, bool pixels) {
  begin_transcript(options);
  auto created = app::Session::create(options, VELQUORA_BINARY, pixels);
  if (auto* e = std::get_if<std::string>(&created)) {
    ADD_FAILURE() << "cannot start a session: " << *e;
    // A recorded failure does not stop a constructor, and every later call needs session_, so the
    // whole process ends here.
    std::abort();
  }
  session_ = std::move(std::get<std::unique_ptr<app::Session>>(created));
}

ScriptResult Harness::run(const std::string& script) {
  ScriptResult r;
  auto parsed = app::parse_script(script);
  if (auto* e = std::get_if<app::ScriptError>(&parsed)) {
    r.error = "script:" + std::to_string(e->line) + ": " + e->message;
    // A script that does not parse runs no command and leaves nothing in the transcript.
    return r;
  }
  const auto& commands = std::get<std::vector<app::Command>>(parsed);
  std::ostringstream out;
  app::ScenarioRunner runner(*session_, out);
  // After a runtime error the lines printed up to that point are still returned and recorded.
  if (auto e = runner.run(commands)) r.error = "script:" + std::to_string(e->line) + ": " + e->message;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  if (!transcript_.empty()) {
    std::ofstream(transcript_.string() + ".script", std::ios::app | std::ios::binary)
        << script << (script.empty() || script.back() == '\n' ? "" : "\n");
    std::ofstream(transcript_.string() + ".out", std::ios::app | std::ios::binary) << out.str();
  }
  return r;
}

// Parses once just to learn whether pixels are needed, since that is fixed when the session is
// created. A parse error is ignored here and reported by run.
ScriptResult run_script(const std::string& script, const app::Options& options) {
  auto parsed = app::parse_script(script);
  bool pixels = false;
  if (auto* c = std::get_if<std::vector<app::Command>>(&parsed)) pixels = app::script_needs_pixels(*c);
  Harness h(options, pixels);
  return h.run(script);
}

}  // namespace test
