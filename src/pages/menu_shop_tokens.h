// The token page of the shop hub: pays for sharing the game (50 tokens per network, once a day)
// and for following the maker (250 tokens per account, once ever). Enters from the top.
// States: as every shop page (sliding in, settled, sliding out); `status` 0 the free tokens
// button, 1 the share and follow buttons shown.
#pragma once

#include "pages/button_shop_game.h"
#include "pages/shop_page.h"
#include "widgets/page_ids.h"

#include <cmath>
#include <string>

namespace game {

class menu_shop_tokens : public shop_page {
  VELQUORA_KIND(menu_shop_tokens)
  VELQUORA_PAGE(page_shop_tokens)
 public:
  double spacer_w = 0, spacer_h = 0;
  int status = 0;
  engine::Handle<button_shop_game> getfreetokens;
  std::string freetokens_text, share_text, subscribe_text;

  void on_create() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
  void refresh() override { refresh_counts(); }
  // Every picture button comes back with the page after a message box.
  bool wakes_with_page(const engine::Instance& i) const override {
    return dynamic_cast<const button_shop_game*>(&i) != nullptr;
  }

  void open_free_panel();
 protected:
  void relayout() override { spacer_w = std::round(world().view_width() / 10.0); }
  bool from_above() const override { return true; }
  std::string title() const override;
};

}  // namespace game
