/*
 * Looks up catalogue rows and settles what a pickup becomes. The two fix functions replace an id
 * that does not suit the car's maximum health or the current speed, and pickup_kind and
 * kind_burst_colours then give an id its kind and a kind its colours. None of them keeps state;
 * only pickup_kind draws from the generator passed in.
 */
#include "state/powerup_catalogue.h"

#include "engine/canvas.h"
#include "state/ids.h"

namespace game {

namespace {
using engine::rgb;
}  // namespace

const powerup_row* find_powerup(int id) {
  if (id < first_powerup || id > last_powerup) return nullptr;
  return &powerup_catalogue[static_cast<std::size_t>(id - first_powerup)];
}

int pickup_kind(int id, engine::Random& random) {
  if (id < powerup::repair_1) return kind_instant;
  // Only ids 8 and 9 use up a random number.
  if (id <= powerup::repair_2) return random.irandom_range(0, 1) == 0 ? kind_instant : kind_protective;
  return slot_kind(id);
}

int pickup_fix_health(int id, int max_health) {
  using namespace powerup;
  // Unlike the speed steps, these do not chain: at a maximum of 2, id 10 becomes 8 and is returned
  // at once.
  if (max_health == 1 && id >= repair_1 && id <= repair_full) return shield_1;
  if (max_health == 2 && (id == repair_2 || id == repair_full)) return repair_1;
  if (max_health == 3 && id == repair_full) return repair_2;
  return id;
}

// Each step works on the result of the one before: the semi-truck early in a run falls through
// the bye-cars and the jet to the steel ball.
int pickup_fix_speed(int id, double gspeed) {
  using namespace powerup;
  if (id == slow_5 && gspeed < 20) id = slow_1;
  if (id == slow_1 && gspeed < 18) id = score_2;
  if (id == semi_truck && gspeed < 20) id = gspeed < 15 ? byecars : bus;
  if (id == byecars && gspeed < 12) id = jet;
  if (id == jet && gspeed < 11) id = pinball;
  return id;
}

burst_colours kind_burst_colours(int kind) {
  switch (kind) {
    case kind_instant: return {rgb(0, 255, 255), rgb(0, 0, 255)};
    case kind_protective: return {rgb(0, 255, 0), rgb(0, 128, 0)};
    case kind_attack: return {rgb(255, 255, 0), rgb(255, 160, 64)};
    default: return {rgb(255, 0, 0), rgb(128, 0, 0)};
  }
}

}  // namespace game
