// The power-up store: three categories of power-ups, a description of the one tapped last, and
// the purchase of one power-up that waits in the first slot of the next run. Only one bought
// power-up is held at a time.
//
// States: as every shop page (sliding in, settled, sliding out); `page` the category shown,
// `selected_pwrup` 0 until an item is tapped.
#pragma once

#include "pages/shop_page.h"
#include "widgets/focus.h"
#include "widgets/ui_widget.h"
#include "widgets/page_ids.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

struct store_item {
  int page;   // category: 1 protective, 2 attack, 3 gamble
  int id;
  int price;
  int text;   // description
};
extern const std::array<store_item, 21> store_items;
const store_item* find_store_item(int id);

// Buys power-up `id` for the next run, or opens the not-enough-tokens box.
void buy_pwrup(engine::World& world, int id, int price);

class menu_shop_pwrups : public shop_page, public touch_focus {
  VELQUORA_KIND(menu_shop_pwrups)
  VELQUORA_PAGE(page_shop_pwrups)
 public:
  enum category { protective = 1, attack = 2, gamble = 3 };

  int page = 1;
  int selected_pwrup = 0;
  int selected_type = 0;
  int selected_price = 0;
  std::string show_description;
  std::string title_text, buy_text, owned_text;
  int font = 24;

  void on_create() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void on_touch_released(const engine::Touch& t) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
  void refresh() override { refresh_counts(); }
  // The purchase buttons come back with the page after a message box.
  bool wakes_with_page(const engine::Instance& i) const override;

  void show_category(int category);
 protected:
  void touch_regions(std::vector<focus_box>& out) const override;
  void relayout() override;
  std::string title() const override { return title_text; }

 private:
  bool settled_ = false;
  // Where the store's items of a category stand (x, rest height) at the current view width.
  std::vector<std::pair<double, double>> item_places(int category) const;
};

}  // namespace game
