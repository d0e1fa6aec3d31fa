#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "velquora-test-XXXXXX").string();
  if (mkdtemp(tmpl.data())) path = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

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

Harness::Harness(const app::Options& options, bool pixels) {
  auto created = app::Session::create(options, VELQUORA_BINARY, pixels);
  if (auto* e = std::get_if<std::string>(&created)) {
    ADD_FAILURE() << "cannot start a session: " << *e;
    std::abort();
  }
  session_ = std::move(std::get<std::unique_ptr<app::Session>>(created));
}

ScriptResult Harness::run(const std::string& script) {
  ScriptResult r;
  auto parsed = app::parse_script(script);
  if (auto* e = std::get_if<app::ScriptError>(&parsed)) {
    r.error = "script:" + std::to_string(e->line) + ": " + e->message;
    return r;
  }
  const auto& commands = std::get<std::vector<app::Command>>(parsed);
  std::ostringstream out;
  app::ScenarioRunner runner(*session_, out);
  if (auto e = runner.run(commands)) r.error = "script:" + std::to_string(e->line) + ": " + e->message;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  return r;
}

ScriptResult run_script(const std::string& script, const app::Options& options) {
  auto parsed = app::parse_script(script);
  bool pixels = false;
  if (auto* c = std::get_if<std::vector<app::Command>>(&parsed)) pixels = app::script_needs_pixels(*c);
  Harness h(options, pixels);
  return h.run(script);
}

}  // namespace test
