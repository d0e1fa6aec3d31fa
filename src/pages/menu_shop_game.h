// The shop hub inside a run and the token page. Both enter from the top of the view. The hub's
// five picture buttons lead to the dealership, the paint shop, the power-up store, the freeway
// shop and the token page without leaving the run; closing the hub gives the game-over page its
// input back. The token page pays for sharing the game (50 tokens per network, once a day) and
// for following the maker (250 tokens per account, once ever).
#pragma once

#include "pages/shop_page.h"
#include "widgets/ui_widget.h"

#include <cmath>
#include <string>
#include <string_view>

namespace game {

// Every character outside the unreserved set of web addresses as %XX.
std::string percent_encode(std::string_view text);

class button_shop_game : public ui_widget {
  VELQUORA_KIND(button_shop_game)
 public:
  enum type_id { dealership = 0, paint_shop = 1, powerup_store = 2, token_page = 3, free_panel = 5, freeway_shop = 8 };

  int type = 0;
  double alpha = 1;

  void on_create() override;
  void press() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
};

class button_social : public ui_widget {
  VELQUORA_KIND(button_social)
 public:
  enum type_id {
    share_facebook = 0,
    share_google_plus = 1,
    share_twitter = 2,
    follow_facebook = 3,
    follow_google_plus = 4,
    follow_twitter = 5,
    follow_steam = 6,
    follow_youtube = 7,
  };

  int type = 0;
  double alpha = 0;
  double alpha_step = 0;

  void on_create() override;
  void on_step() override;
  void on_touch_pressed(const engine::Touch& t) override;
  void on_draw(engine::Canvas& c) override;
  void press() override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
};

class menu_shop_game : public shop_page {
  VELQUORA_KIND(menu_shop_game)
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

class menu_shop_tokens : public shop_page {
  VELQUORA_KIND(menu_shop_tokens)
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

  void open_free_panel();
 protected:
  void relayout() override { spacer_w = std::round(world().view_width() / 10.0); }
  bool from_above() const override { return true; }
  std::string title() const override;
};

}  // namespace game
