// The full-screen preview of one freeway in the freeway shop, with the parade of cars driving
// over it; the shop page below waits suspended.
// States: open (the parade timer sends a car every 0.5 or 1 s) until closed by a tap, the back
// key or its button (the shop wakes, the preview goes).
#pragma once

#include "engine/handle.h"
#include "engine/instance.h"
#include "widgets/focus.h"

#include <string>
#include <vector>

namespace game {

// The full-screen preview of one freeway, with the parade driving over it.
class menu_shop_freeway_prev : public engine::Instance, public focusable {
  VELQUORA_KIND(menu_shop_freeway_prev)
 public:
  enum timer_id { parade = 0 };

  int bg = 0;
  std::string string_bg;
  std::string string_back;

  void on_create() override;
  void on_timer(int n) override;
  void on_touch_released(const engine::Touch& t) override;
  void on_key_released(engine::Key k) override;
  bool focus_target(int, focus_box& box) const override {
    if (closed_) return false;
    box = box_around(x, y, 104, 40);
    return true;
  }
  void focus_press(int) override { close(); }
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  void close();

 private:
  std::vector<engine::Handle<engine::Instance>> held_;
  bool closed_ = false;
};

}  // namespace game
