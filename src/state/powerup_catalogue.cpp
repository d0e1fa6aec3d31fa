#include "state/powerup_catalogue.h"

namespace game {

namespace {
constexpr int rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
}  // namespace

const powerup_row* find_powerup(int id) {
  if (id < first_powerup || id > last_powerup) return nullptr;
  return &powerup_catalogue[static_cast<std::size_t>(id - first_powerup)];
}

int pickup_kind(int id, engine::Random& random) {
  if (id < 8) return kind_instant;
  if (id <= 9) return random.irandom_range(0, 1) == 0 ? kind_instant : kind_protective;
  return slot_kind(id);
}

int pickup_fix_health(int id, int max_health) {
  if (max_health == 1 && id >= 8 && id <= 10) return 14;
  if (max_health == 2 && (id == 9 || id == 10)) return 8;
  if (max_health == 3 && id == 10) return 9;
  return id;
}

// Each step works on the result of the one before: 17 early in a run falls through 15 and 19
// to the steel ball.
int pickup_fix_speed(int id, double gspeed) {
  if (id == 26 && gspeed < 20) id = 24;
  if (id == 24 && gspeed < 18) id = 6;
  if (id == 17 && gspeed < 20) id = gspeed < 15 ? 15 : 16;
  if (id == 15 && gspeed < 12) id = 19;
  if (id == 19 && gspeed < 11) id = 18;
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
