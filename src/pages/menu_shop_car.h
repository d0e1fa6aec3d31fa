// The car dealership: every car of the catalogue as a card in one dragged row. A card's button
// asks to buy the car, says the tokens are not enough, or offers to drive a car already owned.
#pragma once

#include "pages/card_row.h"
#include "widgets/page_ids.h"

#include <string>
#include <vector>

namespace game {

class menu_shop_car : public card_row_page {
  VELQUORA_KIND(menu_shop_car)
  VELQUORA_PAGE(page_shop_car)
 public:
  int cars = 0;
  std::vector<std::string> cars_name;
  std::vector<int> cars_price, cars_speed, cars_pwrup, cars_health, cars_sprite, cars_new;
  std::vector<int> cars_tobuy;
  double total_space_x = 0;
  int car_color = 16777215;

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
  void refresh() override { refresh_ownership(); }

  void refresh_ownership();
 protected:
  std::string title() const override;
  int card_count() const override { return cars; }
  double tap_left() const override { return 245; }
  void card_tapped(int i) override;
};

}  // namespace game
