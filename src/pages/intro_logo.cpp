/*
 * Runs the opening logo as a chain of timers and flags. Nothing moves until try_start sets loaded;
 * then on_step raises alpha, the hold timer keeps the logo up, go_hidden lets alpha fall again,
 * and the last timer puts the intro in its place. go_visible and go_hidden are both 0 during the
 * hold and the final pause, so alpha stands still while the scale keeps growing.
 */
#include "pages/intro_logo.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/audio.h"
#include "state/game.h"
#include "pages/intro_mascot_art.h"
#include "pages/intro_pages.h"
#include "state/ids.h"
#include "widgets/ui_draw.h"

namespace game {

void logo::on_view_resize() { x = world().view_width() / 2.0; }

void logo::on_create() {
  auto& w = world();
  x = w.view_width() / 2.0;
  y = w.view_height() / 2.0;
  scale = 0.75;
  alpha = 0;
  go_visible = 1;
  go_hidden = 0;
  loaded = 0;
  // Length of a side strip in 32-pixel tiles, without the two corners: a height of 720 gives 20.5.
  size_h = w.view_height() / 32.0 - 2;
  set_timer(music, 1);
  if (!try_start()) set_timer(wait_sounds, 1);
}

bool logo::try_start() {
  auto& w = world();
  const int group = w.assets().sound_group(sound::logo_jingle);
  // With effects on, the start waits for the jingle's group, and a negative group falls back to
  // group 1.
  if (state(w).soundfx > 0 && !w.audio().group_loaded(group < 0 ? 1 : group)) return false;
  play_audio(w, false, sound::logo_jingle, 100, false);
  loaded = 1;
  return true;
}

void logo::on_timer(int n) {
  auto& w = world();
  switch (n) {
    case music:
      play_audio(w, true, sound::menu_music, 100, true);
      break;
    case wait_sounds:
      if (!try_start()) set_timer(wait_sounds, 1);
      break;
    case hold:
      go_hidden = 1;
      break;
    case hand_over:
      w.create<intro>(x, y);
      remove();
      break;
    default:
      break;
  }
}

void logo::on_step() {
  if (!loaded) return;
  scale += 0.001;
  if (go_visible) {
    alpha += 0.025;
    // 40 steps of 0.025 make a full fade; the small tolerance keeps rounding in the sum from
    // costing one more frame.
    if (alpha >= 1 - 1e-9) {
      alpha = 1;
      go_visible = 0;
      set_timer(hold, engine::seconds(3));
    }
  } else if (go_hidden) {
    alpha -= 0.025;
    if (alpha <= 1e-9) {
      alpha = 0;
      go_hidden = 0;
      set_timer(hand_over, engine::seconds(1));
    }
  }
}

void logo::on_draw(engine::Canvas& c) {
  auto& w = world();
  if (const auto* s = w.assets().sprite("logo_studio")) {
    c.sprite(*s, 0, x, y, scale, scale, 0, engine::c_white, alpha);
  } else {
    c.circle(x, y - 40 * scale, 100 * scale, rgb(255, 160, 74), alpha, false);
    auto t = ui_text(static_cast<int>(64 * scale));
    t.alpha = alpha;
    c.text("QUORAFOX STUDIO", x, y + 110 * scale, t);
  }
  draw_screen_border(w, c, size_h);
}

void logo::fields(engine::Fields& f) {
  f("scale", scale);
  f("alpha", alpha);
  f("go_visible", go_visible);
  f("go_hidden", go_hidden);
  f("loaded", loaded);
  f("size_h", size_h);
}

VELQUORA_REGISTER_KIND(logo)

}  // namespace game
