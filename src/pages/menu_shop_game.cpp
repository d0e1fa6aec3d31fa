/*
 * Lays out the shops page as five picture buttons, three above and two below, and decides how
 * input returns when it leaves. The buttons are created at the page's current offset and handed to
 * add_object with their resting height and a rule for their column, and handles to them are kept
 * for relayout to scale. slide_out then follows activate_all.
 */
#include "pages/menu_shop_game.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"

namespace game {

void menu_shop_game::on_create() {
  menu_father::on_create();
  auto& w = world();
  const double W = w.view_width(), H = w.view_height();
  spacer_w = W / 4;
  spacer_h = 0.37 * H;
  activate_all = 1;
  auto add = [&](int type, double column, double rest_y) -> button_shop_game* {
    auto& b = w.create<button_shop_game>(column * W, offset + rest_y);
    b.type = type;
    // The type also picks the picture, so button types and sprite frames must keep the same order.
    b.image_index = type;
    // column is captured by value because the function can be called after add has returned. In a
    // 1280 view 3.0 / 8 gives 480.
    add_object(b, rest_y, [column](double width) { return column * width; });
    return &b;
  };
  buycar = add(button_shop_game::dealership, 1.0 / 4, spacer_h);
  buycolor = add(button_shop_game::paint_shop, 1.0 / 2, spacer_h);
  buypowerups = add(button_shop_game::powerup_store, 3.0 / 4, spacer_h);
  buyfreeways = add(button_shop_game::freeway_shop, 3.0 / 8, 2 * spacer_h);
  buytokens = add(button_shop_game::token_page, 5.0 / 8, 2 * spacer_h);
  // Runs after the five handles are set, as it scales the buttons through them.
  relayout();
  refresh_counts();
}

void menu_shop_game::on_timer(int n) { picture_page_timer(*this, n); }

void menu_shop_game::slide_out() {
  // A repeated call would otherwise wake everything or set the timer a second time.
  if (leaving()) return;
  shop_page::slide_out();
  if (activate_all) world().resume_all();
  else set_timer(input_beneath, 0);  // the shop it leads to gives the input back
}

// A quarter of a 4:3 view is narrower than a picture button: there they shrink to keep a gap.
void menu_shop_game::relayout() {
  spacer_w = world().view_width() / 4.0;
  for (auto& h : {buycar, buycolor, buypowerups, buyfreeways, buytokens})
    if (auto* b = h.get(); b && b->sprite && b->sprite->width > 0) {
      // In a 960 view a quarter is 240, so a picture 256 wide gets 224 / 256 = 0.875. The limit of
      // 1 keeps buttons from growing in wide views.
      const double scale = std::min(1.0, (spacer_w - 16) / b->sprite->width);
      b->image_xscale = b->image_yscale = scale;
    }
}

std::string menu_shop_game::title() const { return strings(world(), text::shops); }

void menu_shop_game::fields(engine::Fields& f) {
  shop_page::fields(f);
  f("spacer_w", spacer_w);
  f("spacer_h", spacer_h);
  engine::visit(f, "buycar", buycar);
  engine::visit(f, "buycolor", buycolor);
  engine::visit(f, "buypowerups", buypowerups);
  engine::visit(f, "buyfreeways", buyfreeways);
  engine::visit(f, "buytokens", buytokens);
  f("activate_all", activate_all);
}

VELQUORA_REGISTER_KIND(menu_shop_game)
VELQUORA_REGISTER_PAGE(menu_shop_game)

}  // namespace game
