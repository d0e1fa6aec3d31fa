/*
 * Draws the menu's top bar, ticker, stat row and details button from the fields of game_start,
 * changing none of them. The bar and its stats hang from topbar_y, so moving that one value slides
 * them together, while the button follows its own topbar_button_y. Where a sprite isn't found,
 * plain shapes are drawn in its place.
 */
#include "pages/main_menu_header.h"

#include "engine/world.h"
#include "state/game.h"
#include "text/format_real.h"
#include "pages/game_start.h"
#include "widgets/ui_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {

constexpr int c_header = rgb(24, 34, 56);
constexpr int c_header_rim = rgb(236, 168, 36);
constexpr double bar_top_offset = 24;  // topbar_y is 24 below the bar's top edge
constexpr double bar_height = 56;
// The ticker runs between the details button and the maker's logo.
constexpr double ticker_left = 96;

// Icons of the stat-icon sheet.
enum stat_icon { icon_token = 0, icon_level = 2, icon_record = 3 };

// Serves for the whole bar and for covering its ends again, so the sprite is stretched to whatever
// width x1 and x2 give.
void draw_bar_part(engine::World& w, engine::Canvas& c, double x1, double x2, double top) {
  if (const auto* bar = w.assets().sprite("topbar")) {
    c.sprite_stretched(*bar, 0, x1, top, x2 - x1, bar_height);
    return;
  }
  c.rectangle(x1, top, x2, top + bar_height, c_header, 1, false);
  c.rectangle(x1, top + bar_height - 5, x2, top + bar_height, c_header_rim, 1, false);
}

void draw_stat_icon(engine::World& w, engine::Canvas& c, int icon, double x, double y) {
  // A sheet with too few frames is treated like a missing one, so no frame beyond its end is asked
  // for.
  if (const auto* s = w.assets().sprite("icons_stat"); s && icon < s->frame_count()) {
    c.sprite(*s, icon, x, y, 0.8, 0.8);
    return;
  }
  if (icon == icon_token) {
    draw_token_icon(c, x, y, 18);
  } else {
    c.circle(x, y, 20, c_outline, 1, false);
    c.circle(x, y, 17, icon == icon_level ? rgb(80, 160, 230) : rgb(230, 90, 70), 1, false);
  }
}

}  // namespace

engine::TextStyle main_menu_ticker_style() { return ui_text(28, engine::HAlign::left, c_yellow); }

void draw_main_menu_header(game_start& host, engine::Canvas& c) {
  auto& w = host.world();
  const double W = w.view_width();
  // With topbar_y at 24 the bar's top is 0, its middle 28, and the stat row further down stands at
  // 90.
  const double top = host.topbar_y - bar_top_offset, mid = top + 28;
  // The large logo needs more room, so the ticker ends 84 left of the logo's x instead of 30.
  const double ticker_right = host.topbar_xlogo_x - (host.xlogo_sprite ? 84 : 30);

  draw_bar_part(w, c, 0, W, top);
  c.text(host.news_string, host.news_xpos, mid, main_menu_ticker_style());
  // The bar's ends go over the text again, so it slides in and out under them.
  draw_bar_part(w, c, 0, ticker_left, top);
  draw_bar_part(w, c, ticker_right, W, top);

  const char* logo = host.xlogo_sprite ? "logo_studio_large" : "logo_studio_small";
  if (const auto* s = w.assets().sprite(logo)) {
    c.sprite(*s, 0, host.topbar_xlogo_x, mid);
  } else {
    c.circle(host.topbar_xlogo_x, mid, 18, rgb(255, 160, 74), 1, false);
  }

  // The stat row hangs under the bar and rises with it.
  const double row = top + bar_height + 34;
  const auto& locale = w.services().locale();
  draw_stat_icon(w, c, icon_level, 128, row);
  c.text(std::to_string(host.player_level), 156, row, ui_text(28, engine::HAlign::left));
  const double bar_x = 200;
  if (const auto* s = w.assets().sprite("level_bar")) c.sprite(*s, 0, bar_x, row);
  else c.rectangle(bar_x, row - 14, bar_x + 261, row + 14, c_outline, 0.85, false);
  // The fill starts 4 inside the frame and is capped at 253, the frame's 261 less 4 on each side,
  // so a value of 300 just fills it. At 0 or below it is left out, as the rectangle would have no
  // width or run backwards.
  if (host.bar_lengh > 0)
    c.rectangle(bar_x + 4, row - 8, bar_x + 4 + std::min(host.bar_lengh, 253), row + 8, engine::c_white, 1, false);

  draw_stat_icon(w, c, icon_record, 510, row);
  c.text(format_real(host.record_string, 0, true, locale), 538, row, ui_text(28, engine::HAlign::left));

  // The token box is placed from its left side: the plate, 226 wide around box_x + 116, runs from
  // box_x + 3 to box_x + 229.
  const double box_x = host.stat_box_w;
  if (const auto* s = w.assets().sprite("token_box")) c.sprite(*s, 0, box_x, row);
  else draw_plate(c, box_x + 116, row, 226, 46, c_header, 0.85);
  draw_stat_icon(w, c, icon_token, box_x + 30, row);
  // The tokens are held as text, and atof gives 0 for an empty or unreadable string, so 0 is shown
  // then.
  c.text(format_real(std::atof(host.token_string.c_str()), 0, true, locale), box_x + 60, row,
         ui_text(28, engine::HAlign::left));
}

void draw_main_menu_details_button(game_start& host, engine::Canvas& c) {
  auto& w = host.world();
  const double y = host.topbar_button_y;
  // Frame 1, or the darker plate, marks the button while show_details is set.
  if (const auto* s = w.assets().sprite("button_topbar")) c.sprite(*s, host.show_details ? 1 : 0, 48, y);
  else draw_plate(c, 48, y, 80, 80, host.show_details ? rgb(30, 80, 150) : rgb(52, 120, 210));
  draw_small_icon(c, 9, 48, y, 0.7, engine::c_white);
}

}  // namespace game
