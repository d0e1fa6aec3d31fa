// CONTROLS at the top right of the settings page: a notice listing the keys and pad buttons.
// States: taking presses unless `disabled`; a press opens the notice.
#pragma once

#include "widgets/ui_widget.h"

#include <string>

namespace game {

class button_med_controls : public ui_widget {
  VELQUORA_KIND(button_med_controls)
 public:
  std::string label;

  void on_create() override;
  void press() override;
  void on_draw(engine::Canvas& c) override;
  bool leaves_with_page() const override { return false; }
};

}  // namespace game
