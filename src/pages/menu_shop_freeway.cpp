/*
 * Shows the freeway catalogue as cards, two or three to a page, and keeps them in bgs in catalogue
 * order, so that a position there also selects the freeway's rank and name. relayout decides the
 * number per page, position_at turns a column into a position, and drawing, focus and touch all go
 * through it. refresh_cards works out which cards are unlocked. A tap on a button offers the
 * purchase or reports the freeway as owned, and a tap on a picture creates the preview. buy_bg
 * stands apart from the page and carries out a purchase.
 */
#include "pages/menu_shop_freeway.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "freeways/backgrounds.h"
#include "state/freeway_catalogue.h"
#include "pages/menu_shop_freeway_prev.h"
#include "pages/purchase.h"
#include "shops/wallet.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/back_stack.h"
#include "widgets/msg_box.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

#include <algorithm>
#include <cmath>

namespace game {

void buy_bg(engine::World& world, int background, int price) {
  // Holding exactly the price is enough: 200 tokens buy a freeway that costs 200. Below that,
  // neither the bought list nor the tokens are touched.
  if (state(world).tokens < price) {
    open_not_enough_tokens(world);
    return;
  }
  bought_bgs(world, background);
  change_tokens(world, price, false);
}

namespace {
// Half widths in pixels: the picture is 204 wide, and its value serves both drawing and touch.
constexpr double picture_half = 102, button_half = 113;
}  // namespace

void menu_shop_freeway::on_create() {
  menu_father::on_create();
  auto& w = world();
  text_preview = strings(w, text::tap_freeway_hint);
  text_gotit = strings(w, text::owned);
  text_unlock = strings(w, text::unlock);
  text_desc = strings(w, text::free_at_rank);
  // Read once when the page is created; refresh_cards goes on using this value.
  mrank = state(w).max_rank;
  // page has to be set before relayout, which reads it to find the first card shown.
  page = 0;
  relayout();
  bgs.clear();
  for (const auto& f : freeways) bgs.push_back({f.background, 0, f.price, f.rank_letter});
  add_tokens_button();
  refresh_cards();
  disabled = 1;
}

void menu_shop_freeway::relayout() {
  // first must be computed before wide changes, since cards_per_page depends on it. Page 2 with
  // three cards starts at position 6, which becomes page 3 with two cards.
  const double W = world().view_width(), H = world().view_height();
  // The page keeps showing the freeway at its first card when the number per page changes.
  const int first = page * cards_per_page();
  wide = W > 1000 ? 1 : 0;
  // In a 1280 view the columns stand at 320, 640 and 960 and the arrows at 112 and 1168.
  wblock = W * (wide ? 0.25 : 0.33);
  arrow_l_x = wblock * 0.35;
  arrow_r_x = W - wblock * 0.35;
  center_x = W / 2;
  center_y = H / 2;
  // Rounds up so that a partly filled last page counts: fifteen freeways make (15 + 2) / 3 = 5
  // pages of three, or (15 + 1) / 2 = 8 pages of two.
  pages = (static_cast<int>(freeways.size()) + cards_per_page() - 1) / cards_per_page();
  page = std::min(first / cards_per_page(), pages - 1);
}

void menu_shop_freeway::refresh_cards() {
  // Ranks count from 0 here: mrank 2 unlocks positions 0, 1 and 2. This loop also writes zeros, so
  // the bought freeways have to be marked after it.
  for (size_t p = 0; p < bgs.size(); ++p) bgs[p].unlocked = static_cast<int>(p) <= mrank ? 1 : 0;
  // bbgs holds background numbers, which bgs_list turns into positions; the result is used as an
  // index unchecked, so each one must belong to a card.
  for (int b : state(*this).bbgs) bgs[static_cast<size_t>(bgs_list(b, false))].unlocked = 1;
  refresh_counts();
}

int menu_shop_freeway::position_at(int column) const {
  // With three per page, page 4 column 3 is 3 * 4 + 3 - 1 = 14, the last of fifteen. With two per
  // page, page 7 column 2 gives 15 and so -1.
  const int p = cards_per_page() * page + column - 1;
  return p < static_cast<int>(bgs.size()) ? p : -1;
}

void menu_shop_freeway::buy(int position) {
  auto& w = world();
  const auto& card = bgs[static_cast<size_t>(position)];
  if (card.unlocked) {
    open_owned_notice(w, text::freeway_owned);
  } else {
    // The box gets its own background number and price, so it does not depend on the page shown
    // when it is answered.
    offer_purchase(w, strings(w, text::unlock_freeway_question), card.price, msg_button::buy_bg, [&](msg_box& b) {
      b.payload.selected_bg = card.background;
      b.payload.selected_price = card.price;
    });
  }
}

// Each card's picture (the preview) and button, and the arrows while there is a page that way.
void menu_shop_freeway::touch_regions(std::vector<focus_box>& out) const {
  if (disabled || leaving()) return;
  const double cy = center_y;
  if (page > 0) out.push_back(box_around(arrow_l_x, cy, 60, 44));
  for (int col = 1; col <= cards_per_page(); ++col) {
    if (position_at(col) < 0) continue;
    // The picture runs from cy - 160 to cy + 128, so its centre is cy - 16. Its half height of 144
    // is taken 4 px smaller, like its width.
    out.push_back(box_around(wblock * col, cy - 16, picture_half - 4, 140));
    out.push_back(box_around(wblock * col, cy + 204, button_half - 4, 44));
  }
  if (page < pages - 1) out.push_back(box_around(arrow_r_x, cy, 60, 44));
}

void menu_shop_freeway::on_touch_released(const engine::Touch& t) {
  if (disabled) return;
  auto& w = world();
  const double cy = center_y;
  // The arrows' band lies within the height of the pictures, so they are tested first and return,
  // and one tap cannot also open a preview.
  if (t.y > cy - 48 && t.y < cy + 48) {
    if (std::abs(t.x - arrow_l_x) < 64 && page > 0) {
      --page;
      play_ui_sound(w, sound::press);
      return;
    }
    if (std::abs(t.x - arrow_r_x) < 64 && page < pages) {
      // On the last page the hidden arrow still clicks without moving.
      page = std::min(page + 1, pages - 1);
      play_ui_sound(w, sound::press);
      return;
    }
  }
  const bool on_buttons = t.y > cy + 156 && t.y < cy + 252;
  const bool on_pictures = t.y > cy - 160 && t.y < cy + 128;
  if (!on_buttons && !on_pictures) return;
  for (int col = 1; col <= cards_per_page(); ++col) {
    const int p = position_at(col);
    if (p < 0) continue;
    const double xc = wblock * col;
    if (on_buttons && std::abs(t.x - xc) < button_half) {
      buy(p);
      return;
    }
    if (on_pictures && std::abs(t.x - xc) < picture_half) {
      // The preview's on_create uses neither bg nor string_bg, so both can be filled in after
      // create. Names follow catalogue order, hence position p is text freeway_names + p.
      auto& prev = w.create<menu_shop_freeway_prev>(128, 59);
      prev.bg = bgs[static_cast<size_t>(p)].background;
      prev.string_bg = strings(w, text::freeway_names + p);
      return;
    }
  }
}

void menu_shop_freeway::on_draw(engine::Canvas& c) {
  auto& w = world();
  const double W = w.view_width(), o = offset, cy = o + center_y;
  draw_page_frame(c);
  c.text(text_preview, W / 2, o + 160, ui_text(28));
  if (page < pages - 1) draw_arrow_art(w, c, arrow_r_x, cy, 1, 0, engine::c_white, 1);
  if (page > 0) draw_arrow_art(w, c, arrow_l_x, cy, 1, 180, engine::c_white, 1);
  for (int col = 1; col <= cards_per_page(); ++col) {
    const int p = position_at(col);
    if (p < 0) continue;
    const auto& card = bgs[static_cast<size_t>(p)];
    const double xc = wblock * col, top = cy - 160, by = cy + 204;
    // Our freeway images are a whole screen wide: the card shows each squeezed into its
    // 204 x 288 picture.
    if (const auto* image = w.assets().background(card.background)) {
      // Width and height scale separately: a 1280 x 720 image is drawn at about 0.16 by 0.4.
      c.background(*image, xc - picture_half, top, 2 * picture_half / image->width, 288.0 / image->height);
    } else {
      c.rectangle(xc - picture_half, top, xc + picture_half, top + 288, rgb(90, 96, 104), 1, false);
    }
    c.rectangle(xc - picture_half - 3, top - 3, xc + picture_half + 3, top + 291, c_outline, 1, true);
    // An unlocked card is finished here; the dark veil, the lock, the rank and the price below are
    // for locked ones.
    if (card.unlocked) {
      draw_owned_plate(w, c, xc, by, text_gotit);
      continue;
    }
    c.rectangle(xc - picture_half, top, xc + 101, cy + 127, engine::c_black, 0.5, false);
    if (const auto* lock = ui_art(w, "lock_icon")) c.sprite(*lock, 0, xc, cy - 50);
    else c.rectangle(xc - 30, cy - 80, xc + 30, cy - 20, c_yellow, 1, false);
    auto desc = ui_text(28);
    desc.line_height = 32;
    c.text(text_desc + card.rank, xc, cy + 90, desc);
    draw_plate_face(w, c, 0, xc, by);
    c.text(text_unlock, xc, by - 20, fitted(c, text_unlock, ui_text(28), 180));
    c.text(std::to_string(card.price), xc + 12, by + 18, ui_text(24, engine::HAlign::right));
    draw_stat_icon(w, c, 0, xc + 32, by + 18, 0.45);
  }
}

std::string menu_shop_freeway::title() const { return strings(world(), text::freeways); }

void menu_shop_freeway::fields(engine::Fields& f) {
  shop_page::fields(f);
  f("bgs", bgs);
  f("mrank", mrank);
  f("page", page);
  f("pages", pages);
  f("wide", wide);
  f("wblock", wblock);
  f("arrow_l_x", arrow_l_x);
  f("arrow_r_x", arrow_r_x);
  f("center_x", center_x);
  f("center_y", center_y);
  f("text_preview", text_preview);
  f("text_gotit", text_gotit);
  f("text_unlock", text_unlock);
  f("text_desc", text_desc);
}

bool menu_shop_freeway::call_handler(const std::string& name) {
  // "u0" and "u1" are second names for these two handlers.
  if (name == "u0" || name == "refresh_cards") refresh_cards();
  else if (name == "u1" || name == "refresh_counts") refresh_counts();
  else return menu_father::call_handler(name);
  return true;
}

VELQUORA_REGISTER_KIND(menu_shop_freeway)
VELQUORA_REGISTER_PAGE(menu_shop_freeway)

}  // namespace game
