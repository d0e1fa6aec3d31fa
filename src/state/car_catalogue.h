// The 43 cars. A car is known by its name (what the save, cars_owned and selected_car hold);
// its row gives the look, sound and game values. Rows are in the order of rising price, which
// is also the order of the `cars` list: traffic and the parade pick cars by index.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct car_row {
  const char* name;
  int sprite;
  int price;
  int is_new;      // marked new in the dealership
  int engine_pos;  // x of the engine from the centre, + toward the front; smoke leaves here
  int engine_type; // engine loop sound
  int agility;     // max_speed: pixels per frame toward the finger
  int health;
  int slots;       // power-up slots in a run
};

inline constexpr std::array<car_row, 43> car_catalogue = {{
    // name        sprite price new engine sound agility health slots
    {"i5000",       7,  500, 0,  58, 1,  3, 1, 1},
    {"Clever",      8,  500, 0, -50, 1,  3, 1, 1},
    {"Smally",      9,  500, 1,  50, 1,  3, 1, 1},
    {"Squary",     14,  800, 1,  72, 1,  3, 2, 1},
    {"Comfy",      10, 1000, 0,  74, 1,  3, 2, 1},
    {"oK",         11, 1300, 0,  74, 1,  3, 2, 2},
    {"Ragtime",    12, 1500, 0,  74, 1,  3, 2, 2},
    {"NiceView",   16, 1800, 0,  84, 1,  4, 2, 2},
    {"Party",      17, 1900, 0,  83, 1,  4, 2, 2},
    {"Worlde",     40, 2000, 0, 101, 1,  4, 3, 2},
    {"May",        19, 2100, 0,  85, 1,  4, 2, 2},
    {"LionRally",  15, 2200, 1,  72, 2,  4, 2, 2},
    {"Jenny",      20, 2300, 0,  75, 1,  4, 3, 2},
    {"Heppy",      37, 2400, 1, -55, 0,  4, 3, 2},
    {"GeGe",       18, 2500, 0,  82, 1,  5, 2, 2},
    {"Bigold",     47, 2600, 1, 100, 1,  5, 3, 2},
    {"Explorer",   41, 2700, 0, 100, 1,  5, 3, 2},
    {"Helpful",    21, 2800, 0,  90, 1,  5, 3, 2},
    {"MidLine",    23, 2900, 0,  93, 1,  5, 3, 2},
    {"Movement",   27, 3400, 0,  94, 0,  4, 4, 2},
    {"Richy",      13, 3500, 0, -58, 2,  6, 3, 3},
    {"Scepter",    22, 3700, 0,  90, 1,  6, 3, 3},
    {"Wasp",       28, 3800, 0,  89, 2,  6, 3, 3},
    {"Boss",       25, 4000, 0,  90, 0,  5, 4, 2},
    {"LongLine",   44, 4100, 0, 108, 1,  6, 4, 3},
    {"OldGold",    34, 4200, 0, -60, 2,  7, 2, 3},
    {"Duke",       43, 4500, 0,  94, 0,  5, 4, 3},
    {"Fast44",     42, 4600, 0,  94, 2,  7, 3, 3},
    {"Luxury",     46, 4700, 0, 108, 2,  6, 4, 3},
    {"Wrenche",    36, 4800, 1,  90, 0,  6, 5, 2},
    {"Broken",     26, 4900, 0, -66, 2,  7, 3, 3},
    {"Drago",      33, 5000, 0,  96, 0,  5, 5, 3},
    {"Elegant",    24, 5100, 0, -67, 2,  7, 3, 3},
    {"Mayday",     38, 5200, 1,  72, 2,  7, 3, 3},
    {"SMS QUM",    32, 5300, 0,  94, 2,  7, 4, 3},
    {"Monster",    45, 5400, 0, 108, 0,  6, 5, 3},
    {"1616",       39, 5600, 0,  96, 2,  8, 2, 3},
    {"3858",       30, 5700, 0,  72, 2,  8, 2, 3},
    {"Wind",       31, 6200, 0, -56, 2,  8, 3, 3},
    {"ElHierro",   35, 6500, 1, -62, 2,  8, 3, 3},
    {"VenJun",     29, 6700, 1, -55, 2,  8, 3, 3},
    {"Hydro",      49, 7400, 1, -48, 3,  9, 2, 3},
    {"F1erra",     48, 7500, 0, -48, 3, 10, 2, 3},
}};
static_assert(car_catalogue.size() == 43, "the game knows 43 cars");

// What a caller wants from a row.
enum car_stats_purpose {
  car_stats_showroom = 0,  // dealership and menu car panel: no sound values, with the price
  car_stats_player = 1,
  car_stats_traffic = 2,   // look and engine only
  car_stats_looks = 3,     // sprite only: parade, paint-shop preview
};

const car_row* find_car(std::string_view name);
std::optional<int> car_index(std::string_view name);
// The catalogue's names in order, as global_state's `cars` holds them.
std::array<std::string, 43> car_names();

// Sets the values the purpose asks for on `target`, which holds the fields it uses by their
// names (car_sprite, car_price, car_new, engine_pos, engine_type, max_speed, car_health,
// powerups). Showroom callers pass themselves, so car_new lands on the caller. A name not in
// the catalogue changes nothing.
template <class T>
void apply_car_stats(std::string_view car_name, T& target, int purpose) {
  const car_row* c = find_car(car_name);
  if (!c || purpose < 0 || purpose > 3) return;
  target.car_sprite = c->sprite;
  if (purpose == car_stats_looks) return;
  if constexpr (requires { target.engine_pos; target.engine_type; })
    if (purpose == car_stats_player || purpose == car_stats_traffic) {
      target.engine_pos = c->engine_pos;
      target.engine_type = c->engine_type;
    }
  if (purpose == car_stats_traffic) return;
  if constexpr (requires { target.max_speed; target.car_health; target.powerups; }) {
    target.max_speed = c->agility;
    target.car_health = c->health;
    target.powerups = c->slots;
  }
  if constexpr (requires { target.car_price; target.car_new; })
    if (purpose == car_stats_showroom) {
      target.car_price = c->price;
      target.car_new = c->is_new;
    }
}

}  // namespace game
