// The parent of the four hubs of the main menu: columns of sign buttons that rise from below the
// view, stop near the top and sink away again when the hub is left. They are not full-screen
// pages: the screen behind them stays live.
//
// States: rising (timer 11, until the first button reaches its place), arrived, sinking (timer
// 10, after slide_out, until it is gone).
#pragma once

#include "engine/handle.h"
#include "engine/instance.h"
#include "widgets/contracts.h"

#include <string>
#include <vector>

namespace game {

class menu_hub : public engine::Instance, public menu_page {
 public:
  enum timer_id { sink = 10, rise = 11 };

  double pos_left_sign = 0;
  // Every widget of the hub, the first one leading the column.
  std::vector<engine::Handle<engine::Instance>> objects_array;

  void on_create() override;
  void on_view_resize() override;
  void on_remove() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas&) override {}
  void slide_out() override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  bool arrived() const { return arrived_; }

 protected:
  // Adds the hub's widgets with add_button / add_mini / add_widget.
  virtual void build() = 0;
  // The shops and more hubs stop taking presses the moment they start to leave.
  virtual bool disables_when_leaving() const { return false; }
  virtual void on_arrival();

  // A sign button in the next place of the column.
  void add_button(int text_id, int action, bool arrow = false);
  void add_mini(int type, double dx, bool crossed);
  void add_widget(engine::Instance& widget);

 private:
  int next_row_ = 0;
  bool arrived_ = false;
  bool leaving_ = false;
};

}  // namespace game
