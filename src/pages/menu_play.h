// The play hub: START, BACK and the freeway switcher, offered once a rank or a bought freeway
// gives a choice.
// States: as every hub (rising, arrived, sinking).
#pragma once

#include "pages/menu_hub.h"

namespace game {

class menu_play : public menu_hub {
  VELQUORA_KIND(menu_play)
 protected:
  void build() override;
};

}  // namespace game
