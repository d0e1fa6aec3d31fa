// The garage: the owned cars as a row of cards, each in its own paint. A tap on a card's button
// puts that car at the wheel at once. The row drags only when more than three cars are owned.
#pragma once

#include "pages/card_row.h"
#include "widgets/page_ids.h"

#include <string>
#include <vector>

namespace game {

class menu_garage : public card_row_page {
  VELQUORA_KIND(menu_garage)
  VELQUORA_PAGE(page_garage)
 public:
  int ncar_owned = 0;
  std::vector<std::string> cars_name;
  std::vector<int> cars_speed, cars_pwrup, cars_health, cars_sprite;
  std::vector<int> cars_color;
  std::string selected_car;

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;

 protected:
  std::string title() const override;
  bool live_balance() const override { return true; }
  int card_count() const override { return ncar_owned; }
  bool draggable() const override { return ncar_owned > 3; }
  void card_tapped(int i) override;
};

}  // namespace game
