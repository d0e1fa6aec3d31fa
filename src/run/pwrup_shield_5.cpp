/*
 * Opens a cyan ring that shields the player car and locks the slots for five one-second ticks,
 * however many vehicles it pushes away meanwhile. The first four ticks restart the timer and lower
 * the energy cells; the fifth lifts the shield, unlocks the slots and leaves the fade to the
 * parent.
 */
#include "run/pwrup_shield_5.h"

#include "engine/kinds.h"
#include "run/car_father.h"
#include "run/energy_cells.h"
#include "run/player_car.h"
#include "run/powerups.h"
#include "state/audio.h"
#include "state/ids.h"

#include <algorithm>

namespace game {

namespace {
// Colour of the hit fireworks.
constexpr int firework_cyan = rgb(0, 255, 255);
}  // namespace

// A cyan glow from (0, 96, 128) to (0, 224, 255), five seconds counted on the energy cells.
void pwrup_shield_5::on_create() {
  auto& w = world();
  open_ring(0, 96, 128, 1.5);
  time = 0;
  set_timer(second_timer, engine::seconds(1));
  if (player_car* pc = run_player(w)) pc->damageable = 0;
  set_slots_disabled(w, 1);
  set_energy(w, 0, 5);
  play_audio(w, false, sound::timed_shield, 60, false);
}

void pwrup_shield_5::pulse() {
  if (color_rise) {
    // Blue needs the limit: 16 steps of 8 from 128 would give 256. It stops at 255, and later
    // pulses run between 127 and 255.
    g += 8, b = std::min(255, b + 8);
    if (g >= 224) color_rise = 0;
  } else {
    g -= 8, b = std::max(0, b - 8);
    if (g <= 96) color_rise = 1;
  }
}

void pwrup_shield_5::on_timer(int n) {
  if (n != second_timer) return;
  auto& w = world();
  ++time;
  // The first tick leaves 4 cells and the fourth leaves 1; the fifth falls through to the end of
  // the shield.
  if (time < 5) {
    set_timer(second_timer, engine::seconds(1));
    set_energy_cells(w, 5 - time);
    return;
  }
  deactivate = 1;
  if (auto* pc = dynamic_cast<player_car*>(player_id.get())) pc->damageable = 1;
  set_slots_disabled(w, 0);
  set_energy(w, 1, -1);
}

void pwrup_shield_5::touch(car_father& v) {
  v.collision_goup = shield_push_up(y, v.y);
  v.hit();
  firework_at(v, firework_cyan);
}

void pwrup_shield_5::fields(engine::Fields& f) {
  pwrup_ring::fields(f);
  f("time", time);
}

VELQUORA_REGISTER_KIND(pwrup_shield_5)

}  // namespace game
