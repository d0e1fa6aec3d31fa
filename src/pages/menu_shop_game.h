// The shop hub inside a run. It enters from the top of the view; its five picture buttons lead to
// the dealership, the paint shop, the power-up store, the freeway shop and the token page
// without leaving the run; closing the hub gives the game-over page its input back.
// States: as every shop page (sliding in, settled, sliding out); `activate_all` 0 when it leaves
// for one of its shops.
#pragma once

#include "pages/button_shop_game.h"
#include "pages/shop_page.h"
#include "widgets/page_ids.h"

#include <string>

namespace game {

class menu_shop_game : public shop_page {
  VELQUORA_KIND(menu_shop_game)
  VELQUORA_PAGE(page_shop_game)
 public:
  double spacer_w = 0, spacer_h = 0;
  engine::Handle<button_shop_game> buycar, buycolor, buypowerups, buyfreeways, buytokens;
  int activate_all = 1;

  void on_create() override;
  void on_timer(int n) override;
  void slide_out() override;
  void fields(engine::Fields& f) override;

 protected:
  bool from_above() const override { return true; }
  std::string title() const override;
  bool live_balance() const override { return true; }
  bool refreshes_header() const override { return false; }
  void relayout() override;
};

}  // namespace game
