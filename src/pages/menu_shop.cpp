#include "pages/menu_shop.h"

#include "engine/kinds.h"
#include "widgets/button.h"

namespace game {

void menu_shop::build() {
  add_button(39, button::go_back_action, true);
  add_button(15, button::car_dealership);
  add_button(16, button::paint_shop);
  add_button(17, button::powerup_store);
  add_button(83, button::freeways);
}

VELQUORA_REGISTER_KIND(menu_shop)
VELQUORA_REGISTER_PAGE(menu_shop)

}  // namespace game
