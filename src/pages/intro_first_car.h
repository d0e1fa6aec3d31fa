// The three first cars offered in the intro. They drop in from above, and a press makes that
// car the player's only one; then all three fly out and the intro moves on. A press on another
// while they fly out changes the choice: the last press wins.
//
// States: dropping in (timer 0, 40 frames) -> waiting for a press (the only time they take the
// focus) -> flying out (timer 1, 22 frames) -> removed, telling the intro to move on.
#pragma once

#include "engine/instance.h"
#include "widgets/focus.h"

namespace game {

class button_first_car : public engine::Instance, public focusable {
  VELQUORA_KIND(button_first_car)
 public:
  enum timer_id { stop = 0, gone = 1 };

  int type = 0;  // 0 "i5000", 1 "Clever", 2 "Smally"

  void on_create() override;
  void on_timer(int n) override;
  void on_touch_released(const engine::Touch& t) override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  void press();
  const char* car_name() const;

  // Takes the focus once it has dropped in, until the three fly out.
  bool focus_target(int i, focus_box& box) const override;
  void focus_press(int) override { press(); }
};

}  // namespace game
