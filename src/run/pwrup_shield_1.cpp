/*
 * Opens a green ring that shields the player car and locks the slots until the first touch. That
 * touch pushes the vehicle, makes the car damageable again, unlocks the slots and sets
 * `deactivate`, so the parent passes on no further touches and fades the ring.
 */
#include "run/pwrup_shield_1.h"

#include "engine/kinds.h"
#include "run/car_father.h"
#include "run/player_car.h"
#include "run/powerups.h"
#include "state/audio.h"
#include "state/ids.h"

namespace game {

namespace {
// Colour of the hit fireworks.
constexpr int firework_green = rgb(0, 255, 0);
}  // namespace

// A green glow between (0, 96, 0) and (64, 224, 64); the shield breaks on its first hit.
void pwrup_shield_1::on_create() {
  auto& w = world();
  open_ring(0, 96, 0, 1.5);
  if (player_car* pc = run_player(w)) pc->damageable = 0;
  set_slots_disabled(w, 1);
  hum_ = play_effect_voice(w, sound::shield_hum, 60, true);
}

void pwrup_shield_1::on_remove() {
  if (hum_ >= 0) world().audio().stop(hum_);
  hum_ = -1;
}

void pwrup_shield_1::pulse() {
  if (color_rise) {
    // The three channels keep in step: g climbs from 96 to 224 in 16 steps while r and b gain 64,
    // so testing g alone is enough.
    r += 4, g += 8, b += 4;
    if (g >= 224) color_rise = 0;
  } else {
    r -= 4, g -= 8, b -= 4;
    if (g <= 96) color_rise = 1;
  }
}

void pwrup_shield_1::touch(car_father& v) {
  auto& w = world();
  v.collision_goup = shield_push_up(y, v.y);
  v.hit();
  firework_at(v, firework_green);
  deactivate = 1;
  // The hum is faded out here; the voice itself is stopped in on_remove.
  if (hum_ >= 0) w.audio().set_gain(hum_, 0, 500);
  if (auto* pc = dynamic_cast<player_car*>(player_id.get())) pc->damageable = 1;
  set_slots_disabled(w, 0);
}

VELQUORA_REGISTER_KIND(pwrup_shield_1)

}  // namespace game
