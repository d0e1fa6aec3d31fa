/*
 * Lists the achievements as rows of medal, name and description, coloured by whether the player
 * holds them. The unlocked flags are taken from the game state when the page is created, and
 * drawing reads that list alone. Scrolling comes from list_page, which learns the row layout
 * through the overridden row methods.
 */
#include "pages/menu_achievements.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "progression/achievements.h"
#include "progression/progression_art.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {
constexpr int title_sizes[3] = {30, 34, 40};
constexpr int description_size = 24;
constexpr int locked_grey = rgb(192, 192, 192);
}  // namespace

void menu_achievements::on_create() {
  list_page::on_create();
  lowest = -900;
  list_achievement = state(*this).list_achievement;
  // A shorter list is filled up with zeros, which count as locked, so drawing can index it for
  // each row.
  list_achievement.resize(achievement_count, 0);
}

int menu_achievements::row_count() const { return achievement_count; }

std::string menu_achievements::title() const { return strings(world(), text::achievements); }

void menu_achievements::on_draw(engine::Canvas& c) {
  draw_page_frame(c);
  auto& w = world();
  const double W = w.view_width(), H = w.view_height();
  const double base = offset + offset_strings_y;
  for (int n = 0; n < achievement_count; ++n) {
    const double top = list_top + n * row_height + base;
    // Rows are skipped whole, not clipped: with no scrolling row 0 has its top at 130 and shows,
    // but at 103 it is gone.
    if (top < 112 - 8 || top + row_height > H - 40) continue;
    const int colour = list_achievement[static_cast<size_t>(n)] ? engine::c_white : locked_grey;
    const double cy = top + row_height / 2;
    draw_medal(w, c, n, 110, cy, 1, colour, 1);
    // Names and descriptions are found by adding n to the first id, so both id blocks must follow
    // the medals' order.
    c.text(strings(w, text::achievement_names + n), 180, cy - 34,
           ui_text(title_sizes[width_class()], engine::HAlign::left, colour));
    engine::TextStyle d = ui_text(description_size, engine::HAlign::left, colour, "text");
    d.valign = engine::VAlign::top;
    d.wrap_width = W - 300;
    d.line_height = 34;
    c.text(strings(w, text::achievement_descriptions + n), 180, cy - 6, d);
  }
  draw_scroll_bar(c);
}

void menu_achievements::fields(engine::Fields& f) {
  list_page::fields(f);
  f("list_achievement", list_achievement);
}

VELQUORA_REGISTER_KIND(menu_achievements)
VELQUORA_REGISTER_PAGE(menu_achievements)

}  // namespace game
