// A power-up of the power-up store: its icon and price; a tap makes it the store's selection,
// whose description and buy button the store then shows.
// States: created (the price text is filled on its first step), shown, selected (by a tap).
#pragma once

#include "engine/handle.h"
#include "widgets/ui_widget.h"

#include <string>

namespace game {

class menu_shop_pwrups;

class button_buy_pwrup : public ui_widget {
  VELQUORA_KIND(button_buy_pwrup)
 public:
  int pwr = 0;
  int type = 0;
  std::string text;
  engine::Handle<menu_shop_pwrups> homepage_id;
  int created = 0;

  void on_create() override;
  void on_step() override;
  void on_draw(engine::Canvas& c) override;
  void press() override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // This power-up becomes the page's selection.
  void select();
};

}  // namespace game
