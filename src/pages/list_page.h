// The scrolling catalogue pages (challenges, achievements): a list dragged by the finger that
// glides on after release, a scroll-bar thumb that can be dragged too, and the two hold-to-scroll
// arrows. Leaving a page opened inside a run wakes what it covered.
#pragma once

#include "engine/handle.h"
#include "engine/world.h"
#include "widgets/contracts.h"
#include "widgets/focus.h"
#include "widgets/menu_father.h"

namespace game {

class button_arrow;

class list_page : public menu_father, public scrolled_list, public focusable {
 public:
  double lowest = -4300;  // the list offset runs from 0 down to this
  double thumb_y = 306;
  int dragging = 0;       // 1 the list, 2 the thumb
  int gliding = 0;
  double last_move = 0;
  double last_touch_y = 0;
  engine::Handle<button_arrow> arrow_up, arrow_down;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void slide_out() override;
  void fields(engine::Fields& f) override;

  // The wheel scrolls the list; the ring walks its rows, and the list scrolls to show the row
  // the ring is on.
  void on_wheel(double dy) override;
  int focus_count() const override { return row_count(); }
  bool focus_target(int i, focus_box& box) const override;
  void focus_press(int) override {}
  void focus_reveal(int i) override;
  bool focus_scrolls(int) const override { return true; }
  bool hover_shown(int) const override { return false; }

  static constexpr double thumb_top = 306;
  double thumb_bottom() const { return world().view_height() - 206.0; }
  double thumb_left() const { return world().view_width() - 99.0; }

 protected:
  void draw_scroll_bar(engine::Canvas& c);
  // The list's rows: how many, and where row r starts and how high it is, unscrolled.
  virtual int row_count() const = 0;
  virtual double row_start(int r) const = 0;
  virtual double row_size() const = 0;
  // Title and description font sizes by the width of the view.
  int width_class() const;

 private:
  void follow_list();
  void scroll_by(double dy);
  void update_arrow_alpha();
};

}  // namespace game
