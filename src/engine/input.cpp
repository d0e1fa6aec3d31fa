/*
 * Turns keys and pad buttons into their text names and back, using one table per enum, with the
 * enum value as the index.
 */
#include "engine/input.h"

namespace engine {

namespace {

// Entries stand in the order of Key, because the index is cast straight to the enum: "ctrl" at 1
// is Key::ctrl. Too few entries would still compile and leave empty names at the end.
constexpr std::array<std::string_view, key_count> key_names{
    "back", "ctrl", "t", "p", "up", "down", "left", "right", "w", "s",
    "enter", "space", "escape", "backspace", "shift", "1", "2", "3", "4", "tab"};
constexpr std::array<std::string_view, pad_count> pad_names{
    "a", "b", "x", "y", "start", "back", "dpad_up", "dpad_down", "dpad_left", "dpad_right",
    "leftshoulder", "rightshoulder"};

}  // namespace

std::string_view key_name(Key k) { return key_names[static_cast<std::size_t>(k)]; }

// The spelling must match exactly, including case; an unknown name gives nullopt.
std::optional<Key> key_named(std::string_view name) {
  for (std::size_t i = 0; i < key_names.size(); ++i)
    if (key_names[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view pad_name(Pad p) { return pad_names[static_cast<std::size_t>(p)]; }

std::optional<Pad> pad_named(std::string_view name) {
  for (std::size_t i = 0; i < pad_names.size(); ++i)
    if (pad_names[i] == name) return static_cast<Pad>(i);
  return std::nullopt;
}

}  // namespace engine
