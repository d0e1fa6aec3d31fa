/*
 * Records an unlock in the save, then announces it through the platform service or a popup that
 * runs itself. achievement() goes on only if the save accepts the unlock; it then sets the flag in
 * the game state that unlock_achievement_once tests first. In the popup, phase moves the panel and
 * icon_phase fades the icon; timers start the changes and on_step carries them out. At quality 0
 * the timers do all of this and on_step only refreshes y.
 */
#include "progression/achievements.h"

#include "engine/kinds.h"
#include "persistence/de_crypt_string.h"
#include "persistence/save_data.h"
#include "progression/progression_art.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/ui_draw.h"

#include <algorithm>

namespace game {

// Indexed by achievement number, so the order must match the numbers callers pass and the texts
// counted from text::achievement_names.
const std::array<const char*, achievement_count> achievement_store_ids = {
    "velquora.destroyer", "velquora.pacifist", "velquora.mechanic", "velquora.they_approve",
    "velquora.gearhead",  "velquora.consumer", "velquora.artist",   "velquora.equipped",
    "velquora.dead_or_alive", "velquora.survivor",
};

int achievement(engine::World& world, bool unlock, int n, std::string_view stored) {
  if (n < 0 || n >= achievement_count) return 0;
  if (!unlock) return achievement_proof_matches(n, stored) ? 1 : 0;

  // The save decides first: if it refuses, the list, the service and the popup stay untouched.
  if (!save_data(world).save_achievement(n)) return 0;
  auto& s = state(world);
  if (s.list_achievement.size() < achievement_count) s.list_achievement.resize(achievement_count, 0);
  s.list_achievement[static_cast<size_t>(n)] = 1;
  auto& service = world.achievements();
  if (service.available()) {
    service.post(achievement_store_ids[static_cast<size_t>(n)]);
    return 1;
  }
  auto& popup = world.create<achievements_popup>(world.view_width() - 256, world.view_height() + 48);
  popup.medal = n;
  popup.name = strings(world, text::achievement_names + n);
  return 1;
}

// A list too short to reach n counts as not unlocked; achievement() then leaves the decision to
// the save and turns away an n out of range.
void unlock_achievement_once(engine::World& world, int n) {
  const auto& list = state(world).list_achievement;
  if (n >= 0 && static_cast<size_t>(n) < list.size() && list[static_cast<size_t>(n)] != 0) return;
  achievement(world, true, n);
}

namespace {
constexpr double slide_top = 96;
constexpr double icon_step = 0.05;
}  // namespace

double achievements_popup::base_y() const { return world().view_height() + 48; }

void achievements_popup::on_create() {
  auto& w = world();
  // Read once, so a popup keeps to one path even if the setting changes while it is up.
  vquality = state(w).vquality;
  title = strings(w, text::achievement_unlocked);
  depth = -20000;
  // Popups queue by time: a count of 2 waits 14 s before starting, a count of 3 waits 21 s.
  const int popups = w.count<achievements_popup>();
  set_timer(start_timer, popups >= 2 ? popups * engine::seconds(7) : 1);
}

void achievements_popup::on_timer(int n) {
  switch (n) {
    case start_timer:
      if (vquality == 0) {
        slide = slide_top;
        phase = showing;
        set_timer(icon_timer, engine::seconds(1));
        set_timer(leave_timer, engine::seconds(7));
      } else {
        // The leave and icon timers wait until on_step has brought the panel to the top.
        phase = sliding_up;
      }
      break;
    case leave_timer:
      if (vquality == 0) remove();
      else phase = sliding_down;
      break;
    case icon_timer:
      if (vquality == 0) show_symbol = 1;
      else icon_phase = icon_fading_out;
      break;
    // Set once icon_alpha has reached 0, so the picture changes while it is invisible.
    case swap_timer:
      show_symbol = !show_symbol;
      icon_phase = icon_fading_in;
      break;
    case fade_out_timer:
      icon_phase = icon_fading_out;
      break;
  }
}

void achievements_popup::on_step() {
  y = base_y();
  if (vquality == 0) return;
  if (phase == sliding_up) {
    // Going up takes 48 steps at 2 pixels each; going down takes 96 at 1 pixel.
    slide = std::min(slide_top, slide + 2);
    if (slide >= slide_top) {
      phase = showing;
      set_timer(leave_timer, engine::seconds(7));
      set_timer(icon_timer, engine::seconds(0.5));
    }
  } else if (phase == sliding_down) {
    slide -= 1;
    if (slide <= 0) {
      // Skips the icon part, which could otherwise set a timer on a removed popup.
      remove();
      return;
    }
  }
  // Runs apart from phase, so the icon keeps alternating while the panel slides down. A full fade
  // takes about 20 steps.
  if (icon_phase == icon_fading_out) {
    icon_alpha = std::max(0.0, icon_alpha - icon_step);
    if (icon_alpha <= 0) {
      icon_phase = icon_gone;
      set_timer(swap_timer, engine::seconds(0.2));
    }
  } else if (icon_phase == icon_fading_in) {
    icon_alpha = std::min(1.0, icon_alpha + icon_step);
    if (icon_alpha >= 1) {
      icon_phase = icon_still;
      set_timer(fade_out_timer, engine::seconds(1));
    }
  }
}

void achievements_popup::on_draw_end(engine::Canvas& c) {
  if (phase == waiting) return;
  auto& w = world();
  const double cy = base_y() - slide;
  const engine::Sprite* panel = w.assets().sprite("button");
  if (panel && panel->frame_count() > 3) c.sprite(*panel, 3, x, cy);
  else draw_sign(c, x, cy, 480, 88, false, false);
  const double ix = x - 192;
  if (show_symbol) draw_small_icon(c, 8, ix, cy, 0.9, engine::c_white, icon_alpha);
  else draw_medal(w, c, medal, ix, cy, 0.9, engine::c_white, icon_alpha);
  engine::TextStyle small = ui_text(22, engine::HAlign::left, c_yellow);
  small.valign = engine::VAlign::middle;
  c.text(title, x - 128, cy - 16, small);
  engine::TextStyle big = ui_text(30, engine::HAlign::left);
  big.valign = engine::VAlign::middle;
  c.text(name, x - 128, cy + 16, big);
}

void achievements_popup::fields(engine::Fields& f) {
  f("medal", medal);
  f("name", name);
  f("title", title);
  f("slide", slide);
  f("phase", phase);
  f("icon_alpha", icon_alpha);
  f("icon_phase", icon_phase);
  f("show_symbol", show_symbol);
  f("vquality", vquality);
}

VELQUORA_REGISTER_KIND(achievements_popup)

}  // namespace game
