#include "run/button_pause.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "freeways/backgrounds.h"
#include "run/director.h"
#include "run/car_father.h"
#include "run/menu_pause.h"
#include "run/player_car.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/button.h"
#include "widgets/button_mini.h"
#include "widgets/ui_draw.h"

#include <algorithm>

namespace game {

namespace {

constexpr int effects_group = 0;
constexpr double snapshot_scale = 0.2;
constexpr double button_size = 96;
// The runtime's layer of one-shot effects above every instance.
constexpr double effects_above_depth = -1000000;

const engine::RequiredSprite button_art{"button_pause"};
const engine::RequiredSprite post_art{"hud_post"};

// The music keeps playing through a pause, quieter and lower: the same voice, so it never starts
// over. Only with no music voice at all (switched on from the menu) does it start afresh.
void muffle_music(engine::World& w) {
  auto& s = state(w);
  if (s.music <= 0) return;
  auto& a = w.audio();
  if (s.musicid >= 0 && a.is_playing(s.musicid)) {
    a.resume(s.musicid);
  } else {
    s.musicid = -1;
    play_audio(w, true, sound::run_music, 100, true);
  }
  if (s.musicid >= 0) {
    a.set_gain(s.musicid, 0.4 * s.music / 10.0, 250);
    a.set_pitch(s.musicid, 0.7);
  }
}

}  // namespace

void button_pause::on_create() {
  auto& w = world();
  vquality = state(w).vquality;
  sprite = &button_art.in(w.assets());
  hit_width = hit_height = button_size;
  disabled = 1;
  image_index = 0;
  // Drawn first while paused, so the snapshot lies under the pause menu.
  depth = 90000;
  fade_in_step = 1.0 / engine::seconds(1);
  fade_out_step = 1.0 / engine::seconds(0.5);
  if (vquality >= 1) {
    animation = 1;
    image_alpha = 0;
  } else {
    animation = 0;
    image_alpha = 1;
  }
}

void button_pause::on_remove() {
  if (surf >= 0) world().canvas().surface_free(surf);
  surf = -1;
}

void button_pause::hud_fade_out() {
  if (vquality >= 1) animation = -1;
}

void button_pause::on_step() {
  if (animation == 1) {
    image_alpha = std::min(1.0, image_alpha + fade_in_step);
    if (image_alpha >= 1) animation = 0;
  } else if (animation == -1) {
    image_alpha = std::max(0.0, image_alpha - fade_out_step);
    if (image_alpha <= 0) remove();
  }
}

void button_pause::press() {
  if (disabled || state(*this).health <= 0) return;
  // A page opened from the pause menu (the guide, the challenges) closes first: resuming under it
  // would leave the page and the menu asleep with nothing to bring them back.
  if (paused && !state(*this).previous_pages.empty()) return;
  if (paused) resume_run();
  else if (!snapshot_pending() && !can_create) pause_run();
}

void button_pause::on_key_released(engine::Key k) {
  // With a page over the pause menu (the guide still fading in takes no key of its own) the
  // key closes that page, not the pause.
  if (k == engine::Key::back && state(*this).previous_pages.empty()) press();
}

// P (outside debug runs, where releasing it drops a pickup) and the pad's Start pause and
// resume, as the button does; a page over the pause menu keeps them from resuming under it.
void button_pause::on_key_pressed(engine::Key k) {
  if (k == engine::Key::p && !world().services().debug_run()) press();
}

void button_pause::on_pad_pressed(engine::Pad p) {
  if (p == engine::Pad::start) press();
}

void button_pause::on_background() {
  if (state(*this).health > 0 && !paused && !snapshot_pending() && !can_create) press();
}

void button_pause::pause_run() {
  auto& w = world();
  auto& s = state(w);
  if (vquality >= 2) {
    set_timer(snapshot_timer, 1);
  } else {
    can_create = 1;
    paused = 1;
  }
  image_index = 2;
  const bool effects = s.soundfx > 0;
  if (effects) w.audio().pause_all();
  muffle_music(w);
  backgrounds_speed(w, s.background, 0, false);
}

void button_pause::resume_run() {
  auto& w = world();
  auto& s = state(w);
  w.resume_all();
  hide_particles(false);
  set_timer(road_timer, 1);
  if (s.soundfx > 0) {
    w.audio().resume_all();
    if (disable_engine_sound) {
      for (auto* v : w.all<car_father>()) v->engine_sound = -1;
      for (auto* car : w.all<player_car>()) car->engine_sound = -1;
      disable_engine_sound = 0;
    }
    set_timer(engine_timer, 2);
  }
  if (s.music > 0 && s.musicid >= 0) {
    w.audio().set_gain(s.musicid, s.music / 10.0, 250);
    w.audio().set_pitch(s.musicid, 1);
  }
  for (auto* m : w.all<menu_pause>()) m->remove();
  // Pages opened over the menu go with it.
  if (hooks(w).pause_left) hooks(w).pause_left(w);
  if (vquality >= 2 && surf >= 0) {
    w.canvas().surface_free(surf);
    surf = -1;
  }
  if (vquality >= 1) set_timer(particles_timer, 1);
  image_index = 0;
  paused = 0;
}

void button_pause::freeze_particles(bool frozen) {
  auto& p = world().particles();
  if (frozen) {
    frozen_systems_.clear();
    for (const auto& [d, id] : p.systems_by_depth()) {
      if (d <= effects_above_depth) continue;
      p.system_freeze(id, true);
      frozen_systems_.push_back(id);
    }
    return;
  }
  for (int id : frozen_systems_)
    if (p.system_exists(id)) p.system_freeze(id, false);
  frozen_systems_.clear();
}

void button_pause::hide_particles(bool hidden) {
  auto& p = world().particles();
  if (hidden) {
    hidden_systems_.clear();
    for (const auto& [d, id] : p.systems_by_depth()) {
      if (d <= effects_above_depth) {
        p.system_clear(id);
      } else if (d < depth) {
        hidden_systems_.emplace_back(id, d);
        p.system_depth(id, depth + 1);
      }
    }
    return;
  }
  for (const auto& [id, d] : hidden_systems_)
    if (p.system_exists(id)) p.system_depth(id, d);
  hidden_systems_.clear();
}

void button_pause::on_timer(int n) {
  auto& w = world();
  auto& s = state(w);
  switch (n) {
    case particles_timer:
      freeze_particles(false);
      break;
    case snapshot_timer: {
      auto& c = w.canvas();
      snapshot_w = w.view_width();
      snapshot_h = w.view_height();
      surf = c.surface_create(static_cast<int>(snapshot_w * snapshot_scale),
                              static_cast<int>(snapshot_h * snapshot_scale));
      if (surf >= 0) c.copy_last_frame(surf);
      can_create = 1;
      paused = 1;
      break;
    }
    case engine_timer:
      if (w.audio().group_loaded(effects_group) && !paused) {
        for (auto* v : w.all<car_father>()) v->resume_engine();
        for (auto* car : w.all<player_car>()) car->update_engine_sound();
      } else {
        set_timer(engine_timer, 2);
      }
      break;
    case road_timer: {
      const double road = backgrounds_speed(w, s.background, -s.speed, false);
      for (auto* car : w.all<player_car>()) car->gspeed = road;
      break;
    }
  }
}

void button_pause::draw_button(engine::Canvas& c) {
  c.sprite(post_art.in(world().assets()), 0, x, y + 48, 1, 1, 0, engine::c_white, image_alpha);
  draw_self(c);
}

void button_pause::on_draw(engine::Canvas& c) {
  auto& w = world();
  if (can_create) {
    can_create = 0;
    if (vquality >= 1) freeze_particles(true);
    hide_particles(true);
    w.suspend_all_except([this](const engine::Instance& i) { return &i == this; });
    w.create<menu_pause>(0, 0);
  }
  if (!paused) return;
  const double W = w.view_width(), H = w.view_height();
  if (vquality >= 2) {
    if (surf >= 0 && c.surface_exists(surf)) {
      c.set_blend(engine::Blend::normal);
      // Taken at the view's size then; a view resized since is covered, centred, the picture
      // scaled evenly rather than stretched.
      const double sw = snapshot_w * snapshot_scale, sh = snapshot_h * snapshot_scale;
      const double k = std::max(W / sw, H / sh);
      c.surface_draw(surf, (W - sw * k) / 2, (H - sh * k) / 2, k, k);
    } else {
      c.rectangle(0, 0, W, H, engine::c_black, 1, false);
    }
  }
  c.rectangle(0, 0, W, H, engine::c_black, vquality >= 2 ? 0.6 : 1, false);
  draw_button(c);
}

void button_pause::on_draw_end(engine::Canvas& c) {
  if (!paused) draw_button(c);
}

void button_pause::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("paused", paused);
  f("can_create", can_create);
  f("disable_engine_sound", disable_engine_sound);
  f("surf", surf);
  f("animation", animation);
  f("vquality", vquality);
}

bool button_pause::call_handler(const std::string& name) {
  if (name == "press") press();
  else if (name == "hud_fade_out") hud_fade_out();
  else return false;
  return true;
}

VELQUORA_REGISTER_KIND(button_pause)

}  // namespace game
