// The value selectors of the settings page: a title and an icon at the left, the current value
// between two arrows; a tap on an arrow's zone steps the value and applies the setting at once.
#pragma once

#include "widgets/ui_widget.h"

#include <vector>

namespace game {

class ui_scrollbar_text_h : public ui_widget {
  VELQUORA_KIND(ui_scrollbar_text_h)
 public:
  enum type_id : int { video_quality = 0, music_volume = 1, effects_volume = 2, speed_unit = 3, language_choice = 4 };

  int type = 0;
  std::string title;
  std::vector<std::string> value;
  int index = 0;
  int max_index = 0;
  int icon = 0;
  int show_left = 1;
  int show_right = 1;

  void on_create() override;
  void on_touch_released(const engine::Touch& t) override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  void step_left();
  void step_right();
  // The ring rests on the whole selector; left and right step it, a press steps right.
  bool focus_target(int, focus_box& box) const override {
    if (disabled) return false;
    box = box_around(x, y, 256, 48);
    return true;
  }
  void focus_press(int) override { step_right(); }
  bool focus_arrow(int, int dx, int) override {
    if (dx < 0) step_left();
    else if (dx > 0) step_right();
    return dx != 0;
  }
  void apply_setting();
  void init_arrows();
};

}  // namespace game
