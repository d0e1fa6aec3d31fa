// The command line, parsed into one record before anything starts, so a bad flag or value stops
// with a message and exit code 2 before a window opens or the save is touched. The flags of the
// scenario harness keep their meaning: other tools pass them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace app {

struct Options {
  bool headless = false;
  std::string script;  // "" none, "-" standard input
  std::optional<uint64_t> seed;
  std::string save_dir;
  std::string locale;  // ll_RR
  std::string date;    // YYYY-MM-DD
  int view_w = 1280, view_h = 720;
  int display_w = 1280, display_h = 720;  // --view: the display the view is fitted to
  bool view_given = false;
  bool debug = false;
  std::string record;
  std::string replay;
  bool autoplay = false;
  bool fullscreen = false;
  bool windowed = false;  // --windowed: a window even if the last session ended in full screen
  std::string data_dir;
};

// What the command line asked for: options to run with, or text to print and an exit code
// (--help, --version, a bad flag).
struct Exit {
  std::string text;
  int code;
};
std::variant<Options, Exit> parse_options(int argc, char** argv);

}  // namespace app
