// Touch points and keys as the runtime delivers them. The platform (or the scenario harness)
// queues events; the world applies them in the input phase of the next frame.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

constexpr int touch_points = 3;

enum class Key { back, ctrl, t, p };
constexpr int key_count = 4;

struct Touch {
  int point = 0;
  double x = 0, y = 0;        // view coordinates
  bool down = false;          // held now
  bool pressed = false;       // went down this frame
  bool released = false;      // went up this frame
  double press_x = 0, press_y = 0;  // where it went down
};

struct InputEvent {
  enum class Type { touch_down, touch_move, touch_up, key_down, key_up, background, tilt };
  Type type;
  int point = 0;
  double x = 0, y = 0;
  Key key = Key::back;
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
  // Device tilt on one axis, -1..1 (0 on the desktop).
  double tilt() const { return tilt_; }
  void set_tilt(double t) { tilt_ = t; }

  void begin_frame() {
    for (auto& t : touches_) t.pressed = t.released = false;
  }
  void reset() {
    touches_ = {};
    keys_ = {};
    for (int i = 0; i < touch_points; ++i) touches_[static_cast<std::size_t>(i)].point = i;
  }

 private:
  std::vector<InputEvent> pending_;
  std::array<Touch, touch_points> touches_{Touch{0}, Touch{1}, Touch{2}};
  std::array<bool, key_count> keys_{};
  double tilt_ = 0;
};

}  // namespace engine
