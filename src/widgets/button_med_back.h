// BACK at the top left of the full-screen pages: goes back one page.
// States: taking presses unless `disabled` (while its page slides).
#pragma once

#include "widgets/ui_widget.h"

#include <string>

namespace game {

class button_med_back : public ui_widget {
  VELQUORA_KIND(button_med_back)
 public:
  std::string string_back;

  void on_create() override;
  void press() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  int focus_priority(int) const override { return -1; }
  // Its page switches it off itself when it starts leaving.
  bool leaves_with_page() const override { return false; }
};

}  // namespace game
