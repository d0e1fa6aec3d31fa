/*
 * Turns a script into a list of commands and plays them against a session. parse_script looks each
 * line up in the commands table, checks it and stops at the first bad one; ScenarioRunner::run
 * then finds the same row again and calls its handler. Handlers queue input, change the world or
 * print a JSON line, and time passes only when one of them runs frames through the runner. They
 * convert their arguments without testing them, so a Command must have passed parse_script's
 * checks first. An error text from a handler ends the run, while a closed session ends it without
 * an error.
 */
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
#include <initializer_list>
#include <sstream>
#include <utility>

namespace app {

using nlohmann::json;
using nlohmann::ordered_json;

// What a command's handler works with: the runner it runs in.
struct CommandContext {
  // Borrowed: execute builds a context for a single handler call, so a handler must not keep it.
  // Through it the handlers, which are plain functions, reach the runner's session, output and
  // autopilot flag.
  ScenarioRunner& runner;

  Session& session() const { return runner.session_; }
  engine::World& world() const { return runner.session_.world(); }
  auto frame_no() const { return world().frame_count(); }
  bool frame() const { return runner.frame(); }
  void frames(long long n) const { runner.frames(n); }
  void set_autopilot(bool on) const { runner.autopilot_ = on; }
  // Prints one JSON line: the frame number, then `members` in order.
  void print(std::initializer_list<std::pair<const char*, ordered_json>> members) const {
    // ordered_json keeps the order of insertion, so the frame number comes first; plain json would
    // sort the names.
    ordered_json o;
    o["frame"] = frame_no();
    for (const auto& [name, value] : members) o[name] = value;
    runner.out_ << o.dump() << "\n";
  }
};

namespace {

// Splits on any run of whitespace, so tabs, indentation and the carriage return of a Windows line
// ending never end up in a word.
std::vector<std::string> split_words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// True only if the whole word is a decimal integer that fits: from_chars takes no leading space or
// plus sign, and the end test refuses 12x. An empty word and an overflowing number fail too.
bool parse_int(const std::string& s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// stod throws when there is no number or it is out of range, and stops early at trailing text,
// which the used count reveals: 3px uses 1 of 3 characters. It also reads inf and nan, which
// isfinite refuses.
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
  // Each turn skips blanks and then one word, leaving i just past it. For the line set
  // demo_car.lane 2 with n = 2, i ends after the field name and the result is 2. The text is cut
  // from the line rather than joined from words, so repeated spaces inside a JSON string survive.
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

// The touch point is optional: a missing word passes here, and queue_touch then uses point 0.
std::optional<std::string> check_point(const std::vector<std::string>& w, size_t at) {
  if (w.size() <= at) return std::nullopt;
  long long p;
  if (!parse_int(w[at], p) || p < 0 || p >= engine::touch_points) return "touch point must be 0, 1 or 2";
  return std::nullopt;
}


// Syntax checks beyond the number of arguments; semantics (kinds, fields) are checked when the
// command runs.

using Check = std::optional<std::string> (*)(const Command&);

// This and the other checks index words without looking at the size, because check() compares the
// argument count with the table row before calling them.
std::optional<std::string> check_frames(const Command& c) {
  long long n;
  if (!parse_int(c.words[1], n) || n < 0) return "frames needs a whole number of frames, 0 or more";
  return std::nullopt;
}

std::optional<std::string> check_touch(const Command& c) {
  const auto& w = c.words;
  double d;
  // Only the form matters here; the parsed values are dropped and queue_touch converts the words
  // again.
  if (!parse_real(w[1], d) || !parse_real(w[2], d)) return w[0] + " needs X and Y as numbers";
  return check_point(w, 3);
}

std::optional<std::string> check_key(const Command& c) {
  const auto& w = c.words;
  // run_key dereferences the result of the same lookup, so an unknown name has to be stopped here.
  if (!key_of(w[1]))
    return "unknown key " + w[1] +
           " (back, ctrl, t, p, up, down, left, right, w, s, enter, space, escape, backspace, shift, 1, 2, 3, 4, tab)";
  if (w.size() == 3 && w[2] != "down" && w[2] != "up") return "key state must be down or up";
  return std::nullopt;
}

std::optional<std::string> check_pad(const Command& c) {
  const auto& w = c.words;
  if (!engine::pad_named(w[1]))
    return "unknown pad button " + w[1] +
           " (a, b, x, y, start, back, dpad_up, dpad_down, dpad_left, dpad_right, leftshoulder, rightshoulder)";
  if (w.size() == 3 && w[2] != "down" && w[2] != "up") return "pad button state must be down or up";
  return std::nullopt;
}

std::optional<std::string> check_axis(const Command& c) {
  const auto& w = c.words;
  double d;
  if (w[1] != "lefty") return "unknown axis " + w[1] + " (lefty)";
  if (!parse_real(w[2], d) || d < -1 || d > 1) return "axis value must be a number from -1 to 1";
  return std::nullopt;
}

std::optional<std::string> check_wheel(const Command& c) {
  double d;
  if (!parse_real(c.words[1], d)) return "wheel needs the notches turned as a number";
  return std::nullopt;
}

std::optional<std::string> check_resize(const Command& c) {
  const auto& w = c.words;
  long long n;
  // The one variable serves both numbers, so the width's range is tested before the height
  // overwrites it. The upper limit also lets run_resize use stoi without overflow.
  if (!parse_int(w[1], n) || n < 1 || n > 16384 || !parse_int(w[2], n) || n < 1 || n > 16384)
    return "resize needs a width and a height in pixels, 1 to 16384";
  return std::nullopt;
}

std::optional<std::string> check_goto(const Command& c) {
  if (!is_scene(c.words[1])) return "unknown scene " + c.words[1] + " (menu_scene, run_scene, intro_scene)";
  return std::nullopt;
}

std::optional<std::string> check_set(const Command& c) {
  // Reads rest rather than words, so parse_script must fill rest before it calls check().
  if (!json::accept(c.rest)) return "set: the value is not valid JSON: " + c.rest;
  return std::nullopt;
}

std::optional<std::string> check_spawn(const Command& c) {
  const auto& w = c.words;
  double d;
  if (!parse_real(w[2], d) || !parse_real(w[3], d)) return "spawn needs X and Y as numbers";
  // Fields start after the command, kind, X and Y. Each has to be a single word: a value with a
  // space in it is split, and its first half then fails as JSON. Only the first equals sign
  // divides name from value, so the value may contain more of them.
  for (size_t i = 4; i < w.size(); ++i) {
    const auto eq = w[i].find('=');
    if (eq == std::string::npos || eq == 0) return "spawn fields are FIELD=JSON, got " + w[i];
    if (!json::accept(w[i].substr(eq + 1))) return "spawn: the value of " + w[i].substr(0, eq) + " is not valid JSON";
  }
  return std::nullopt;
}

std::optional<std::string> check_waitfor(const Command& c) {
  long long n;
  if (!parse_int(c.words[2], n) || n < 0) return "waitfor needs a whole number of frames";
  return std::nullopt;
}

std::optional<std::string> check_autopilot(const Command& c) {
  if (c.words[1] != "on" && c.words[1] != "off") return "autopilot takes on or off";
  return std::nullopt;
}

// Fields built on a JSON object collects what the instance's fields and base_fields hand it; the
// same two methods, given a Fields with a name and a value, do the setting in set_instance_field.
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
  // The position is written directly, without asking fields or base_fields, so it can be set on an
  // instance of any kind.
  if (field == "x" || field == "y") {
    if (!value.is_number()) return "bad value for " + field + ": expected a number";
    (field == "x" ? i.x : i.y) = value.get<double>();
    return std::nullopt;
  }
  // The visitor is offered the instance's fields and marks itself found on a match. The base
  // fields are tried only without one, so a kind's own field wins over a base field of the same
  // name. A field that was found may still have refused the value, hence the separate error test.
  i.fields(f);
  if (!f.found()) i.base_fields(f);
  if (!f.found()) return fmt::format("{} has no field {}", i.kind_name(), field);
  if (!f.error().empty()) return f.error();
  return std::nullopt;
}


// The commands' handlers; their arguments passed the syntax check.

using Handler = std::optional<std::string> (*)(const CommandContext&, const Command&);
using engine::InputEvent;
using T = InputEvent::Type;

// Queues the event and runs no frame, so a script that wants time to pass between a press and its
// release must put frames between them.
void queue_touch(const CommandContext& x, const Command& c, T type) {
  const auto& w = c.words;
  InputEvent e{type};
  e.x = std::stod(w[1]);
  e.y = std::stod(w[2]);
  e.point = w.size() > 3 ? std::stoi(w[3]) : 0;
  x.session().queue(e);
}

std::optional<std::string> run_frames(const CommandContext& x, const Command& c) {
  x.frames(std::stoll(c.words[1]));
  return std::nullopt;
}

std::optional<std::string> run_press(const CommandContext& x, const Command& c) {
  queue_touch(x, c, T::touch_down);
  return std::nullopt;
}

std::optional<std::string> run_move(const CommandContext& x, const Command& c) {
  queue_touch(x, c, T::touch_move);
  return std::nullopt;
}

std::optional<std::string> run_release(const CommandContext& x, const Command& c) {
  queue_touch(x, c, T::touch_up);
  return std::nullopt;
}

// Advances the session by two frames, one with the finger down and one after it lifts. If the
// session closes during the first, the second call to frame() does nothing.
std::optional<std::string> run_tap(const CommandContext& x, const Command& c) {
  queue_touch(x, c, T::touch_down);
  x.frame();
  queue_touch(x, c, T::touch_up);
  x.frame();
  return std::nullopt;
}

// `NAME down` and `NAME up` queue one edge; the bare form goes down, one frame, up, one frame.
void press_and_release(const CommandContext& x, const Command& c, InputEvent e, T down, T up) {
  const auto& w = c.words;
  if (w.size() == 3) {
    e.type = w[2] == "down" ? down : up;
    x.session().queue(e);
  } else {
    // The callers build e with its down type already set, so it goes in unchanged; only the
    // release needs a new type.
    x.session().queue(e);
    x.frame();
    e.type = up;
    x.session().queue(e);
    x.frame();
  }
}

std::optional<std::string> run_key(const CommandContext& x, const Command& c) {
  InputEvent e{T::key_down};
  // The lookup cannot come back empty here, since check_key refused unknown names.
  e.key = *key_of(c.words[1]);
  press_and_release(x, c, e, T::key_down, T::key_up);
  return std::nullopt;
}

std::optional<std::string> run_pad(const CommandContext& x, const Command& c) {
  InputEvent e{T::pad_down};
  e.pad = *engine::pad_named(c.words[1]);
  press_and_release(x, c, e, T::pad_down, T::pad_up);
  return std::nullopt;
}

std::optional<std::string> run_axis(const CommandContext& x, const Command& c) {
  InputEvent e{T::axis_lefty};
  // The stick position travels in the event's x, whereas the wheel's notches travel in y.
  e.x = std::stod(c.words[2]);
  x.session().queue(e);
  return std::nullopt;
}

std::optional<std::string> run_wheel(const CommandContext& x, const Command& c) {
  InputEvent e{T::wheel};
  e.y = std::stod(c.words[1]);
  x.session().queue(e);
  return std::nullopt;
}

std::optional<std::string> run_resize(const CommandContext& x, const Command& c) {
  // Takes effect at once instead of going through the input queue.
  x.session().resize(std::stoi(c.words[1]), std::stoi(c.words[2]));
  return std::nullopt;
}

std::optional<std::string> run_focus(const CommandContext& x, const Command&) {
  // Stays null when no control has the focus, so the command still prints its line and a reader
  // can count on one answer per command.
  ordered_json focus = nullptr;
  if (auto f = game::focused_control(x.world())) {
    focus = ordered_json::object();
    focus["kind"] = f->kind;
    focus["id"] = f->id;
    focus["x"] = f->x;
    focus["y"] = f->y;
  }
  x.print({{"focus", focus}});
  return std::nullopt;
}

std::optional<std::string> run_background(const CommandContext& x, const Command&) {
  x.session().queue(InputEvent{T::background});
  return std::nullopt;
}

std::optional<std::string> run_goto(const CommandContext& x, const Command& c) {
  x.world().goto_scene(c.words[1]);
  return std::nullopt;
}

std::optional<std::string> run_set(const CommandContext& x, const Command& c) {
  engine::World& world = x.world();
  const json value = json::parse(c.rest);
  const std::string& target = c.words[1];
  const auto dot = target.find('.');
  // A target without a dot names a field of the global state; with one it is KIND.FIELD, split at
  // the first dot, and applies to every instance of that kind.
  if (dot == std::string::npos) {
    engine::Fields f(target, value, &world);
    x.session().state().fields(f);
    if (!f.found()) return "global_state has no field " + target;
    if (!f.error().empty()) return f.error();
  } else {
    const std::string kind = target.substr(0, dot), field = target.substr(dot + 1);
    // An unknown kind is an error, but a known kind with no instances is not: the loop below then
    // changes nothing. If an instance refuses the value, the loop stops there and those before it
    // keep the new one.
    if (!engine::Kinds::find(kind)) return "unknown kind " + kind;
    for (engine::Instance* i : world.all_of_kind(kind))
      if (auto e = set_instance_field(*i, field, value)) return e;
  }
  return std::nullopt;
}

std::optional<std::string> run_spawn(const CommandContext& x, const Command& c) {
  const auto& w = c.words;
  const engine::KindInfo* info = engine::Kinds::find(w[1]);
  if (!info) return "unknown kind " + w[1];
  // A kind without a make function exists only as a base for others, so there is nothing to
  // create.
  if (!info->make) return w[1] + " is a parent kind and cannot be spawned";
  const double px = std::stod(w[2]), py = std::stod(w[3]);
  engine::Instance* i = x.world().create_kind(w[1], px, py);
  // Placed again after creation because a kind may choose its own position in on_create, as
  // demo_car does with y. The fields come last and so override both: x=5 among them wins over the
  // X argument.
  i->x = px;
  i->y = py;
  for (size_t k = 4; k < w.size(); ++k) {
    const auto eq = w[k].find('=');
    // A refused field ends the command with an error, but the new instance stays in the world with
    // the fields set so far.
    if (auto e = set_instance_field(*i, w[k].substr(0, eq), json::parse(w[k].substr(eq + 1)))) return e;
  }
  return std::nullopt;
}

std::optional<std::string> run_call(const CommandContext& x, const Command& c) {
  const auto& w = c.words;
  if (!engine::Kinds::find(w[1])) return "unknown kind " + w[1];
  for (engine::Instance* i : x.world().all_of_kind(w[1])) {
    // A handler called earlier in this loop may have removed an instance further along the list,
    // so each one is tested just before its turn.
    if (i->removed()) continue;
    if (!i->call_handler(w[2])) return fmt::format("{} has no handler {}", i->kind_name(), w[2]);
  }
  return std::nullopt;
}

std::optional<std::string> run_waitfor(const CommandContext& x, const Command& c) {
  const auto& w = c.words;
  engine::World& world = x.world();
  if (!engine::Kinds::find(w[1])) return "unknown kind " + w[1];
  const long long max = std::stoll(w[2]);
  // Looks before running anything, so a kind that is already there costs no frames and a limit of
  // 0 is a plain test.
  bool found = !world.all_of_kind(w[1]).empty();
  // frame() stands last in the condition so that no frame runs once the kind is found: with a
  // limit of 10 and an instance appearing in the second frame, two frames run. A session that
  // closes ends the wait as well. Running out of frames is no error; the script's reader sees
  // found as false.
  for (long long k = 0; k < max && !found && x.frame(); ++k) found = !world.all_of_kind(w[1]).empty();
  x.print({{"waitfor", w[1]}, {"found", found}});
  return std::nullopt;
}

std::optional<std::string> run_autopilot(const CommandContext& x, const Command& c) {
  const bool on = c.words[1] == "on";
  // The flag and the driver in the world have to change together: with the flag left on, the next
  // frame() would switch the driver back on after an off.
  x.set_autopilot(on);
  // Switched on here for commands before the next frame; frame() keeps it on across scenes.
  if (on) game::autopilot::switch_on(x.world());
  else game::autopilot::switch_off(x.world());
  return std::nullopt;
}

std::optional<std::string> run_dump(const CommandContext& x, const Command&) {
  // Filled by the same fields method that run_set uses on the global state, so the names printed
  // here are the ones set accepts.
  ordered_json state = ordered_json::object();
  engine::Fields f(state);
  x.session().state().fields(f);
  x.print({{"scene", x.world().scene()}, {"state", state}});
  return std::nullopt;
}

std::optional<std::string> run_instances(const CommandContext& x, const Command& c) {
  const auto& w = c.words;
  if (!engine::Kinds::find(w[1])) return "unknown kind " + w[1];
  // Starts as an array so that a kind with no instances prints an empty list rather than null.
  ordered_json list = ordered_json::array();
  for (engine::Instance* i : x.world().all_of_kind(w[1])) list.push_back(instance_json(*i));
  x.print({{"kind", w[1]}, {"instances", list}});
  return std::nullopt;
}

std::optional<std::string> run_layers(const CommandContext& x, const Command&) {
  ordered_json list = ordered_json::array();
  for (const auto& l : x.world().layers()) {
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
  x.print({{"layers", list}});
  return std::nullopt;
}

std::optional<std::string> run_urls(const CommandContext& x, const Command&) {
  x.print({{"urls", x.session().take_urls()}});
  return std::nullopt;
}

std::optional<std::string> run_sounds(const CommandContext& x, const Command&) {
  ordered_json list = ordered_json::array();
  for (const auto& s : x.world().audio().take_started()) {
    ordered_json e;
    e["sound"] = s.sound;
    e["music"] = s.music;
    e["priority"] = s.priority;
    e["loop"] = s.loop;
    list.push_back(e);
  }
  x.print({{"sounds", list}});
  return std::nullopt;
}

std::optional<std::string> run_screenshot(const CommandContext& x, const Command& c) {
  const auto& w = c.words;
  std::string path = w[1];
  // A file name may contain spaces: its words are joined again with one space each, so a longer
  // run of spaces shrinks to one. A # cannot be part of it, because parse_script cuts the line
  // there.
  for (size_t k = 2; k < w.size(); ++k) path += " " + w[k];
  // These conditions depend on the running session, so they are tested here and not in the syntax
  // check.
  if (!x.session().has_pixels()) return "screenshot needs drawn pixels (this session draws none)";
  if (x.world().frame_count() == 0) return "screenshot needs at least one frame to have run";
  if (!x.session().screenshot(path)) return "cannot write " + path;
  return std::nullopt;
}

// How a line's words are read: plain words end at a "#"; in set and spawn a "#" is part of a
// JSON value, and set keeps its value (everything after the field) whole.
enum class Text { words, json_fields, json_value };

// The largest size_t, so the test against max_args can never fail for a command that takes any
// number of words.
constexpr size_t many = static_cast<size_t>(-1);

// One row per command: the syntax check and the runner both read this table.
struct CommandRule {
  std::string_view name;
  size_t min_args, max_args;
  const char* count_error;  // when the number of arguments is wrong; null: "NAME takes N arguments"
  Check check;              // the arguments beyond their number; null: nothing more
  Handler run;
  Text text = Text::words;
  // Read by script_needs_pixels, which answers from the parsed script before any command has run.
  bool needs_pixels = false;
};

// clang-format off
constexpr CommandRule commands[] = {
  // name         arguments  count error                              check            handler
  {"frames",      1, 1,      nullptr,                                 check_frames,    run_frames},
  {"press",       2, 3,      nullptr,                                 check_touch,     run_press},
  {"move",        2, 3,      nullptr,                                 check_touch,     run_move},
  {"release",     2, 3,      nullptr,                                 check_touch,     run_release},
  {"tap",         2, 3,      nullptr,                                 check_touch,     run_tap},
  {"key",         1, 2,      nullptr,                                 check_key,       run_key},
  {"pad",         1, 2,      nullptr,                                 check_pad,       run_pad},
  {"axis",        2, 2,      nullptr,                                 check_axis,      run_axis},
  {"wheel",       1, 1,      nullptr,                                 check_wheel,     run_wheel},
  {"resize",      2, 2,      nullptr,                                 check_resize,    run_resize},
  {"focus",       0, 0,      nullptr,                                 nullptr,         run_focus},
  {"background",  0, 0,      nullptr,                                 nullptr,         run_background},
  {"goto",        1, 1,      nullptr,                                 check_goto,      run_goto},
  {"set",         2, many,   "set needs a field and a JSON value",    check_set,       run_set,   Text::json_value},
  {"spawn",       3, many,   "spawn needs KIND X Y",                  check_spawn,     run_spawn, Text::json_fields},
  {"call",        2, 2,      nullptr,                                 nullptr,         run_call},
  {"waitfor",     2, 2,      nullptr,                                 check_waitfor,   run_waitfor},
  {"autopilot",   1, 1,      nullptr,                                 check_autopilot, run_autopilot},
  {"instances",   1, 1,      nullptr,                                 nullptr,         run_instances},
  {"dump",        0, 0,      nullptr,                                 nullptr,         run_dump},
  {"layers",      0, 0,      nullptr,                                 nullptr,         run_layers},
  {"urls",        0, 0,      nullptr,                                 nullptr,         run_urls},
  {"sounds",      0, 0,      nullptr,                                 nullptr,         run_sounds},
  {"screenshot",  1, many,   "screenshot needs a file name",          nullptr,         run_screenshot, Text::words, true},
};
// clang-format on

const CommandRule* find_rule(const std::string& name) {
  // Names match exactly, including case. The pointer leads into the constant table, so it stays
  // valid; null means there is no such command.
  for (const CommandRule& r : commands)
    if (r.name == name) return &r;
  return nullptr;
}

std::optional<std::string> check(const CommandRule* rule, const Command& c) {
  const std::string& name = c.words[0];
  if (!rule) return "unknown command " + name;
  const size_t args = c.words.size() - 1;
  // The count comes before the row's own check, which relies on it to index words. A press with
  // one argument gives "press takes 2 to 3 arguments", a bare frames gives "frames takes 1
  // argument".
  if (args < rule->min_args || args > rule->max_args) {
    if (rule->count_error) return std::string(rule->count_error);
    const size_t lo = rule->min_args, hi = rule->max_args;
    return lo == hi ? fmt::format("{} takes {} argument{}", name, lo, lo == 1 ? "" : "s")
                    : fmt::format("{} takes {} to {} arguments", name, lo, hi);
  }
  return rule->check ? rule->check(c) : std::nullopt;
}

}  // namespace

std::variant<std::vector<Command>, ScriptError> parse_script(const std::string& text) {
  std::vector<Command> out;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines count too, so the number in an error is the line's place in the
    // script.
    ++number;
    const auto hash = line.find('#');
    std::string code = line;
    // The whole line is split first, because its command decides whether a # begins a comment or
    // belongs to a JSON value.
    auto words = split_words(line);
    if (words.empty()) continue;
    if (words[0][0] == '#') continue;
    const CommandRule* rule = find_rule(words[0]);
    // For plain commands and unknown names the line is cut at the first # and split again, so tap
    // 100 200 # play leaves three words. The rule is looked up anew because the cut can change the
    // first word: frames#5 matches nothing, but becomes frames.
    if ((!rule || rule->text == Text::words) && hash != std::string::npos) {
      code = line.substr(0, hash);
      words = split_words(code);
      if (words.empty()) continue;
      rule = find_rule(words[0]);
    }
    Command c;
    c.line = number;
    c.words = words;
    // Skips the command and the field name; what remains is the value as written.
    if (rule && rule->text == Text::json_value) c.rest = after_words(code, 2);
    // One bad line rejects the whole script, and the commands gathered before it are not returned.
    if (auto e = check(rule, c)) return ScriptError{number, *e};
    out.push_back(std::move(c));
  }
  return out;
}

bool script_needs_pixels(const std::vector<Command>& commands) {
  // The parameter hides the table of the same name in this function, so the rows are reached
  // through find_rule.
  for (const auto& c : commands)
    if (const CommandRule* rule = find_rule(c.words[0]); rule && rule->needs_pixels) return true;
  return false;
}

bool ScenarioRunner::frame() {
  if (closed_) return false;
  // A scene change removes every instance, the driver too: put it back in whatever scene runs.
  if (autopilot_) game::autopilot::switch_on(session_.world());
  // Once the session reports its end, closed_ stays set and the session is not asked for another
  // frame.
  if (!session_.frame()) closed_ = true;
  return !closed_;
}

void ScenarioRunner::frames(long long n) {
  // The body is empty because the condition does the work: each test runs one frame, and the loop
  // ends early when the session closes.
  for (long long i = 0; i < n && frame(); ++i) {
  }
}

std::optional<ScriptError> ScenarioRunner::run(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    // Closing is a normal end: the remaining commands are skipped and no error is returned.
    if (closed_) break;
    if (auto e = execute(c)) return ScriptError{c.line, *e};
  }
  return std::nullopt;
}

std::optional<std::string> ScenarioRunner::execute(const Command& c) {
  const CommandRule* rule = find_rule(c.words[0]);
  if (!rule) return "unknown command " + c.words[0];
  if (auto e = rule->run(CommandContext{*this}, c)) return e;
  // Flushed after each successful command, so a program reading the output through a pipe gets a
  // reply before the next command starts.
  out_.flush();
  return std::nullopt;
}

}  // namespace app
