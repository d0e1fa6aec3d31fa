/*
 * Shows a page that starts with one picture button and, once open_free_panel runs, adds eight
 * share and follow buttons with two lines of text. Positions come from a grid of a tenth of the
 * view width by a fifth of its height, set in on_create. status goes from 0 to 1 when the panel
 * opens and decides which texts on_draw shows.
 */
#include "pages/menu_shop_tokens.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "pages/button_social.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/ui_draw.h"

namespace game {

void menu_shop_tokens::on_create() {
  menu_father::on_create();
  auto& w = world();
  freetokens_text = strings(w, text::free_tokens);
  share_text = strings(w, text::share_for_tokens);
  subscribe_text = strings(w, text::subscribe_for_tokens);
  // In a view of 1280 by 720 the steps are 128 and 144, which puts the button at x 320 and rest
  // height 432.
  spacer_w = std::round(w.view_width() / 10.0);
  spacer_h = std::round(w.view_height() / 5.0);
  auto& b = w.create<button_shop_game>(2.5 * spacer_w, offset + 3 * spacer_h);
  b.type = button_shop_game::free_panel;
  b.image_index = b.type;
  getfreetokens = &b;
  // The function works x out again from the width it is given, with the same rounding as spacer_w,
  // so the button stays on the grid after a resize.
  add_object(b, 3 * spacer_h, [](double W) { return 2.5 * std::round(W / 10.0); });
  refresh_counts();
  status = 0;
}

void menu_shop_tokens::open_free_panel() {
  // Without this guard a second call would stack another eight buttons on the first.
  if (status == 1) return;
  auto& w = world();
  struct place {
    int type;
    double column, row;
  };
  constexpr place places[8] = {{0, 1, 2},   {1, 2.5, 2},   {2, 4, 2},     {3, 1, 3.5},
                               {4, 2.3, 3.5}, {5, 3.6, 3.5}, {6, 4.9, 3.5}, {7, 6.2, 3.5}};
  for (const auto& p : places) {
    auto& b = w.create<button_social>(p.column * spacer_w, offset + p.row * spacer_h);
    b.type = p.type;
    b.image_index = p.type;
    b.disabled = 0;
    // column is copied into the function because p ends with the loop, while the function may be
    // called later.
    add_object(b, p.row * spacer_h, [column = p.column](double W) { return column * std::round(W / 10.0); });
  }
  status = 1;
}

void menu_shop_tokens::on_timer(int n) { picture_page_timer(*this, n); }

void menu_shop_tokens::on_draw(engine::Canvas& c) {
  auto& w = world();
  const double W = w.view_width(), o = offset;
  draw_page_frame(c);
  // Before the panel opens only the prompt above the button is drawn, wrapped at four columns.
  if (status == 0) {
    auto style = ui_text(28);
    style.wrap_width = 4 * spacer_w;
    c.text(freetokens_text, 2.5 * spacer_w, o + 1.6 * spacer_h, style);
    return;
  }
  const bool narrow = W < 1050;
  const auto style = ui_text(narrow ? 24 : 28, engine::HAlign::left);
  const double tx = (narrow ? 0.3 : 0.5) * spacer_w;
  c.text(share_text, tx, o + 1.4 * spacer_h, style);
  c.text(subscribe_text, tx, o + 2.9 * spacer_h, style);
}

std::string menu_shop_tokens::title() const { return strings(world(), text::tokens); }

void menu_shop_tokens::fields(engine::Fields& f) {
  shop_page::fields(f);
  f("spacer_w", spacer_w);
  f("spacer_h", spacer_h);
  f("status", status);
  engine::visit(f, "getfreetokens", getfreetokens);
  f("freetokens_text", freetokens_text);
  f("share_text", share_text);
  f("subscribe_text", subscribe_text);
}

bool menu_shop_tokens::call_handler(const std::string& name) {
  if (name == "u0" || name == "refresh_counts") refresh_counts();
  else if (name == "u1" || name == "open_free_panel") open_free_panel();
  else return menu_father::call_handler(name);
  return true;
}

VELQUORA_REGISTER_KIND(menu_shop_tokens)
VELQUORA_REGISTER_PAGE(menu_shop_tokens)

}  // namespace game
