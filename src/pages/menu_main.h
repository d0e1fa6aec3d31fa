// The main menu's hub: PLAY (or the play hub), GARAGE or HELP, SHOPS and MORE, over the small
// buttons for achievements, settings, sound and music.
// States: as every hub (rising, arrived, sinking).
#pragma once

#include "pages/menu_hub.h"
#include "widgets/page_ids.h"

namespace game {

class menu_main : public menu_hub {
  VELQUORA_KIND(menu_main)
  VELQUORA_PAGE(page_main)
 protected:
  void build() override;
};

}  // namespace game
