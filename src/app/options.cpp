/*
 * Describes the command line to CLI11, parses it and returns either filled Options or an Exit with
 * text and a code. Most flags write straight into the record; the seed and the view go through
 * locals and are copied over after parsing. The validators run during the parse and accept a value
 * by returning an empty string, so the code after it converts without checking again.
 */
#include "app/options.h"

#include "engine/view.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

namespace app {

std::variant<Options, Exit> parse_options(int argc, char** argv) {
  Options o;
  CLI::App cli{"Velquora: drag your car between four lanes of an endless freeway."};
  cli.set_version_flag("--version", std::string("velquora ") + VELQUORA_VERSION);
  std::string view;
  uint64_t seed = 0;
  cli.add_flag("--headless", o.headless, "Run without a display or a sound device");
  cli.add_option("--script", o.script, "Run a scenario script (FILE, or - for standard input)");
  auto* seed_opt = cli.add_option("--seed", seed, "Seed the random generator for a reproducible run");
  cli.add_option("--save-dir", o.save_dir, "Folder of save_data.ini (headless default: a new temporary folder)");
  cli.add_option("--locale", o.locale, "Language and region as ll_RR, e.g. it_IT")
      ->check(CLI::Validator(
          [](std::string& s) {
            return std::regex_match(s, std::regex("[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,3})?")) ? std::string()
                                                                                               : "expected ll_RR";
          },
          "ll_RR"));
  cli.add_option("--date", o.date, "Today's date as YYYY-MM-DD")
      ->check(CLI::Validator(
          [](std::string& s) {
            int y, m, d;
            char tail;
            // The extra %c catches trailing text: a fourth item scanned means something follows
            // the day. The length test asks for the padded form, so 2024-1-5, three numbers in 8
            // characters, is refused.
            if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || s.size() != 10) return std::string("expected YYYY-MM-DD");
            static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
            // The month is tested before it indexes days. February gains a day in leap years:
            // 2024-02-29 passes, 2023-02-29 does not.
            if (y < 1 || m < 1 || m > 12 || d < 1 || d > days[m - 1] + (m == 2 && leap)) return std::string("no such date");
            return std::string();
          },
          "YYYY-MM-DD"));
  cli.add_option("--view", view, "Display size WxH; the view is 720 high with the display's aspect")
      ->check(CLI::Validator(
          [](std::string& s) {
            int w, h;
            char tail;
            if (std::sscanf(s.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 16384 || h > 16384)
              return std::string("expected WxH, e.g. 1280x720");
            return std::string();
          },
          "WxH"));
  cli.add_flag("--debug", o.debug, "Debug run (enables the debug keys)");
  cli.add_option("--record", o.record, "Write the inputs of this session as a scenario script");
  cli.add_option("--replay", o.replay, "Play back a recorded session in a window");
  cli.add_flag("--autoplay", o.autoplay, "Let the built-in driver play");
  auto* fs = cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  auto* ws = cli.add_flag("--windowed", o.windowed, "Start in a window (default)");
  fs->excludes(ws);
  cli.add_option("--data-dir", o.data_dir, "Folder of the game's generated data");
  // Help and version requests are thrown as subclasses of ParseError, so their handlers must stand
  // before the general one, or they would end with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return Exit{cli.help(), 0};
  } catch (const CLI::CallForVersion&) {
    return Exit{std::string("velquora ") + VELQUORA_VERSION + "\n", 0};
  } catch (const CLI::ParseError& e) {
    return Exit{std::string("velquora: ") + e.what() + "\n\n" + cli.help(), 2};
  }
  // Copied only when the flag was given, which keeps an explicit seed of 0 apart from no seed at
  // all.
  if (*seed_opt) o.seed = seed;
  if (!view.empty()) {
    int w = 0, h = 0;
    std::sscanf(view.c_str(), "%dx%d", &w, &h);
    o.view_given = true;
    o.display_w = w;
    o.display_h = h;
    const engine::ViewSize v = engine::view_for_display(w, h);
    o.view_w = v.w;
    o.view_h = v.h;
  }
  if (!o.replay.empty() && !o.script.empty()) return Exit{"velquora: --replay and --script cannot be combined\n", 2};
  return o;
}

}  // namespace app
