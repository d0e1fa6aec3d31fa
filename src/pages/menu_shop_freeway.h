// The freeway shop: the fifteen freeways as cards, a few per screen page, with arrows to leaf
// through them. A freeway is free from its rank on and can be unlocked for tokens before that;
// a tap on a card's picture opens a full-screen preview with cars driving past.
//
// States: as every shop page (sliding in, settled, sliding out); `page` of `pages` the cards shown;
// a preview open over it keeps it suspended.
#pragma once

#include "pages/shop_page.h"
#include "widgets/focus.h"
#include "widgets/page_ids.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

// Buys the freeway of `background` (appended to the bought list and saved), or opens the
// not-enough-tokens box.
void buy_bg(engine::World& world, int background, int price);

struct freeway_card {
  int background = 0;
  int unlocked = 0;
  int price = 0;
  std::string rank;
  // As the harness shows a card row.
  template <class V>
  void each_field(V&& v) {
    v("background", background);
    v("unlocked", unlocked);
    v("price", price);
    v("rank", rank);
  }
};

class menu_shop_freeway : public shop_page, public touch_focus {
  VELQUORA_KIND(menu_shop_freeway)
  VELQUORA_PAGE(page_shop_freeway)
 public:
  std::vector<freeway_card> bgs;
  int mrank = 0;
  int page = 0, pages = 0;
  int wide = 0;
  double wblock = 0;
  double arrow_l_x = 0, arrow_r_x = 0;
  double center_x = 0, center_y = 0;
  std::string text_preview, text_gotit, text_unlock, text_desc;

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void on_touch_released(const engine::Touch& t) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
  void refresh() override { refresh_cards(); }

  void refresh_cards();  // the unlocked flags, then the counts

  int cards_per_page() const { return wide ? 3 : 2; }
  // The catalogue position of column c (1-based) on the page shown; -1 past the last freeway.
  int position_at(int column) const;

 protected:
  void touch_regions(std::vector<focus_box>& out) const override;
  void relayout() override;
  std::string title() const override;

 private:
  void buy(int position);
};

}  // namespace game
