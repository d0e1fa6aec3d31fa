/*
 * Loads and saves the desktop's window place and key bindings as a small INI file. Loading starts
 * from the default bindings, parses the text into sections of trimmed pairs, then takes over the
 * entries that pass their checks, so a bad line costs only its own setting. The window is taken as
 * a whole or not at all, while keys are judged line by line. Saving writes a second file and
 * renames it over the first, in a form the loader reads back.
 */
#include "platform/desktop_settings.h"

#include "platform/sdl_window.h"

#include <SDL.h>

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <utility>

namespace platform {

namespace {

std::string trim(const std::string& s) {
  // The carriage return is trimmed too, so a file with CR LF line ends reads the same.
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The file's plain INI lines: section -> (key, value) in file order; ";" and "#" start comments.
using Sections = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

Sections parse(std::istream& in) {
  Sections out;
  std::string section;
  for (std::string line; std::getline(in, line);) {
    line = trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = trim(line.substr(1, line.size() - 2));
      // Naming the section creates it even when no pair follows, so an empty [window] still gets
      // its warning.
      out[section];
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      // A line without "=" is kept with an empty value, so that under [keys] it is reported rather
      // than lost.
      out[section].emplace_back(line, "");
      continue;
    }
    // Only the first "=" splits, so "name = =" gives the value "=", itself a key's name.
    out[section].emplace_back(trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
  }
  return out;
}

const char* value_of(const Sections& s, const std::string& section, const std::string& key) {
  const auto it = s.find(section);
  if (it == s.end()) return nullptr;
  for (const auto& [k, v] : it->second)
    if (k == key) return v.c_str();
  return nullptr;
}

// The number must fill the text: "-5" gives -5, while "12px", "+5", an empty value or one beyond
// int gives nothing.
std::optional<int> whole(const char* text) {
  if (!text) return std::nullopt;
  const std::string s(text);
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

DesktopSettings load_desktop_settings(const std::filesystem::path& folder, std::vector<std::string>& warnings) {
  DesktopSettings out;
  out.keys = SdlWindow::default_bindings();
  const auto path = folder / desktop_settings_file;
  std::error_code ec;
  // A failed size query returns the largest possible value, so it ends here like a file above
  // 65536 bytes: defaults, and no warning.
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > (1 << 16)) return out;
  std::ifstream in(path);
  if (!in) {
    warnings.push_back(path.string() + " cannot be read; the window and the keys keep their defaults");
    return out;
  }
  const Sections ini = parse(in);
  const auto x = whole(value_of(ini, "window", "x")), y = whole(value_of(ini, "window", "y"));
  const auto w = whole(value_of(ini, "window", "width")), h = whole(value_of(ini, "window", "height"));
  // The position may be negative, as on a display left of the main one; only the size has limits.
  if (x && y && w && h && *w >= 160 && *h >= 120 && *w <= 16384 && *h <= 16384) {
    WindowPlace p;
    p.x = *x;
    p.y = *y;
    p.width = *w;
    p.height = *h;
    p.fullscreen = whole(value_of(ini, "window", "fullscreen")).value_or(0) == 1;
    p.display = std::max(0, whole(value_of(ini, "window", "display")).value_or(0));
    out.window = p;
  } else if (ini.count("window")) {
    warnings.push_back(path.string() + ": [window] needs whole numbers x, y, width and height; the window opens as new");
  }
  const auto keys = ini.find("keys");
  if (keys == ini.end()) return out;
  // Each line overwrites the binding, so the last of a repeated name wins, whereas value_of takes
  // the first.
  for (const auto& [name, text] : keys->second) {
    const char* value = text.c_str();
    const auto key = engine::key_named(name);
    if (!key) {
      warnings.push_back(path.string() + ": [keys] " + name + " is none of the game's keys; the line is ignored");
      continue;
    }
    const SDL_Keycode code = SDL_GetKeyFromName(value);
    if (code == SDLK_UNKNOWN) {
      warnings.push_back(path.string() + ": [keys] " + name + " = " + value + " is no key name; " + name + " stays " +
                         SDL_GetKeyName(out.keys[static_cast<size_t>(*key)]));
      continue;
    }
    out.keys[static_cast<size_t>(*key)] = code;
  }
  return out;
}

bool save_desktop_settings(const std::filesystem::path& folder, const DesktopSettings& s) {
  std::error_code ec;
  // The result is not looked at here: without the folder the stream below cannot open, and the
  // function returns false.
  std::filesystem::create_directories(folder, ec);
  const auto path = folder / desktop_settings_file, temp = folder / (std::string(desktop_settings_file) + ".new");
  {
    std::ofstream out(temp, std::ios::trunc);
    out << "; Velquora's window and keys on this computer (the progress is in save_data.ini).\n"
           "; A key is named as SDL names it: Up, W, Return, Space, Left Shift, Keypad 8 ...\n";
    // With no place known the section is left out, which the loader accepts without a warning.
    if (s.window) {
      const WindowPlace& p = *s.window;
      out << "[window]\nx = " << p.x << "\ny = " << p.y << "\nwidth = " << p.width << "\nheight = " << p.height
          << "\nfullscreen = " << (p.fullscreen ? 1 : 0) << "\ndisplay = " << p.display << "\n";
    }
    out << "[keys]\n";
    for (int k = 0; k < engine::key_count; ++k)
      out << engine::key_name(static_cast<engine::Key>(k)) << " = " << SDL_GetKeyName(s.keys[static_cast<size_t>(k)])
          << "\n";
    if (!out) return false;
  }
  // The stream's scope has ended, so the file is closed before it takes the old one's name.
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace platform
