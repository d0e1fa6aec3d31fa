// Keyboard and pad navigation of the menus. Anything a player can press implements `focusable`
// (every widget does, through ui_widget; a page whose controls are no widgets, such as the
// dealership's card row, lists its own). The focus ring is a world hook, not an instance: it
// reads the arrow keys, the D-pad and the stick before the instances do, moves to the nearest
// control in the direction pressed, presses it with Enter, Space or the pad's A, and draws the
// ring over everything. It hides when the mouse moves or a finger touches and shows at the next
// key or pad press. While nothing on screen can take the focus (a run being driven) it leaves the
// keys to the game.
#pragma once

#include "engine/world.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct focus_box {
  double l = 0, t = 0, r = 0, b = 0;
  double cx() const { return (l + r) / 2; }
  double cy() const { return (t + b) / 2; }
};

class focusable {
 public:
  virtual ~focusable() = default;
  virtual int focus_count() const { return 1; }
  // False when target i takes no focus now (disabled, hidden); box in view units.
  virtual bool focus_target(int i, focus_box& box) const = 0;
  virtual void focus_press(int i) = 0;
  // An arrow (dx, dy) while target i has the focus; true when the target used it (a value
  // selector takes left and right) and the ring is not to move.
  virtual bool focus_arrow(int /*i*/, int /*dx*/, int /*dy*/) { return false; }
  // Scrolls target i into view (lists, card rows).
  virtual void focus_reveal(int /*i*/) {}
  // The ring starts on the highest: a question's safe answer above everything, a back button
  // below the page's own controls.
  virtual int focus_priority(int /*i*/) const { return 0; }
  // Whether the mouse over target i shows a hover state (drawn by the ring).
  virtual bool hover_shown(int /*i*/) const { return true; }
  // Targets of a scrolled row or list take the focus off screen too; focus_reveal brings them in.
  virtual bool focus_scrolls(int /*i*/) const { return false; }
};

// A page whose controls are places it tests touches on: it lists those places, and a press of
// one is a tap on its centre.
class touch_focus : public focusable {
 public:
  int focus_count() const override;
  bool focus_target(int i, focus_box& box) const override;
  void focus_press(int i) override;

 protected:
  // The places that take a tap now, in reading order; nothing while the page is disabled.
  virtual void touch_regions(std::vector<focus_box>& out) const = 0;
};

// A box of half width hw and half height hh around (x, y).
inline focus_box box_around(double x, double y, double hw, double hh) { return {x - hw, y - hh, x + hw, y + hh}; }

struct focused_info {
  std::string kind;
  int id = 0;
  double x = 0, y = 0;
};

struct focus_entry {
  std::string kind;
  int id = 0;
  int index = 0;
  focus_box box;
  bool scrolls = false;  // in a scrolled row or list, so it may stand outside the view
};
// Every control that can take the focus now, in creation order (layout checks read it).
std::vector<focus_entry> focus_targets(engine::World& world);

// The focused control while the ring shows; nothing while it is hidden or nothing can be focused.
std::optional<focused_info> focused_control(engine::World& world);
// Installs the ring in a world (once per world).
void install_focus_ring(engine::World& world);

}  // namespace game
