// The base of every widget: a `disabled` flag that is true at creation (the owning page clears it
// when it arrives and the framework sets it again when the page starts leaving), a press, and
// the rest height the owning page slides it from. Widget kinds of the layers above (the pause
// button, the shop hub's picture buttons, the share buttons, the power-up purchase buttons)
// derive from it too; each kind says whether a leaving page switches it off, so the framework
// switches them without knowing them.
#pragma once

#include "engine/instance.h"
#include "engine/world.h"
#include "widgets/focus.h"

#include <string>
#include <vector>

namespace game {

class ui_widget : public engine::Instance, public focusable {
 public:
  int disabled = 1;

  // The widget takes the focus while enabled; its box is the image's (or the hit box).
  bool focus_target(int i, focus_box& box) const override;
  void focus_press(int) override { press(); }

  // What a press does; a disabled widget ignores it without sound.
  virtual void press() {}
  // By default a press is a touch released over the widget's image.
  void on_touch_released(const engine::Touch& t) override;
  // Where the widget takes touches; the image's shape, or the widget's own box while it has no
  // image.
  bool hit(double px, double py) const;

  void fields(engine::Fields& f) override;

  // Whether a page starting to leave switches the widget off with the other widgets of the
  // pages; false for those whose owner switches them itself.
  virtual bool leaves_with_page() const { return true; }

 protected:
  // Used only while the widget has no image.
  double hit_width = 0, hit_height = 0;
  // False for widgets that test touches themselves (value selectors, hold-to-scroll arrows).
  bool press_on_release = true;
};

// Sets `disabled` on every widget of any of these kinds or interfaces (descendants included).
template <class... Kinds>
void set_disabled(engine::World& world, bool disabled) {
  for (auto* w : world.all<ui_widget>())
    if ((dynamic_cast<const Kinds*>(w) || ...)) w->disabled = disabled ? 1 : 0;
}

// A page started leaving: every widget that leaves with a page stops taking presses.
void disable_page_widgets(engine::World& world);

}  // namespace game
