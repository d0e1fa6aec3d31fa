/*
 * Chooses the main menu's buttons from the player's progress and sound settings; menu_hub does the
 * placing and moving.
 */
#include "pages/menu_main.h"

#include "engine/kinds.h"
#include "state/game.h"
#include "state/ids.h"
#include "widgets/button.h"
#include "widgets/button_mini.h"

namespace game {

void menu_main::build() {
  const auto& s = state(*this);
  // Without a rank or an entry in bbgs, PLAY starts a run directly.
  const bool play_hub_offered = s.max_rank > 0 || !s.bbgs.empty();
  add_button(text::play, play_hub_offered ? button::play_hub : button::start_run);
  if (s.cars_owned.size() > 1) add_button(text::garage, button::garage);
  else add_button(text::help, button::help);
  add_button(text::shops, button::shops);
  add_button(text::more, button::more);
  add_mini(button_mini::achievements, -192, false);
  add_mini(button_mini::settings, -64, false);
  // A level of 0 shows the button crossed out.
  add_mini(button_mini::sound_effects, 64, s.soundfx == 0);
  add_mini(button_mini::music_switch, 192, s.music == 0);
}

VELQUORA_REGISTER_KIND(menu_main)
VELQUORA_REGISTER_PAGE(menu_main)

}  // namespace game
