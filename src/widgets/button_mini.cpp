/*
 * Draws the small icon buttons and acts on a press according to `type`. The two sound switches
 * change the game state, the audio and the saved settings together, so the three stay in step.
 * Leaving for the menu is spread over many ticks: press() locks the other controls and starts a
 * timer that re-arms itself while two black bars close, and the scene changes only once they meet.
 * Music that is switched on also starts from a timer, not from the press itself.
 */
#include "widgets/button_mini.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "persistence/save_data.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"
#include "widgets/contracts.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"

#include <algorithm>

namespace game {

namespace {
constexpr double mini_size = 104;
constexpr int c_mini_plate = rgb(52, 120, 210);

// Opens a list page: over the main menu in menu_scene, over the pause or game-over page in a run.
void open_list(engine::World& w, int id) {
  if (w.scene() == "menu_scene") open_page(w, id);
  else open_page_from_run(w, id, true);
}
}  // namespace

void button_mini::on_create() {
  auto& s = state(*this);
  // Switching a sound on from 0 brings it back at half volume.
  temp_music_vol = s.music == 0 ? 5 : s.music;
  temp_audiofx_vol = s.soundfx == 0 ? 5 : s.soundfx;
  // Must start above 0, because the curtain grows by a fifth of its own height and would otherwise
  // stay at 0.
  fade_y = 2;
  close = 0;
  hit_width = hit_height = mini_size;
  sprite = world().assets().sprite("button_mini");
}

void button_mini::press() {
  if (disabled) return;
  auto& w = world();
  auto& s = state(w);
  play_ui_sound(w, sound::press);
  switch (type) {
    case challenges:
      open_list(w, page_challenges);
      break;
    case sound_effects:
      if (s.soundfx > 0) {
        s.soundfx = 0;
        w.audio().unload_group(1);
        w.audio().unload_group(0);
        // The engine loops die with the groups; the pause button restarts them on resume.
        for (auto* pause : w.all<pause_control>()) pause->engine_sound_lost();
        save_data(w).save_soundfx(0);
      } else {
        w.audio().load_group(1);
        w.audio().load_group(0);
        // Brings back the level noted when the button was created: 7 switched off and on again is
        // 7, while a level of 0 at creation comes back as 5.
        s.soundfx = temp_audiofx_vol;
        save_data(w).save_soundfx(s.soundfx);
      }
      // Flipped rather than worked out from the volume, so the mark is right only if it matched
      // the volume when the button was set up.
      show_disabled = !show_disabled;
      break;
    case music_switch:
      if (s.music > 0) {
        s.music = 0;
        if (s.musicid >= 0) w.audio().stop(s.musicid);
        // A negative id means that no music is playing; the fades and stops elsewhere test for it
        // before using the handle.
        s.musicid = -1;
        save_data(w).save_music(0);
      } else {
        s.music = temp_music_vol;
        set_timer(music_on, 1);
        save_data(w).save_music(s.music);
      }
      show_disabled = !show_disabled;
      break;
    case settings:
      open_page(w, page_settings);
      break;
    case home:
      // From now on on_draw_end draws the bars; until then it returns at once.
      close = 1;
      set_timer(home_curtain, 1);
      if (s.music > 0 && s.musicid >= 0) w.audio().set_gain(s.musicid, 0, 500);
      save_data(w).save_pwrup(s.selected_pwrup);
      // The other buttons of the run must not open a page or start something new while the curtain
      // closes.
      set_run_buttons_disabled(w, true);
      // A resume now (the pause button or the back key) would take the curtain away half drawn
      // and leave the run asleep behind it.
      set_disabled<pause_control>(w, true);
      break;
    case achievements: {
      auto& service = w.achievements();
      if (service.available()) {
        // Signing in is asked for only when needed, but the list is requested either way.
        if (!service.signed_in()) service.sign_in();
        service.show_list();
        break;
      }
      // Reached only when the platform has no achievement service; the game's own page stands in
      // for it.
      open_list(w, page_achievements);
      break;
    }
    case details:
      for (auto* panel : w.all<statistics_panel>()) {
        const double o = panel->panel_opening();
        // The panel reacts only when it is at one end of its travel, 0 or 96, so a press in the
        // middle of a slide is ignored.
        if (o == 0 || o == 96) panel->start_toggle();
      }
      break;
    default:
      break;
  }
}

void button_mini::on_timer(int n) {
  auto& w = world();
  auto& s = state(w);
  if (n == music_on) {
    play_audio(w, true, w.scene() == "menu_scene" ? sound::menu_music : sound::run_music, 100, true);
    // Music switched on under the pause menu starts at full level and speed, so it is lowered and
    // slowed here to suit the pause.
    if (w.exists<pause_menu>() && s.musicid >= 0) {
      w.audio().set_gain(s.musicid, 0.4, 0);
      w.audio().set_pitch(s.musicid, 0.7);
    }
  } else if (n == home_curtain) {
    const double half = w.view_height() / 2.0;
    if (fade_y < half) {
      // Each tick adds a fifth, so the bars speed up: 2, 2.4, 2.88 and so on. min() stops them at
      // the middle; with a view 720 high they reach 360 on the 29th step, and the next tick
      // changes the scene.
      fade_y = std::min(half, fade_y + fade_y / 5);
      set_timer(home_curtain, 1);
      return;
    }
    if (s.musicid >= 0) w.audio().stop(s.musicid);
    s.musicid = -1;
    // The run may be asleep under the pause, so it is woken before the scene is left.
    w.resume_all();
    w.goto_scene("menu_scene");
  }
}

void button_mini::on_draw(engine::Canvas& c) {
  if (sprite) draw_self(c);
  else draw_plate(c, x, y, mini_size, mini_size, c_mini_plate, image_alpha);
  draw_small_icon(world(), c, type, x, y, 1, engine::c_white, image_alpha);
  // Icon 0 goes over the button's own icon as the mark for switched off, so it has to be drawn
  // second.
  if (show_disabled) draw_small_icon(world(), c, 0, x, y, 1, engine::c_white, image_alpha);
}

// The closing bars go over everything, so they are drawn with the end-of-frame overlay.
void button_mini::on_draw_end(engine::Canvas& c) {
  if (!close) return;
  const double w = world().view_width(), h = world().view_height();
  // One bar grows down from the top and the other up from the bottom; at half the view height they
  // meet and the screen is black.
  c.rectangle(0, 0, w, fade_y, engine::c_black, 1, false);
  c.rectangle(0, h - fade_y, w, h, engine::c_black, 1, false);
}

void button_mini::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("type", type);
  f("show_disabled", show_disabled);
  f("temp_music_vol", temp_music_vol);
  f("temp_audiofx_vol", temp_audiofx_vol);
  f("fade_y", fade_y);
  f("close", close);
}

// Runs the same press() as a touch, so a disabled button ignores this route too, though the call
// still returns true.
bool button_mini::call_handler(const std::string& name) {
  if (name != "press") return false;
  press();
  return true;
}

VELQUORA_REGISTER_KIND(button_mini)

}  // namespace game
