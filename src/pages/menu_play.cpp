#include "pages/menu_play.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "pages/switcher.h"
#include "state/ids.h"
#include "widgets/button.h"

namespace game {

void menu_play::build() {
  add_button(text::play, button::start_run);
  add_button(text::go_back, button::go_back_action, true);
  // The freeway switcher, placed again after its creation laid it out.
  auto& w = world();
  auto& sw = w.create<ui_switch_map>(pos_left_sign, w.view_height() + 296);
  sw.x = pos_left_sign;
  sw.y = w.view_height() + 296;
  add_widget(sw);
}

VELQUORA_REGISTER_KIND(menu_play)
VELQUORA_REGISTER_PAGE(menu_play)

}  // namespace game
