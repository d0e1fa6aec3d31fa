#include "app/app.h"

#include "app/options.h"
#include "app/scenario.h"
#include "app/session.h"
#include "engine/utf8_path.h"
#include "platform/main_loop.h"
#include "platform/os.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace app {

namespace {

std::optional<std::string> read_all(const std::string& path) {
  std::stringstream ss;
  if (path == "-") {
    ss << std::cin.rdbuf();
    return ss.str();
  }
  std::ifstream in(engine::utf8_path(path));
  if (!in) return std::nullopt;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

int run(int argc, char** argv) {
  auto parsed = parse_options(argc, argv);
  if (auto* exit = std::get_if<Exit>(&parsed)) {
    (exit->code == 0 ? std::cout : std::cerr) << exit->text;
    return exit->code;
  }
  Options o = std::get<Options>(parsed);
  if (o.headless && o.script.empty()) {
    std::cerr << "velquora: --headless runs a scenario: add --script FILE (or - for standard input)\n";
    return 2;
  }
  if (!o.script.empty() && !o.headless) o.headless = true;  // a script always runs headless

  std::vector<Command> commands;
  const std::string& script_path = !o.script.empty() ? o.script : o.replay;
  if (!script_path.empty()) {
    auto text = read_all(script_path);
    if (!text) {
      std::cerr << "velquora: cannot read " << script_path << "\n";
      return 2;
    }
    auto parsed_script = parse_script(*text);
    if (auto* e = std::get_if<ScriptError>(&parsed_script)) {
      std::cerr << "script:" << e->line << ": " << e->message << "\n";
      return 2;
    }
    commands = std::get<std::vector<Command>>(parsed_script);
  }

  auto created = Session::create(o, argc > 0 ? argv[0] : nullptr, script_needs_pixels(commands));
  if (auto* error = std::get_if<std::string>(&created)) {
    platform::report_fatal(*error, !o.headless);
    return 1;
  }
  std::shared_ptr<Session> session = std::move(std::get<std::unique_ptr<Session>>(created));

  if (!script_path.empty()) {
    ScenarioRunner runner(*session, std::cout);
    if (auto e = runner.run(commands)) {
      std::cerr << "script:" << e->line << ": " << e->message << "\n";
      return 2;
    }
    return 0;
  }
  // Played in real time; with --autoplay the session plays itself until the person takes over.
  // The loop owns the session: in a browser this function is left long before the last frame.
  Session* played = session.get();
  platform::run_frames(
      [session = std::move(session)]() mutable {
        if (session->iterate()) return true;
        session.reset();
        return false;
      },
      [played] { played->wait_for_next_step(); }, [played] { return played->world().frame_count(); });
  return 0;
}

}  // namespace app
