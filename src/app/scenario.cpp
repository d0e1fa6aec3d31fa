#include "app/scenario.h"

#include "app/scenes.h"
#include "app/session.h"
#include "engine/kinds.h"
#include "run/autopilot.h"
#include "state/game.h"
#include "widgets/focus.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <sstream>

namespace app {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

std::vector<std::string> split_words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool parse_int(const std::string& s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parse_real(const std::string& s, double& v) {
  try {
    size_t used = 0;
    v = std::stod(s, &used);
    return used == s.size() && std::isfinite(v);
  } catch (const std::exception&) {
    return false;
  }
}

// The text after the first n words of a line.
std::string after_words(const std::string& line, int n) {
  size_t i = 0;
  for (int k = 0; k < n; ++k) {
    i = line.find_first_not_of(" \t", i);
    if (i == std::string::npos) return "";
    i = line.find_first_of(" \t", i);
    if (i == std::string::npos) return "";
  }
  i = line.find_first_not_of(" \t", i);
  if (i == std::string::npos) return "";
  size_t end = line.find_last_not_of(" \t\r");
  return line.substr(i, end - i + 1);
}

std::optional<engine::Key> key_of(const std::string& s) { return engine::key_named(s); }

std::optional<std::string> check_point(const std::vector<std::string>& w, size_t at) {
  if (w.size() <= at) return std::nullopt;
  long long p;
  if (!parse_int(w[at], p) || p < 0 || p >= engine::touch_points) return "touch point must be 0, 1 or 2";
  return std::nullopt;
}

// Syntax of one command; semantics (kinds, fields) are checked when it runs.
std::optional<std::string> check(const Command& c) {
  const auto& w = c.words;
  const std::string& name = w[0];
  auto need = [&](size_t lo, size_t hi) -> std::optional<std::string> {
    if (w.size() - 1 < lo || w.size() - 1 > hi)
      return lo == hi ? fmt::format("{} takes {} argument{}", name, lo, lo == 1 ? "" : "s")
                      : fmt::format("{} takes {} to {} arguments", name, lo, hi);
    return std::nullopt;
  };
  double d;
  long long n;
  if (name == "frames") {
    if (auto e = need(1, 1)) return e;
    if (!parse_int(w[1], n) || n < 0) return "frames needs a whole number of frames, 0 or more";
  } else if (name == "press" || name == "move" || name == "release" || name == "tap") {
    if (auto e = need(2, 3)) return e;
    if (!parse_real(w[1], d) || !parse_real(w[2], d)) return name + " needs X and Y as numbers";
    if (auto e = check_point(w, 3)) return e;
  } else if (name == "key") {
    if (auto e = need(1, 2)) return e;
    if (!key_of(w[1]))
      return "unknown key " + w[1] +
             " (back, ctrl, t, p, up, down, left, right, w, s, enter, space, escape, backspace, shift, 1, 2, 3, 4)";
    if (w.size() == 3 && w[2] != "down" && w[2] != "up") return "key state must be down or up";
  } else if (name == "pad") {
    if (auto e = need(1, 2)) return e;
    if (!engine::pad_named(w[1]))
      return "unknown pad button " + w[1] +
             " (a, b, x, y, start, back, dpad_up, dpad_down, dpad_left, dpad_right, leftshoulder, rightshoulder)";
    if (w.size() == 3 && w[2] != "down" && w[2] != "up") return "pad button state must be down or up";
  } else if (name == "axis") {
    if (auto e = need(2, 2)) return e;
    if (w[1] != "lefty") return "unknown axis " + w[1] + " (lefty)";
    if (!parse_real(w[2], d) || d < -1 || d > 1) return "axis value must be a number from -1 to 1";
  } else if (name == "wheel") {
    if (auto e = need(1, 1)) return e;
    if (!parse_real(w[1], d)) return "wheel needs the notches turned as a number";
  } else if (name == "resize") {
    if (auto e = need(2, 2)) return e;
    if (!parse_int(w[1], n) || n < 1 || n > 16384 || !parse_int(w[2], n) || n < 1 || n > 16384)
      return "resize needs a width and a height in pixels, 1 to 16384";
  } else if (name == "focus") {
    if (auto e = need(0, 0)) return e;
  } else if (name == "background" || name == "dump" || name == "layers" || name == "urls" || name == "sounds") {
    if (auto e = need(0, 0)) return e;
  } else if (name == "goto") {
    if (auto e = need(1, 1)) return e;
    if (!is_scene(w[1])) return "unknown scene " + w[1] + " (menu_scene, run_scene, intro_scene)";
  } else if (name == "set") {
    if (w.size() < 3) return "set needs a field and a JSON value";
    if (!json::accept(c.rest)) return "set: the value is not valid JSON: " + c.rest;
  } else if (name == "spawn") {
    if (w.size() < 4) return "spawn needs KIND X Y";
    if (!parse_real(w[2], d) || !parse_real(w[3], d)) return "spawn needs X and Y as numbers";
    for (size_t i = 4; i < w.size(); ++i) {
      const auto eq = w[i].find('=');
      if (eq == std::string::npos || eq == 0) return "spawn fields are FIELD=JSON, got " + w[i];
      if (!json::accept(w[i].substr(eq + 1))) return "spawn: the value of " + w[i].substr(0, eq) + " is not valid JSON";
    }
  } else if (name == "call") {
    if (auto e = need(2, 2)) return e;
  } else if (name == "waitfor") {
    if (auto e = need(2, 2)) return e;
    if (!parse_int(w[2], n) || n < 0) return "waitfor needs a whole number of frames";
  } else if (name == "autopilot") {
    if (auto e = need(1, 1)) return e;
    if (w[1] != "on" && w[1] != "off") return "autopilot takes on or off";
  } else if (name == "instances") {
    if (auto e = need(1, 1)) return e;
  } else if (name == "screenshot") {
    if (w.size() < 2) return "screenshot needs a file name";
  } else {
    return "unknown command " + name;
  }
  return std::nullopt;
}

ordered_json instance_json(engine::Instance& i) {
  ordered_json fields = ordered_json::object();
  engine::Fields f(fields);
  i.fields(f);
  i.base_fields(f);
  ordered_json o;
  o["kind"] = i.kind_name();
  o["id"] = i.id();
  o["x"] = i.x;
  o["y"] = i.y;
  o["fields"] = fields;
  return o;
}

// Sets one field on an instance: its own fields first, then the base ones.
std::optional<std::string> set_instance_field(engine::Instance& i, const std::string& field, const json& value) {
  engine::Fields f(field, value, &i.world());
  if (field == "x" || field == "y") {
    if (!value.is_number()) return "bad value for " + field + ": expected a number";
    (field == "x" ? i.x : i.y) = value.get<double>();
    return std::nullopt;
  }
  i.fields(f);
  if (!f.found()) i.base_fields(f);
  if (!f.found()) return fmt::format("{} has no field {}", i.kind_name(), field);
  if (!f.error().empty()) return f.error();
  return std::nullopt;
}

}  // namespace

std::variant<std::vector<Command>, ScriptError> parse_script(const std::string& text) {
  std::vector<Command> out;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const auto hash = line.find('#');
    // A "#" inside a JSON value of set/spawn is text, not a comment.
    std::string code = line;
    auto words = split_words(line);
    if (words.empty()) continue;
    if (words[0][0] == '#') continue;
    if (words[0] != "set" && words[0] != "spawn" && hash != std::string::npos) {
      code = line.substr(0, hash);
      words = split_words(code);
      if (words.empty()) continue;
    }
    Command c;
    c.line = number;
    c.words = words;
    if (words[0] == "set") c.rest = after_words(code, 2);
    if (auto e = check(c)) return ScriptError{number, *e};
    out.push_back(std::move(c));
  }
  return out;
}

bool script_needs_pixels(const std::vector<Command>& commands) {
  for (const auto& c : commands)
    if (c.words[0] == "screenshot") return true;
  return false;
}

bool ScenarioRunner::frame() {
  if (closed_) return false;
  // A scene change removes every instance, the driver too: put it back in whatever scene runs.
  if (autopilot_) game::autopilot::switch_on(session_.world());
  if (!session_.frame()) closed_ = true;
  return !closed_;
}

void ScenarioRunner::frames(long long n) {
  for (long long i = 0; i < n && frame(); ++i) {
  }
}

std::optional<ScriptError> ScenarioRunner::run(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    if (closed_) break;
    if (auto e = execute(c)) return ScriptError{c.line, *e};
  }
  return std::nullopt;
}

std::optional<std::string> ScenarioRunner::execute(const Command& c) {
  using engine::InputEvent;
  using T = InputEvent::Type;
  const auto& w = c.words;
  const std::string& name = w[0];
  engine::World& world = session_.world();
  auto frame_no = [&] { return world.frame_count(); };
  auto touch = [&](T type) {
    InputEvent e{type};
    e.x = std::stod(w[1]);
    e.y = std::stod(w[2]);
    e.point = w.size() > 3 ? std::stoi(w[3]) : 0;
    session_.queue(e);
  };

  if (name == "frames") {
    frames(std::stoll(w[1]));
  } else if (name == "press") {
    touch(T::touch_down);
  } else if (name == "move") {
    touch(T::touch_move);
  } else if (name == "release") {
    touch(T::touch_up);
  } else if (name == "tap") {
    touch(T::touch_down);
    frame();
    touch(T::touch_up);
    frame();
  } else if (name == "key") {
    InputEvent e{T::key_down};
    e.key = *key_of(w[1]);
    if (w.size() == 3) {
      e.type = w[2] == "down" ? T::key_down : T::key_up;
      session_.queue(e);
    } else {
      session_.queue(e);
      frame();
      e.type = T::key_up;
      session_.queue(e);
      frame();
    }
  } else if (name == "pad") {
    InputEvent e{T::pad_down};
    e.pad = *engine::pad_named(w[1]);
    if (w.size() == 3) {
      e.type = w[2] == "down" ? T::pad_down : T::pad_up;
      session_.queue(e);
    } else {
      session_.queue(e);
      frame();
      e.type = T::pad_up;
      session_.queue(e);
      frame();
    }
  } else if (name == "axis") {
    InputEvent e{T::axis_lefty};
    e.x = std::stod(w[2]);
    session_.queue(e);
  } else if (name == "wheel") {
    InputEvent e{T::wheel};
    e.y = std::stod(w[1]);
    session_.queue(e);
  } else if (name == "resize") {
    session_.resize(std::stoi(w[1]), std::stoi(w[2]));
  } else if (name == "focus") {
    ordered_json o;
    o["frame"] = frame_no();
    if (auto f = game::focused_control(world)) {
      ordered_json fo;
      fo["kind"] = f->kind;
      fo["id"] = f->id;
      fo["x"] = f->x;
      fo["y"] = f->y;
      o["focus"] = fo;
    } else {
      o["focus"] = nullptr;
    }
    out_ << o.dump() << "\n";
  } else if (name == "background") {
    session_.queue(InputEvent{T::background});
  } else if (name == "goto") {
    world.goto_scene(w[1]);
  } else if (name == "set") {
    const json value = json::parse(c.rest);
    const std::string& target = w[1];
    const auto dot = target.find('.');
    if (dot == std::string::npos) {
      engine::Fields f(target, value, &world);
      session_.state().fields(f);
      if (!f.found()) return "global_state has no field " + target;
      if (!f.error().empty()) return f.error();
    } else {
      const std::string kind = target.substr(0, dot), field = target.substr(dot + 1);
      if (!engine::Kinds::find(kind)) return "unknown kind " + kind;
      for (engine::Instance* i : world.all_of_kind(kind))
        if (auto e = set_instance_field(*i, field, value)) return e;
    }
  } else if (name == "spawn") {
    const engine::KindInfo* info = engine::Kinds::find(w[1]);
    if (!info) return "unknown kind " + w[1];
    if (!info->make) return w[1] + " is a parent kind and cannot be spawned";
    const double x = std::stod(w[2]), y = std::stod(w[3]);
    engine::Instance* i = world.create_kind(w[1], x, y);
    i->x = x;
    i->y = y;
    for (size_t k = 4; k < w.size(); ++k) {
      const auto eq = w[k].find('=');
      if (auto e = set_instance_field(*i, w[k].substr(0, eq), json::parse(w[k].substr(eq + 1)))) return e;
    }
  } else if (name == "call") {
    if (!engine::Kinds::find(w[1])) return "unknown kind " + w[1];
    for (engine::Instance* i : world.all_of_kind(w[1])) {
      if (i->removed()) continue;
      if (!i->call_handler(w[2])) return fmt::format("{} has no handler {}", i->kind_name(), w[2]);
    }
  } else if (name == "waitfor") {
    if (!engine::Kinds::find(w[1])) return "unknown kind " + w[1];
    const long long max = std::stoll(w[2]);
    bool found = !world.all_of_kind(w[1]).empty();
    for (long long k = 0; k < max && !found && frame(); ++k) found = !world.all_of_kind(w[1]).empty();
    ordered_json o;
    o["frame"] = frame_no();
    o["waitfor"] = w[1];
    o["found"] = found;
    out_ << o.dump() << "\n";
  } else if (name == "autopilot") {
    autopilot_ = w[1] == "on";
    // Switched on here for commands before the next frame; frame() keeps it on across scenes.
    if (autopilot_) game::autopilot::switch_on(world);
    else game::autopilot::switch_off(world);
  } else if (name == "dump") {
    ordered_json state = ordered_json::object();
    engine::Fields f(state);
    session_.state().fields(f);
    ordered_json o;
    o["frame"] = frame_no();
    o["scene"] = world.scene();
    o["state"] = state;
    out_ << o.dump() << "\n";
  } else if (name == "instances") {
    if (!engine::Kinds::find(w[1])) return "unknown kind " + w[1];
    ordered_json list = ordered_json::array();
    for (engine::Instance* i : world.all_of_kind(w[1])) list.push_back(instance_json(*i));
    ordered_json o;
    o["frame"] = frame_no();
    o["kind"] = w[1];
    o["instances"] = list;
    out_ << o.dump() << "\n";
  } else if (name == "layers") {
    ordered_json list = ordered_json::array();
    for (const auto& l : world.layers()) {
      ordered_json o;
      o["image"] = l.image;
      o["visible"] = l.visible;
      o["front"] = l.front;
      o["x"] = l.x;
      o["y"] = l.y;
      o["xscale"] = l.xscale;
      o["yscale"] = l.yscale;
      o["vtiled"] = l.vtiled;
      o["hspeed"] = l.hspeed;
      list.push_back(o);
    }
    ordered_json o;
    o["frame"] = frame_no();
    o["layers"] = list;
    out_ << o.dump() << "\n";
  } else if (name == "urls") {
    ordered_json o;
    o["frame"] = frame_no();
    o["urls"] = session_.take_urls();
    out_ << o.dump() << "\n";
  } else if (name == "sounds") {
    ordered_json list = ordered_json::array();
    for (const auto& s : world.audio().take_started()) {
      ordered_json e;
      e["sound"] = s.sound;
      e["music"] = s.music;
      e["priority"] = s.priority;
      e["loop"] = s.loop;
      list.push_back(e);
    }
    ordered_json o;
    o["frame"] = frame_no();
    o["sounds"] = list;
    out_ << o.dump() << "\n";
  } else if (name == "screenshot") {
    std::string path = w[1];
    for (size_t k = 2; k < w.size(); ++k) path += " " + w[k];
    if (!session_.has_pixels()) return "screenshot needs drawn pixels (this session draws none)";
    if (world.frame_count() == 0) return "screenshot needs at least one frame to have run";
    if (!session_.screenshot(path)) return "cannot write " + path;
  }
  out_.flush();
  return std::nullopt;
}

}  // namespace app
