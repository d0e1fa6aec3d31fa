/*
 * Fills the hub with its buttons, going back first.
 */
#include "pages/menu_extras.h"

#include "engine/kinds.h"
#include "state/game.h"
#include "state/ids.h"
#include "widgets/button.h"

namespace game {

void menu_extras::build() {
  add_button(text::go_back, button::go_back_action, true);
  add_button(text::challenges, button::challenges);
  // One owned car leaves the button out; the test is made when the buttons are built.
  if (state(*this).cars_owned.size() > 1) add_button(text::help, button::help);
  add_button(text::news, button::news);
  add_button(text::credits, button::credits);
}

VELQUORA_REGISTER_KIND(menu_extras)
VELQUORA_REGISTER_PAGE(menu_extras)

}  // namespace game
