// The play hub: START, BACK and the freeway switcher, offered once a rank or a bought freeway
// gives a choice.
// States: as every hub (rising, arrived, sinking).
#pragma once

#include "pages/menu_hub.h"
#include "widgets/page_ids.h"

namespace game {

class menu_play : public menu_hub {
  VELQUORA_KIND(menu_play)
  VELQUORA_PAGE(page_play)
 protected:
  void build() override;
};

}  // namespace game
