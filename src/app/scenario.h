// The scenario harness: a script of one command per line, run between frames, printing JSON
// lines. Other tools read this output; its commands and lines never change meaning.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace app {

class Session;

struct Command {
  int line = 0;
  std::vector<std::string> words;
  std::string rest;  // the text after the first words, for JSON values (set)
};

struct CommandContext;

struct ScriptError {
  int line = 0;
  std::string message;
};

// Checks every line's command and arguments; a bad line is an error naming it.
std::variant<std::vector<Command>, ScriptError> parse_script(const std::string& text);
// True when some command needs drawn pixels (screenshot).
bool script_needs_pixels(const std::vector<Command>& commands);

class ScenarioRunner {
 public:
  ScenarioRunner(Session& session, std::ostream& out) : session_(session), out_(out) {}
  // Runs the commands in order; stops at the first one that cannot be carried out.
  std::optional<ScriptError> run(const std::vector<Command>& commands);
  // The autopilot's switch, set by `autopilot on|off` (and --autoplay).
  bool autopilot() const { return autopilot_; }

 private:
  // The table of commands in scenario.cpp runs them through this.
  friend struct CommandContext;

  std::optional<std::string> execute(const Command& c);
  void frames(long long n);
  bool frame();

  Session& session_;
  std::ostream& out_;
  bool autopilot_ = false;
  bool closed_ = false;
};

}  // namespace app
