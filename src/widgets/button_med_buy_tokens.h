// The token button at the top right of the shops: opens the token page.
// States: taking presses unless `disabled` (while its page slides).
#pragma once

#include "widgets/ui_widget.h"

#include <string>

namespace game {

class button_med_buy_tokens : public ui_widget {
  VELQUORA_KIND(button_med_buy_tokens)
 public:
  void on_create() override;
  void press() override;
  void on_draw(engine::Canvas& c) override;
};

}  // namespace game
