// A picture button of the shop hub inside a run (dealership, paint shop, power-up store, freeway
// shop, token page) and of the token page (the panel of free tokens).
// States: disabled while its page slides in, taking taps once the page settles, disabled again
// (with every picture button) on the first press.
#pragma once

#include "widgets/ui_widget.h"

#include <string>

namespace game {

class button_shop_game : public ui_widget {
  VELQUORA_KIND(button_shop_game)
 public:
  enum type_id { dealership = 0, paint_shop = 1, powerup_store = 2, token_page = 3, free_panel = 5, freeway_shop = 8 };

  int type = 0;
  double alpha = 1;

  void on_create() override;
  void press() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
};

class shop_page;

// The timers of the two pages of picture buttons: at their settle step the buttons take taps
// and stay awake after it; the rest as every shop page.
void picture_page_timer(shop_page& page, int n);

}  // namespace game
