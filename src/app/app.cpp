#include "app/app.h"

#include "app/options.h"
#include "app/scenario.h"
#include "app/session.h"
#include "engine/utf8_path.h"
#include "platform/main_loop.h"
#include "platform/os.h"

#include <chrono>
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

  const char* argv0 = argc > 0 ? argv[0] : nullptr;
  if (!script_path.empty()) {
    auto created = Session::create(o, argv0, script_needs_pixels(commands));
    if (auto* error = std::get_if<std::string>(&created)) {
      platform::report_fatal(*error, !o.headless);
      return 1;
    }
    auto session = std::move(std::get<std::unique_ptr<Session>>(created));
    ScenarioRunner runner(*session, std::cout);
    if (auto e = runner.run(commands)) {
      std::cerr << "script:" << e->line << ": " << e->message << "\n";
      return 2;
    }
    return 0;
  }

  // Played in real time; with --autoplay the session plays itself until the person takes over.
  // The art loads a piece a frame (a browser page draws its progress between them), then the
  // session plays. The loop owns everything: in a browser this function is left long before
  // the last frame.
  auto begun = Session::begin(o, argv0, false);
  if (auto* error = std::get_if<std::string>(&begun)) {
    platform::report_fatal(*error, !o.headless);
    return 1;
  }
  struct Played {
    std::unique_ptr<Session::Start> start;
    std::unique_ptr<Session> session;
    int exit_code = 0;
  };
  auto played = std::make_shared<Played>();
  played->start = std::move(std::get<std::unique_ptr<Session::Start>>(begun));
  const bool headless = o.headless;
  platform::run_frames(
      [played, headless]() {
        if (played->start) {
          // Pieces for up to a thirtieth of a second a frame: the page's bar moves, and the
          // start does not wait a display refresh for every small atlas.
          const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(33);
          bool more = played->start->step();
          while (more && std::chrono::steady_clock::now() < until) more = played->start->step();
          if (more) {
            platform::show_start_progress(played->start->progress());
            return true;
          }
          auto made = played->start->finish();
          played->start.reset();
          if (auto* error = std::get_if<std::string>(&made)) {
            platform::report_fatal(*error, !headless);
            played->exit_code = 1;
            return false;
          }
          played->session = std::move(std::get<std::unique_ptr<Session>>(made));
          return true;
        }
        if (played->session->iterate()) return true;
        played->session.reset();
        return false;
      },
      [played] {
        if (played->session) played->session->wait_for_next_step();
      },
      [played] { return played->session ? played->session->world().frame_count() : 0; });
  return played->exit_code;
}

}  // namespace app
