/*
 * Steps a selection through the unlocked rows and plays a curtain change for each new one. Touches
 * and arrow keys both end in on_touch_released, which asks step_from for the next row and calls
 * start_change; from there the timers carry the change, sharing `fade_y` with the drawing. The
 * game state takes the new background only when the bars meet, so `selected_map_index` runs ahead
 * of it while they close.
 */
#include "pages/switcher.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "freeways/backgrounds.h"
#include "state/freeway_catalogue.h"
#include "persistence/save_data.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/button.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {
constexpr int positions = static_cast<int>(freeways.size());
constexpr int c_plate_text = rgb(31, 36, 48);
}  // namespace

void ui_switch_map::on_create() {
  auto& w = world();
  const auto& s = state(w);
  press_on_release = false;
  hit_width = 512;
  hit_height = 192;
  half_screen_y = w.view_height() / 2.0;
  fade_y = 2;
  text = strings(w, text::select_freeway);
  bgs.clear();
  for (const auto& f : freeways) bgs.push_back({f.background, 0, strings(w, f.name_text)});
  mrank = s.max_rank;
  gbbgs = s.bbgs;
  // With rank 0 and nothing bought all rows stay locked; step_from then comes back to its start
  // and the arrows change nothing.
  if (mrank > 0 || !gbbgs.empty()) mark_unlocked();
  selected_map_index = bgs_list(s.background, false);
  selected_map_name = bgs[static_cast<size_t>(selected_map_index)].name;
}

void ui_switch_map::mark_unlocked() {
  // Writes 0 as well as 1, so it has to run before the bought freeways are added: rank 2 opens
  // positions 0 to 2, and in the reverse order it would lock a bought one at 5 again.
  for (int p = 0; p < positions; ++p) bgs[static_cast<size_t>(p)].unlocked = p <= mrank ? 1 : 0;
  for (int b : gbbgs) bgs[static_cast<size_t>(bgs_list(b, false))].unlocked = 1;
}

// The next unlocked position from `from` in `direction` (+1 or -1), wrapping; `from` itself when
// nothing else is unlocked.
int ui_switch_map::step_from(int from, int direction) const {
  int p = from;
  for (int k = 0; k < positions; ++k) {
    // Adding `positions` keeps the remainder from going negative: with 8 rows, a step left from 0
    // gives (0 - 1 + 8) % 8 = 7.
    p = (p + direction + positions) % positions;
    if (p == from || bgs[static_cast<size_t>(p)].unlocked) return p;
  }
  return from;
}

void ui_switch_map::on_touch_released(const engine::Touch& t) {
  if (disabled || !(t.y > y - 96 && t.y < y + 96)) return;
  int direction = 0;
  if (t.x > x - 256 && t.x < x) direction = -1;
  else if (t.x > x && t.x < x + 256) direction = 1;
  if (direction == 0) return;
  const int candidate = step_from(selected_map_index, direction);
  if (candidate != selected_map_index) {
    selected_map_index = candidate;
    start_change();
  }
  play_ui_sound(world(), sound::press);
}

bool ui_switch_map::focus_arrow(int, int dx, int) {
  if (dx == 0) return false;
  engine::Touch t;
  // 128 is the middle of an arrow's half, so this made-up touch goes through the same range and
  // `disabled` tests as a real one.
  t.x = x + 128 * dx;
  t.y = y;
  on_touch_released(t);
  return true;
}

void ui_switch_map::start_change() {
  set_disabled<button>(world(), true);
  animation = 1;
  disabled = 1;
  set_timer(closing, 1);
}

void ui_switch_map::on_timer(int n) {
  auto& w = world();
  if (n == closing) {
    // Tests the next height before taking it, so the bars never pass the middle. With a half
    // height of 360, 28 steps from 2 reach about 330, and the 29th tick sets 360 because 396 would
    // be too far.
    if (fade_y * 1.2 >= half_screen_y) {
      fade_y = half_screen_y;
      const auto& row = bgs[static_cast<size_t>(selected_map_index)];
      state(w).background = row.background;
      selected_map_name = row.name;
      bgs_ultra(w, 0);
      set_timer(opening, 10);
    } else {
      fade_y *= 1.2;
      set_timer(closing, 1);
    }
  } else if (n == opening) {
    // From 360, 18 steps of 0.8 lead to about 6.5; the next tick ends the change and puts back 2,
    // the height the next closing grows from.
    if (fade_y < 8) {
      animation = 0;
      fade_y = 2;
      disabled = 0;
      set_disabled<button>(w, false);
    } else {
      fade_y *= 0.8;
      set_timer(opening, 1);
    }
  }
}

void ui_switch_map::on_remove() {
  auto& w = world();
  auto& s = state(w);
  s.current_bg = s.background;
  // The save takes the catalogue position, not the background id.
  save_data(w).save_current_bg(bgs_list(s.background, false));
}

void ui_switch_map::on_draw(engine::Canvas& c) {
  auto& w = world();
  if (const auto* panel = ui_art(w, "switch_panel")) c.sprite(*panel, 0, x, y);
  else draw_plate(c, x, y, 352, 208, rgb(40, 48, 70));
  if (const auto* plate = ui_art(w, "plate"); plate && plate->frame_count() > 2) c.sprite(*plate, 2, x, y + 144);
  else draw_plate(c, x, y + 144, 226, 96, rgb(244, 232, 200));
  auto name_style = ui_text(28, engine::HAlign::center, c_plate_text);
  name_style.wrap_width = 210;
  c.text(selected_map_name, x, y + 144, name_style);
  const double alpha = disabled ? 0.6 : 1;
  draw_arrow_art(w, c, x + 128, y + 32, 1, 0, engine::c_white, alpha);
  draw_arrow_art(w, c, x - 128, y + 32, 1, 180, engine::c_white, alpha);
  // Longer translations shrink to stay inside the panel's rim.
  auto title = ui_text(32);
  constexpr double title_room = 320;
  if (const double tw = c.text_width(text, title); tw > title_room)
    title.size = static_cast<int>(title.size * title_room / tw);
  c.text(text, x, y - 64, title);
}

void ui_switch_map::on_draw_end(engine::Canvas& c) {
  if (!animation) return;
  const double W = world().view_width(), H = world().view_height();
  c.rectangle(0, 0, W, fade_y, engine::c_black, 1, false);
  c.rectangle(0, H - fade_y, W, H, engine::c_black, 1, false);
}

void ui_switch_map::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("bgs", bgs);
  f("mrank", mrank);
  f("gbbgs", gbbgs);
  f("selected_map_index", selected_map_index);
  f("selected_map_name", selected_map_name);
  f("text", text);
  f("animation", animation);
  f("fade_y", fade_y);
  f("half_screen_y", half_screen_y);
}

bool ui_switch_map::call_handler(const std::string& name) {
  // Called by name, start_change runs without the `disabled` test and with whatever row is already
  // selected.
  if (name == "u0" || name == "start_change") start_change();
  else if (name == "u1" || name == "mark_unlocked") mark_unlocked();
  else return false;
  return true;
}

VELQUORA_REGISTER_KIND(ui_switch_map)

}  // namespace game
