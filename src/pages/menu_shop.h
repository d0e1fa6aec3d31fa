// The shops hub: BACK, the car dealership, the paint shop, the power-up store and the freeways.
// States: as every hub (rising, arrived, sinking).
#pragma once

#include "pages/menu_hub.h"
#include "widgets/page_ids.h"

namespace game {

class menu_shop : public menu_hub {
  VELQUORA_KIND(menu_shop)
  VELQUORA_PAGE(page_shop)
 protected:
  void build() override;
  bool disables_when_leaving() const override { return true; }
};

}  // namespace game
