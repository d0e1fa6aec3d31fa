#include "pages/menu_extras.h"

#include "engine/kinds.h"
#include "state/game.h"
#include "widgets/button.h"

namespace game {

void menu_extras::build() {
  add_button(39, button::go_back_action, true);
  add_button(24, button::challenges);
  if (state(*this).cars_owned.size() > 1) add_button(11, button::help);
  add_button(22, button::news);
  add_button(23, button::credits);
}

VELQUORA_REGISTER_KIND(menu_extras)
VELQUORA_REGISTER_PAGE(menu_extras)

}  // namespace game
