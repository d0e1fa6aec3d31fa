/*
 * Lists the challenges as rows of icon, name and description, with a line between groups. row_top
 * is the one source of the layout: list_page gets it through row_start, and drawing adds the
 * scroll offset to it for rows and lines alike.
 */
#include "pages/menu_challenges.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "progression/challenges.h"
#include "progression/progression_art.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {
// Groups end after these rows; a separator line takes the place of one row.
constexpr int group_ends[4] = {9, 19, 29, 34};
constexpr int title_sizes[3] = {30, 34, 40};
constexpr int description_sizes[3] = {20, 22, 26};
}  // namespace

// Row 9 has no separator before it and starts at 130 + 9 * 110 = 1120; row 10 has one and starts
// at 130 + 11 * 110 = 1340.
double menu_challenges::row_top(int r) {
  int separators = 0;
  for (int end : group_ends)
    if (r > end) ++separators;
  return list_top + (r + separators) * row_height;
}

void menu_challenges::on_create() {
  list_page::on_create();
  lowest = -4300;
}

int menu_challenges::row_count() const { return challenge_count; }

std::string menu_challenges::title() const { return strings(world(), text::challenges); }

void menu_challenges::on_draw(engine::Canvas& c) {
  draw_page_frame(c);
  auto& w = world();
  const double W = w.view_width(), H = w.view_height();
  const int k = width_class();
  const double base = offset + offset_strings_y;
  for (int r = 0; r < challenge_count; ++r) {
    const double top = row_top(r) + base;
    // A row that would reach past either limit is left out whole.
    if (top < 112 - 8 || top + row_height > H - 48) continue;
    const double cy = top + row_height / 2;
    draw_challenge_icon(w, c, challenges[static_cast<size_t>(r)].icon, 110, cy, 0.9, engine::c_white, 1);
    c.text(strings(w, text::challenge_names + r), 180, cy - 20, ui_text(title_sizes[k], engine::HAlign::left));
    engine::TextStyle d = ui_text(description_sizes[k], engine::HAlign::left, rgb(210, 214, 224), "text");
    c.text(strings(w, text::challenge_descriptions + r), 180, cy + 22, d);
  }
  for (int end : group_ends) {
    // One and a half rows below the group's last top is the middle of the empty row: 1120 + 165 =
    // 1285 after row 9.
    const double sy = row_top(end) + row_height * 1.5 + base;
    if (sy > 112 && sy < H - 4) c.line(80, sy, W - 160, sy, 3, c_grey, 0.8);
  }
  draw_scroll_bar(c);
}

VELQUORA_REGISTER_KIND(menu_challenges)
VELQUORA_REGISTER_PAGE(menu_challenges)

}  // namespace game
