// The 24 power-ups, ids 5 to 28. The id is also the frame of the icon strip that shows its
// symbol; frames 1 to 4 are the backings of the four kinds and frame 0 the rim every icon wears.
#pragma once

#include "engine/random.h"
#include "state/ids.h"

#include <array>

namespace game {

enum powerup_kind {
  kind_instant = 1,     // acts when collected, never held in a slot
  kind_protective = 2,  // repairs and protects the player car
  kind_attack = 3,      // destroys traffic
  kind_gamble = 4,      // a drawback traded for an advantage
};

inline constexpr int first_powerup = powerup::score_1;
inline constexpr int last_powerup = powerup::slide;

struct powerup_row {
  int id;
  const char* effect;  // the object a slot creates; "" when the effect needs none
  int price;           // store price in tokens; 0 for pickup-only ids
  int text;            // id of the store description; 0 for pickup-only ids
};

inline constexpr std::array<powerup_row, 24> powerup_catalogue = {{
    // id  effect object        price text
    {5,  "",                    0,   0},    // score + 1 %
    {6,  "",                    0,   0},    // score + 2 %
    {7,  "",                    0,   0},    // score + 5 %
    {8,  "pwrup_use_effect",    100, 300},  // repair 1 point
    {9,  "pwrup_use_effect",    250, 301},  // repair 2 points as a pickup, 3 from a slot
    {10, "pwrup_use_effect",    500, 302},  // repair to full
    {11, "pwrup_shield_5",      800, 303},  // shield for 5 s, any number of hits
    {12, "pwrup_hover",         800, 304},  // hover for 5 s
    {13, "pwrup_jump",          300, 305},  // jump lasting 2 s
    {14, "pwrup_shield_1",      400, 306},  // shield against one hit
    {15, "pwrup_byecars",       800, 307},  // destroy every vehicle
    {16, "pwrup_change_car",    500, 308},  // drive a bus for 5 s
    {17, "pwrup_change_car",    900, 309},  // drive a semi-truck for 10 s
    {18, "pwrup_pinball",       600, 310},  // steel ball between the road edges
    {19, "pwrup_jet",           500, 311},  // jet strike on the middle of the screen
    {20, "pwrup_rocket",        400, 312},  // homing missile
    {21, "pwrup_rocket",        300, 313},  // rocket straight ahead
    {22, "pwrup_rocket",        600, 314},  // three rockets at 10, 0 and 350 degrees
    {23, "pwrup_shockwave",     700, 315},  // shockwave ring around the car
    {24, "pwrup_slow_1",        600, 316},  // spin out, road speed - 1
    {25, "pwrup_drunk",         500, 317},  // inverted steering, double points for avoided vehicles
    {26, "pwrup_slow_5",        700, 318},  // lose 1 health point, road speed - 5
    {27, "",                    350, 319},  // a random power-up
    {28, "",                    400, 320},  // slide sideways and drop a new pickup
}};
static_assert(powerup_catalogue.size() == last_powerup - first_powerup + 1, "one row per power-up id");
static_assert([] {
  for (std::size_t i = 0; i < powerup_catalogue.size(); ++i)
    if (powerup_catalogue[i].id != first_powerup + static_cast<int>(i)) return false;
  return true;
}(), "rows are in id order, index = id - 5");
static_assert([] {
  for (const powerup_row& row : powerup_catalogue)
    if (row.text != (row.id < powerup::repair_1 ? 0 : text::powerup_descriptions + row.id - powerup::repair_1))
      return false;
  return true;
}(), "the store describes each id from the first repair on in order");

// nullptr for an id outside 5..28.
const powerup_row* find_powerup(int id);

// The kind a slot gives an id (the preset power-up and the random one use it too).
constexpr int slot_kind(int id) {
  return id < powerup::byecars ? kind_protective : (id <= powerup::shockwave ? kind_attack : kind_gamble);
}

// Pickups decide their own kind: the score bonuses are instant, the small repairs instant or
// protective by a coin toss, the rest as in a slot.
int pickup_kind(int id, engine::Random& random);

// The id a new pickup carries: a draw from 5..28 fixed up so cars with little health never see
// repairs they cannot use, and the strongest power-ups never drop early in a run.
int pickup_fix_health(int id, int max_health);
int pickup_fix_speed(int id, double gspeed);

// Colours of a kind's pickup burst, from and to.
struct burst_colours {
  int from, to;
};
burst_colours kind_burst_colours(int kind);

}  // namespace game
