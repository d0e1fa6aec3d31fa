// The more hub: BACK, challenges, HELP (once a second car is owned), news and credits.
// States: as every hub (rising, arrived, sinking).
#pragma once

#include "pages/menu_hub.h"
#include "widgets/page_ids.h"

namespace game {

class menu_extras : public menu_hub {
  VELQUORA_KIND(menu_extras)
  VELQUORA_PAGE(page_extras)
 protected:
  void build() override;
  bool disables_when_leaving() const override { return true; }
};

}  // namespace game
