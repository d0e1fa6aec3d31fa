/*
 * Fills the shops hub with its buttons: the way back first, then one button for each of the four
 * shop pages, each with its own action.
 */
#include "pages/menu_shop.h"

#include "engine/kinds.h"
#include "state/ids.h"
#include "widgets/button.h"

namespace game {

void menu_shop::build() {
  add_button(text::go_back, button::go_back_action, true);
  add_button(text::car_dealership, button::car_dealership);
  add_button(text::paint_shop, button::paint_shop);
  add_button(text::powerup_store, button::powerup_store);
  add_button(text::freeways, button::freeways);
}

VELQUORA_REGISTER_KIND(menu_shop)
VELQUORA_REGISTER_PAGE(menu_shop)

}  // namespace game
