// The director's challenge timer drives everything here: check_challenges compares the run's
// counts with the bookkeeping the director keeps (and that the player car, the pickups and the
// exploding vehicles update), completes at most one row per series and check, and
// show_challenge_popup pays and shows it.
#include "progression/challenges.h"

#include "engine/kinds.h"
#include "progression/achievements.h"
#include "progression/progression_art.h"
#include "run/director.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/ui_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr int achievement_destroyer = 0, achievement_pacifist = 1, achievement_survivor = 9;
// Where each series begins in the challenges table; avoided vehicles begin at row 0. Moving rows
// there means changing these too.
constexpr int first_destroyed_row = 10, first_spree_row = 20, first_no_damage_row = 30, first_no_pickup_row = 35;
constexpr double score_x = 112, score_y = 44;

void complete(engine::World& w, int row) {
  const auto& c = challenges[static_cast<size_t>(row)];
  show_challenge_popup(w, text::challenge_names + row, c.points_level, c.icon);
}

}  // namespace

// Levels count from 1, so level 3 reads index 2 and pays 585. Clamping makes 0 pay as level 1 and
// 12 as level 10.
int points_of_level(int level) { return challenge_points[static_cast<size_t>(std::clamp(level, 1, 10) - 1)]; }

void check_challenges(director& d) {
  auto& w = d.world();
  auto& s = state(w);
  const int A = s.score_cars_avoided, D = s.score_cars_destroyed;
  // Time since the last restart of each series' clock, not since the start of the run.
  const int T1 = d.play_time - d.avoided_timer, T2 = d.play_time - d.powerups_timer;

  // The level test must come before the table lookup, which has ten entries. If A jumps from 40 to
  // 160, this check completes row 0 only; row 1 follows at the next check that finds A higher
  // still.
  if (A > 49 && A > d.avoided_old && d.avoided_level < 10 &&
      A >= avoided_thresholds[static_cast<size_t>(d.avoided_level)]) {
    complete(w, d.avoided_level);
    ++d.avoided_level;
  }

  if (D > 4 && D > d.destroyed_old && d.destroyed_level < 10 &&
      D >= destroyed_thresholds[static_cast<size_t>(d.destroyed_level)]) {
    const int row = first_destroyed_row + d.destroyed_level;
    complete(w, row);
    ++d.destroyed_level;
    // Row 11 is the second of its series, ten vehicles destroyed.
    if (row == first_destroyed_row + 1) unlock_achievement_once(w, achievement_destroyer);
  }

  // The match is exact, so a check has to fall on that very second. The level makes each row pay
  // once: after 60 it is 1, so a restarted clock passing 60 again pays nothing and 120 comes next.
  for (int k = 0; k < 5; ++k)
    if (T1 == no_damage_seconds[static_cast<size_t>(k)] && d.avoided_timer_level == k) {
      complete(w, first_no_damage_row + k);
      ++d.avoided_timer_level;
    }
  if (T1 == 180 && D == 0) unlock_achievement_once(w, achievement_pacifist);
  if (T1 == 300) unlock_achievement_once(w, achievement_survivor);

  for (int k = 0; k < 5; ++k)
    if (T2 == no_pickup_seconds[static_cast<size_t>(k)] && d.powerups_timer_level == k) {
      complete(w, first_no_pickup_row + k);
      ++d.powerups_timer_level;
    }

  if (d.last_kill_timer > 0 && d.killing_spree > 0) {
    // A gap of exactly 3 still keeps the spree alive. Expiry is tested before payment, so a spree
    // found too old pays nothing more.
    if (d.play_time - d.last_kill_timer > 3) {
      d.killing_spree = 0;
      d.previous_spree = 0;
    } else if (d.killing_spree != d.previous_spree) {
      // A spree of 2 gives row 20, 5 gives row 23, and 11 or more stays at row 29. Each new length
      // seen pays its own row.
      if (d.killing_spree >= 2) complete(w, first_spree_row + std::min(d.killing_spree, 11) - 2);
      d.previous_spree = d.killing_spree;
    }
  }

  // Updated last, because the tests above compare against the counts of the previous check.
  d.avoided_old = A;
  d.destroyed_old = D;
}

void show_challenge_popup(engine::World& world, int string_id, int points, int icon) {
  const auto popups = world.all<challenge_popup>();
  const int count = static_cast<int>(popups.size());
  // With four popups up, slot 1 starts closing and the new one takes slot 1; with five, the same
  // happens to slot 2. The list was taken before the new popup exists, so that one is not told to
  // close.
  if (count >= 4)
    for (auto* p : popups)
      if (p->slot == count - 3) p->start_closing();

  int slot = count + 1;
  if (slot > 4) slot -= 4;
  auto& popup = world.create<challenge_popup>(world.view_width() / 2.0, world.view_height() * 0.2 + 128.0 * slot);
  popup.slot = slot;
  popup.text = strings(world, string_id);
  popup.icon = icon;
  // Paid now, whatever happens to the popup later.
  state(world).score += points_of_level(points);
}

void close_challenge_popups(engine::World& world) {
  for (auto* p : world.all<challenge_popup>())
    if (!p->closing) p->start_closing();
}

void challenge_popup::on_create() {
  vquality = state(*this).vquality;
  alpha = 0;
  depth = -15000;
  set_timer(close_timer, engine::seconds(3));
  set_timer(open_timer, 1);
}

void challenge_popup::on_timer(int n) {
  if (n == open_timer) {
    play_audio(world(), false, sound::challenge_done, 99, false);
    opening = 1;
  } else if (n == close_timer) {
    start_closing();
  }
}

void challenge_popup::start_closing() {
  // Several callers can ask for closing; only the first may set the course, since later calls
  // would recompute it from a position in mid-flight.
  if (closing) return;
  closing = 1;
  opening = 0;
  set_timer(close_timer, 0);
  // The y difference is negated because screen y grows downwards while angles count upwards. In a
  // 1280 by 720 view slot 1 stands at (640, 272), giving 390 pixels per F steps at about 157
  // degrees, up and to the left.
  set_motion((x - 250) / engine::F, std::atan2(-(score_y - y), score_x - x) * 180 / std::numbers::pi);
}

void challenge_popup::on_step() {
  if (opening) {
    alpha = std::min(1.0, alpha + 1.0 / engine::F);
    if (alpha >= 1) opening = 0;
  }
  if (closing) {
    alpha = std::max(0.0, alpha - 0.5 / engine::F);
    // Arrival ends the popup, not the fade: alpha may reach 0 earlier and the flight still goes
    // on.
    if (x <= score_x && y <= score_y) remove();
  }
}

void challenge_popup::on_draw_screen(engine::Canvas& c) {
  auto& w = world();
  const bool plain = vquality == 0;
  // Alpha doubles as the size, so the popup grows as it fades in and shrinks on its way to the
  // score.
  const double a = plain ? 1 : alpha, scale = plain ? 1 : alpha;
  draw_popup_shadow(w, c, x, y, scale, a);
  engine::TextStyle st = ui_text(static_cast<int>(std::max(1.0, 40 * scale)));
  st.alpha = a;
  const std::string shown = plain ? text + "#800" : text;
  // Measured without the suffix added above, so the icon's place depends on the name alone.
  const double tw = c.text_width(text, st);
  c.text(shown, x, y, st);
  draw_challenge_icon(w, c, icon, x - tw / 2 - 72 * scale, y, 0.8 * scale, engine::c_white, a);
}

void challenge_popup::fields(engine::Fields& f) {
  f("text", text);
  f("icon", icon);
  f("slot", slot);
  f("alpha", alpha);
  f("opening", opening);
  f("closing", closing);
  f("vquality", vquality);
}

bool challenge_popup::call_handler(const std::string& name) {
  if (name != "start_closing") return false;
  start_closing();
  return true;
}

VELQUORA_REGISTER_KIND(challenge_popup)

}  // namespace game
