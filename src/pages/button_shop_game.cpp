/*
 * Opens a shop page, or the free panel of the token page, from a picture button. A press disables
 * every picture button first, so a second tap cannot open another page during the change. The type
 * selects the page id, the hub slides out, the new page is created and the history is updated.
 * picture_page_timer gives the buttons their taps back once a page has settled.
 */
#include "pages/button_shop_game.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "pages/menu_shop_game.h"
#include "pages/menu_shop_tokens.h"
#include "pages/shop_page.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {

constexpr double shop_button_w = 256, shop_button_h = 200;

// 0 means that the type has no page; free_panel is handled in press() before this lookup.
int page_of_type(int type) {
  switch (type) {
    case button_shop_game::dealership: return page_shop_car;
    case button_shop_game::paint_shop: return page_shop_color;
    case button_shop_game::powerup_store: return page_shop_pwrups;
    case button_shop_game::token_page: return page_shop_tokens;
    case button_shop_game::freeway_shop: return page_shop_freeway;
    default: return 0;
  }
}

}  // namespace

// The qualified calls skip virtual dispatch, so a page whose own on_timer calls this function does
// not recurse.
void picture_page_timer(shop_page& page, int n) {
  if (n != shop_page::settle || page.leaving()) {
    page.shop_page::on_timer(n);
    return;
  }
  auto& w = page.world();
  // The buttons are enabled before the shared settle step and resumed after it, which keeps them
  // awake whatever that step does to them.
  for (auto* b : w.all<button_shop_game>()) b->disabled = 0;
  page.shop_page::on_timer(n);
  for (auto* b : w.all<button_shop_game>()) b->resume();
}

void button_shop_game::on_create() {
  hit_width = shop_button_w;
  hit_height = shop_button_h;
  sprite = world().assets().sprite("button_shop_game");
}

void button_shop_game::press() {
  if (disabled) return;
  auto& w = world();
  auto& s = state(w);
  play_ui_sound(w, sound::press);
  set_disabled<button_shop_game>(w, true);
  if (type == free_panel) {
    if (auto* page = w.first<menu_shop_tokens>()) page->open_free_panel();
    // The button leaves the view to the left, as the panel takes over.
    x = -200;
    return;
  }
  const int id = page_of_type(type);
  if (!id) return;
  if (auto* hub = w.first<menu_shop_game>()) {
    hub->activate_all = 0;
    hub->slide_out();
  }
  create_page(w, id);
  // The hub goes on the history before current_page names the new page.
  s.previous_pages.push_back(page_shop_game);
  s.current_page = id;
}

void button_shop_game::on_draw(engine::Canvas& c) {
  if (sprite && image_index < sprite->frame_count()) {
    c.sprite(*sprite, static_cast<int>(image_index), x, y, image_xscale, image_yscale, 0, engine::c_white, alpha);
    return;
  }
  draw_plate(c, x, y, shop_button_w, shop_button_h, rgb(48, 112, 208), alpha);
  c.text(std::to_string(type), x, y, ui_text(48));
}

void button_shop_game::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("type", type);
  f("alpha", alpha);
}

bool button_shop_game::call_handler(const std::string& name) {
  if (name != "press") return false;
  press();
  return true;
}

VELQUORA_REGISTER_KIND(button_shop_game)

}  // namespace game
