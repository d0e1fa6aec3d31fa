// The freeway switcher of the play hub: arrows step through the unlocked freeways; each change
// closes a black curtain over the menu, swaps the background layers to the new freeway behind
// it and opens it again. States:
//   disabled (the hub slides in) -> idle -> closing (timer 0, +20 % a frame)
//   -> swap, 10 frames closed (timer 1) -> opening (timer 1, -20 % a frame) -> idle
// The choice is saved when the switcher is removed with its hub, so the freeway of the last
// change is the one the run drives on.
#pragma once

#include "widgets/ui_widget.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

struct switch_row {
  int background = 0;
  int unlocked = 0;
  std::string name;
  template <class V>
  void each_field(V&& v) {
    v("background", background);
    v("unlocked", unlocked);
    v("name", name);
  }
};

class ui_switch_map : public ui_widget {
  VELQUORA_KIND(ui_switch_map)
 public:
  enum timer_id { closing = 0, opening = 1 };

  std::vector<switch_row> bgs;
  int mrank = 0;
  std::vector<int> gbbgs;
  int selected_map_index = 0;
  std::string selected_map_name;
  std::string text;
  int animation = 0;
  double fade_y = 2;
  double half_screen_y = 360;

  void on_create() override;
  void on_remove() override;
  void on_timer(int n) override;
  void on_touch_released(const engine::Touch& t) override;
  // Left and right on the focused switcher turn it as its arrows do; a press turns it right.
  bool focus_arrow(int, int dx, int) override;
  void focus_press(int) override { focus_arrow(0, 1, 0); }
  // The play hub it stands on switches it.
  bool leaves_with_page() const override { return false; }
  void on_draw(engine::Canvas& c) override;
  void on_draw_end(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  void start_change();
  void mark_unlocked();
 private:
  int step_from(int from, int direction) const;
};

}  // namespace game
