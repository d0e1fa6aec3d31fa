/*
 * Moves `index` between 0 and `max_index` and hands each new value to apply_setting, which updates
 * the game state, whatever runs on that setting, and the save file in one go. Touches, focus keys
 * and named handlers all meet in step_left and step_right. `index` and `max_index` must be set
 * before init_arrows runs, because until the first step nothing else hides the arrow at an end.
 */
#include "pages/ui_scrollbar_text_h.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/audio.h"
#include "state/game.h"
#include "freeways/video_quality.h"
#include "persistence/save_data.h"
#include "state/ids.h"
#include "widgets/contracts.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {

// Which picture of the small-icon sheet each type shows.
constexpr int type_icons[] = {2, 5, 4, 3, 10};
// In the order of the selector's values: `index` picks the code that is stored and saved.
constexpr const char* languages[] = {"en", "it", "es"};

}  // namespace

void ui_scrollbar_text_h::on_create() { press_on_release = false; }

void ui_scrollbar_text_h::on_touch_released(const engine::Touch& t) {
  if (disabled) return;
  if (!(t.y > y - 48 && t.y < y + 48)) return;
  // The touch zones are centred on the arrows, which are drawn 192 from `x`; the 256 units between
  // the zones do nothing.
  if (t.x > x - 256 && t.x < x - 128) step_left();
  else if (t.x > x + 128 && t.x < x + 256) step_right();
}

void ui_scrollbar_text_h::step_left() {
  if (index <= 0) return;
  --index;
  show_right = 1;
  show_left = index == 0 ? 0 : 1;
  apply_setting();
}

void ui_scrollbar_text_h::step_right() {
  if (index >= max_index) return;
  ++index;
  show_left = 1;
  show_right = index == max_index ? 0 : 1;
  apply_setting();
}

void ui_scrollbar_text_h::init_arrows() {
  // Only hides, as both flags start at 1; a selector with `max_index` 0 loses both arrows.
  if (index == 0) show_left = 0;
  if (index == max_index) show_right = 0;
}

void ui_scrollbar_text_h::apply_setting() {
  auto& w = world();
  auto& s = state(w);
  auto& audio = w.audio();
  play_ui_sound(w, sound::press);
  switch (type) {
    case video_quality:
      s.vquality = index;
      change_vquality(w, s.vquality);
      play_audio(w, true, sound::menu_music, 100, true);
      save_data(w).save_vquality(index);
      break;
    case music_volume:
      s.music = index;
      if (index > 0) {
        // A `musicid` of -1 means no music is running, so it has to be started; otherwise only the
        // gain moves, index 4 giving 0.4. Going to 0 stores -1 again, without which the next step
        // up would set the gain of a stopped sound.
        if (s.musicid == -1) play_audio(w, true, sound::menu_music, 100, true);
        else audio.set_gain(s.musicid, index / 10.0, 0);
      } else {
        if (s.musicid >= 0) audio.stop(s.musicid);
        s.musicid = -1;
      }
      save_data(w).save_music(index);
      break;
    case effects_volume:
      s.soundfx = index;
      if (index > 0) {
        audio.load_group(1);
        audio.load_group(0);
      } else {
        audio.unload_group(1);
        audio.unload_group(0);
      }
      save_data(w).save_soundfx(index);
      break;
    case speed_unit:
      s.speed_m = index == 0 ? "mph" : "kmh";
      save_data(w).save_speed_m(s.speed_m);
      break;
    case language_choice:
      // Set before the pages refresh, so that a text looked up during the refresh can already
      // follow the new language.
      if (index >= 0 && index < 3) s.language = languages[index];
      if (auto* settings = find_page(w, page_settings)) settings->refresh();
      if (auto* host = find_host(w)) host->refresh_news();
      save_data(w).save_language(s.language);
      break;
    default:
      break;
  }
}

void ui_scrollbar_text_h::on_draw(engine::Canvas& c) {
  const int color = disabled ? c_grey : engine::c_white;
  const int sheet_icon = type >= 0 && type < 5 ? type_icons[type] : icon;
  draw_small_icon(world(), c, sheet_icon, 64, y, 0.8, color);
  if (show_right) draw_arrow_art(world(), c, x + 192, y, 0.8, 0, color, 1);
  if (show_left) draw_arrow_art(world(), c, x - 192, y, 0.8, 180, color, 1);
  auto t = ui_text(28, engine::HAlign::left, color);
  // The title starts at 128, so this width ends it at x - 192, the centre of the left arrow: for x
  // = 700, 128 + 380 = 508.
  t.wrap_width = x - 320;
  t.line_height = 42;
  c.text(title, 128, y, t);
  const int value_size = type == video_quality || type == speed_unit ? 24 : 32;
  if (index >= 0 && index < static_cast<int>(value.size())) c.text(value[static_cast<size_t>(index)], x, y, ui_text(value_size, engine::HAlign::center, color));
}

void ui_scrollbar_text_h::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("type", type);
  f("title", title);
  f("value", value);
  f("index", index);
  f("max_index", max_index);
  f("icon", icon);
  f("show_left", show_left);
  f("show_right", show_right);
}

// apply_setting can be called on its own here, which applies and saves the current index without a
// step.
bool ui_scrollbar_text_h::call_handler(const std::string& name) {
  if (name == "step_left" || name == "u0") step_left();
  else if (name == "step_right" || name == "u1") step_right();
  else if (name == "apply_setting" || name == "u3") apply_setting();
  else if (name == "init_arrows" || name == "u4") init_arrows();
  else return false;
  return true;
}

VELQUORA_REGISTER_KIND(ui_scrollbar_text_h)

}  // namespace game
