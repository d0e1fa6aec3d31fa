// Touch points, keys, a game controller and the mouse wheel as the runtime delivers them. The
// platform (or the scenario harness) queues events; the world applies them in the input phase of
// the next frame.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

constexpr int touch_points = 3;

// Keys by what the game calls them; the platform maps the player's physical keys onto these (the
// settings file may rebind them). Escape and Backspace also act as the back key; Tab walks the
// menus' controls.
enum class Key { back, ctrl, t, p, up, down, left, right, w, s, enter, space, escape, backspace, shift, k1, k2, k3, k4, tab };
constexpr int key_count = 20;

// A game controller's buttons by SDL's GameController names.
enum class Pad { a, b, x, y, start, back, dpad_up, dpad_down, dpad_left, dpad_right, leftshoulder, rightshoulder };
constexpr int pad_count = 12;

// The harness's (and the settings file's) names.
std::string_view key_name(Key k);
std::optional<Key> key_named(std::string_view name);
std::string_view pad_name(Pad p);
std::optional<Pad> pad_named(std::string_view name);

// Which kind of device the player touched last: the mouse/finger, the keyboard or a pad.
enum class Device { pointer, keyboard, pad };

struct Touch {
  int point = 0;
  double x = 0, y = 0;        // view coordinates
  bool down = false;          // held now
  bool pressed = false;       // went down this frame
  bool released = false;      // went up this frame
  double press_x = 0, press_y = 0;  // where it went down
};

struct InputEvent {
  enum class Type {
    touch_down, touch_move, touch_up, key_down, key_up, background, tilt,
    pad_down, pad_up, axis_lefty, wheel
  };
  Type type;
  int point = 0;
  double x = 0, y = 0;  // touches: view coordinates; axis: the value in x; wheel: notches in y
  Key key = Key::back;
  Pad pad = Pad::a;
};

class Input {
 public:
  void queue(const InputEvent& e) { pending_.push_back(e); }
  std::vector<InputEvent> take_pending() {
    std::vector<InputEvent> out;
    out.swap(pending_);
    return out;
  }

  const Touch& touch(int point) const { return touches_[static_cast<std::size_t>(point)]; }
  Touch& touch(int point) { return touches_[static_cast<std::size_t>(point)]; }
  bool key_down(Key k) const { return keys_[static_cast<std::size_t>(k)]; }
  void set_key(Key k, bool down) { keys_[static_cast<std::size_t>(k)] = down; }
  bool pad_down(Pad p) const { return pads_[static_cast<std::size_t>(p)]; }
  void set_pad(Pad p, bool down) { pads_[static_cast<std::size_t>(p)] = down; }
  // The left stick's vertical axis, -1 (up) .. 1 (down).
  double axis_lefty() const { return axis_lefty_; }
  void set_axis_lefty(double v) { axis_lefty_ = v; }
  // Device tilt on one axis, -1..1 (0 on the desktop).
  double tilt() const { return tilt_; }
  void set_tilt(double t) { tilt_ = t; }
  Device last_device() const { return last_device_; }
  void set_last_device(Device d) { last_device_ = d; }

  void begin_frame() {
    for (auto& t : touches_) t.pressed = t.released = false;
  }
  void reset() {
    touches_ = {};
    keys_ = {};
    pads_ = {};
    axis_lefty_ = 0;
    for (int i = 0; i < touch_points; ++i) touches_[static_cast<std::size_t>(i)].point = i;
  }

 private:
  std::vector<InputEvent> pending_;
  std::array<Touch, touch_points> touches_{Touch{0}, Touch{1}, Touch{2}};
  std::array<bool, key_count> keys_{};
  std::array<bool, pad_count> pads_{};
  double axis_lefty_ = 0;
  double tilt_ = 0;
  Device last_device_ = Device::pointer;
};

}  // namespace engine
