/*
 * Runs the paint shop on two separate pieces of state: the set on show (page and the colours, name
 * and price copied from its row) and the colour picked (car_color with selected_color_price).
 * Leafing changes only the first, tapping a colour box only the second, and the buy button acts on
 * the second. relayout derives the coordinates that drawing and touch share. Buying is only
 * offered here: the message box gets the colour and the price in its payload.
 */
#include "pages/menu_shop_color.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/car_catalogue.h"
#include "pages/purchase.h"
#include "shops/wallet.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/msg_box.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

#include <cmath>

namespace game {

namespace {
// Pages count from 1, so page p shows colour_sets[p - 1], and this must equal the number of rows
// in that table.
constexpr int last_page = 6;
}

void menu_shop_color::on_create() {
  menu_father::on_create();
  auto& w = world();
  const auto& s = state(w);
  relayout();
  selected_color_price = 0;
  page = 1;
  // Needs page to be set already, as it copies that page's row into the box fields.
  load_color_set();
  add_tokens_button();
  // Starting from the colour in use makes the buy button show the owned plate, so the zero price
  // above is not offered before a box is tapped.
  car_color = s.selected_color;
  apply_car_stats(s.selected_car, *this, car_stats_looks);
  refresh_counts();
  disabled = 1;
}

// Positions are tenths of the view, without the sliding offset, which on_draw adds itself. A 1280
// x 720 view gives steps of 128 and 72: columns at 192, 448 and 704, the preview at 1024, the
// colour rows at 288 and 432.
void menu_shop_color::relayout() {
  auto& w = world();
  const double W = w.view_width(), H = w.view_height();
  spacer_x = W / 10;
  spacer_y = H / 10;
  // A view exactly 1000 wide still takes the narrow layout, with its columns at 130, 340 and 550.
  if (W > 1000) {
    column1 = 1.5 * spacer_x;
    column2 = 3.5 * spacer_x;
    column3 = 5.5 * spacer_x;
    preview_x = 8 * spacer_x;
  } else {
    column1 = 1.3 * spacer_x;
    column2 = 3.4 * spacer_x;
    column3 = 5.5 * spacer_x;
    preview_x = 8.2 * spacer_x;
  }
  row_upper = 4 * spacer_y;
  row_lower = 6 * spacer_y;
  arrow_row = 7.7 * spacer_y;
  set_name_y = 2.5 * spacer_y;
  preview_y = 4.5 * spacer_y;
  buy_row = preview_y + 2 * spacer_y;
}

void menu_shop_color::load_color_set() {
  // The clamp keeps the index within 0 to 5 whatever page holds. Page 2 reads colour_sets[1],
  // which costs 150 and takes its name from text 34.
  const auto& set = colour_sets[static_cast<size_t>(std::clamp(page, 1, last_page) - 1)];
  color_set_name = strings(world(), set.name_text);
  color_price = set.price;
  color_box1 = set.colours[0];
  color_box2 = set.colours[1];
  color_box3 = set.colours[2];
  color_box4 = set.colours[3];
  color_box5 = set.colours[4];
  color_box6 = set.colours[5];
}

int menu_shop_color::box(int k) const {
  // Index order is that of the set's colours, the upper row first; k must be 0 to 5, as nothing
  // checks it here.
  const int boxes[6] = {color_box1, color_box2, color_box3, color_box4, color_box5, color_box6};
  return boxes[k];
}

// The six colour boxes, the set's arrows while there is a set that way, and the buy button.
void menu_shop_color::touch_regions(std::vector<focus_box>& out) const {
  // A page that is disabled or sliding out offers no focus targets.
  if (disabled || leaving()) return;
  const double columns[3] = {column1, column2, column3};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) out.push_back(box_around(columns[col], row == 0 ? row_upper : row_lower, 58, 54));
  if (page > 1) out.push_back(box_around(column1, arrow_row, 60, 44));
  if (page < last_page) out.push_back(box_around(column3, arrow_row, 60, 44));
  out.push_back(box_around(preview_x, buy_row, 110, 44));
}

void menu_shop_color::on_touch_released(const engine::Touch& t) {
  if (disabled) return;
  auto& w = world();
  const auto& s = state(w);
  const double columns[3] = {column1, column2, column3};
  for (int row = 0; row < 2; ++row) {
    const double ry = row == 0 ? row_upper : row_lower;
    if (std::abs(t.y - ry) >= 48) continue;
    for (int col = 0; col < 3; ++col)
      if (std::abs(t.x - columns[col]) < 96) {
        // Lower row, third column gives 3 * 1 + 2 = 5, the sixth box. Colour and price are stored
        // together: a colour tapped in set 2 is still offered at 150 after leafing to set 6, where
        // color_price is 300.
        car_color = box(3 * row + col);
        selected_color_price = color_price;
      }
  }
  if (std::abs(t.y - arrow_row) < 48) {
    // The limits on page make a tap on a hidden arrow do nothing. After each step the set has to
    // be loaded again, because the box fields are copies.
    if (std::abs(t.x - column1) < 64 && page > 1) {
      --page;
      play_ui_sound(w, sound::press);
      load_color_set();
    } else if (std::abs(t.x - column3) < 64 && page < last_page) {
      ++page;
      play_ui_sound(w, sound::press);
      load_color_set();
    }
  }
  if (std::abs(t.y - buy_row) < 48 && std::abs(t.x - preview_x) < 113) {
    // The comparison is with the colour saved in the state, so picking the current colour again
    // from its box also counts as owned.
    if (car_color == s.selected_color) {
      open_owned_notice(w, text::color_owned);
    } else {
      offer_purchase(w, strings(w, text::apply_color_question), selected_color_price, msg_button::buy_color, [&](msg_box& b) {
        b.payload.car_color = car_color;
        b.payload.selected_color_price = selected_color_price;
      });
    }
  }
}

void menu_shop_color::on_draw(engine::Canvas& c) {
  auto& w = world();
  const auto& s = state(w);
  const double o = offset;
  draw_page_frame(c);
  c.text(color_set_name, column2, o + set_name_y, ui_text(28));
  const double columns[3] = {column1, column2, column3};
  const auto* frame = ui_art(w, "swatch_frame");
  for (int k = 0; k < 6; ++k) {
    // k = 4 lands in column2 on the lower row, the same order in which a tap computes its box.
    const double sx = columns[k % 3], sy = o + (k < 3 ? row_upper : row_lower);
    c.rectangle(sx - 44, sy - 44, sx + 44, sy + 44, box(k), 1, false);
    if (frame) c.sprite(*frame, 0, sx, sy);
    else c.rectangle(sx - 46, sy - 46, sx + 46, sy + 46, c_outline, 1, true);
  }
  // Above the frame, whose top edge is 100 px above the preview point.
  c.text(strings(w, text::preview), preview_x, o + preview_y - 122, ui_text(28));
  draw_car_picture(w, c, car_sprite, preview_x, o + preview_y, car_color);
  if (const auto* pf = ui_art(w, "preview_frame")) c.sprite(*pf, 0, preview_x, o + preview_y);
  const double by = o + preview_y + 160;
  // Uses the same test as the buy button, so the plate shown matches what a tap on it will open.
  if (car_color != s.selected_color) draw_price_plate(w, c, preview_x, by, strings(w, text::obtain), selected_color_price);
  else draw_owned_plate(w, c, preview_x, by, strings(w, text::owned));
  // The 6 is written out in the text, apart from last_page, and has to change along with it.
  c.text(std::to_string(page) + "/6", column2, o + arrow_row, ui_text(36));
  if (page > 1) draw_arrow_art(w, c, column1, o + arrow_row, 1, 180, engine::c_white, 1);
  if (page < last_page) draw_arrow_art(w, c, column3, o + arrow_row, 1, 0, engine::c_white, 1);
}

std::string menu_shop_color::title() const { return strings(world(), text::paint_shop); }

void menu_shop_color::fields(engine::Fields& f) {
  shop_page::fields(f);
  f("page", page);
  f("color_set_name", color_set_name);
  f("color_price", color_price);
  f("color_box1", color_box1);
  f("color_box2", color_box2);
  f("color_box3", color_box3);
  f("color_box4", color_box4);
  f("color_box5", color_box5);
  f("color_box6", color_box6);
  f("car_color", car_color);
  f("selected_color_price", selected_color_price);
  f("car_sprite", car_sprite);
  f("spacer_x", spacer_x);
  f("spacer_y", spacer_y);
}

bool menu_shop_color::call_handler(const std::string& name) {
  if (name == "load_color_set" || name == "u0") load_color_set();
  else if (name == "refresh_counts" || name == "u1") refresh_counts();
  else return menu_father::call_handler(name);
  return true;
}

VELQUORA_REGISTER_KIND(menu_shop_color)
VELQUORA_REGISTER_PAGE(menu_shop_color)

}  // namespace game
