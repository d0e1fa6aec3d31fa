// Challenges: goals inside one run, in five series. The director calls check_challenges on its
// challenge timer; a completed row shows a popup and pays its points at once. Nothing is saved:
// all the bookkeeping lives in the run's director.
#pragma once

#include "engine/world.h"
#include "state/ids.h"

#include <array>
#include <string>

namespace game {

class director;

struct challenge_row {
  int points_level;  // 1..10
  int icon;
};

inline constexpr int challenge_count = 40;

// Row r is named by text 100 + r and described by text 1000 + r.
inline constexpr std::array<challenge_row, challenge_count> challenges = {{
    // level icon        row
    {1,  30},  //  0 50 vehicles avoided
    {2,  31},  //  1 100
    {3,  32},  //  2 150
    {4,  33},  //  3 200
    {5,  34},  //  4 300
    {6,  35},  //  5 400
    {7,  36},  //  6 500
    {8,  37},  //  7 600
    {9,  38},  //  8 850
    {10, 39},  //  9 1000
    {1,  0},   // 10 5 vehicles destroyed
    {2,  1},   // 11 10
    {3,  2},   // 12 20
    {4,  3},   // 13 30
    {5,  4},   // 14 40
    {6,  5},   // 15 60
    {7,  6},   // 16 80
    {8,  7},   // 17 100
    {9,  8},   // 18 150
    {10, 9},   // 19 250
    {1,  10},  // 20 spree of 2
    {2,  11},  // 21 3
    {3,  12},  // 22 4
    {4,  13},  // 23 5
    {5,  14},  // 24 6
    {6,  15},  // 25 7
    {7,  16},  // 26 8
    {8,  17},  // 27 9
    {9,  18},  // 28 10
    {10, 19},  // 29 11 or more
    {2,  20},  // 30 60 s without damage
    {4,  21},  // 31 120
    {9,  22},  // 32 180
    {8,  23},  // 33 240
    {10, 24},  // 34 300
    {2,  25},  // 35 90 s without collecting a power-up
    {4,  26},  // 36 150
    {6,  27},  // 37 210
    {8,  28},  // 38 270
    {10, 29},  // 39 330
}};
static_assert(challenges.size() == 40);

inline constexpr std::array<int, 10> avoided_thresholds = {50, 100, 150, 200, 300, 400, 500, 600, 850, 1000};
inline constexpr std::array<int, 10> destroyed_thresholds = {5, 10, 20, 30, 40, 60, 80, 100, 150, 250};
inline constexpr std::array<int, 5> no_damage_seconds = {60, 120, 180, 240, 300};
inline constexpr std::array<int, 5> no_pickup_seconds = {90, 150, 210, 270, 330};

// Points paid by levels 1..10.
inline constexpr std::array<int, 10> challenge_points = {260, 390, 585, 880, 1320, 1980, 2960, 4440, 6660, 10000};
int points_of_level(int level);

// One check of every series, on the director's bookkeeping and the run's counts.
void check_challenges(director& d);

// Shows the popup of a completed challenge and adds the points of `points` (a level) to score.
void show_challenge_popup(engine::World& world, int string_id, int points, int icon);

// At the run's last hit: every popup not yet closing starts its flight into the score.
void close_challenge_popups(engine::World& world);

// States: opening (fading in) -> showing (3 s) -> closing (flying to the score, fading) -> gone.
class challenge_popup : public engine::Instance {
  VELQUORA_KIND(challenge_popup)
 public:
  enum timer_id { close_timer = 0, open_timer = 1 };

  std::string text;
  int icon = 0;
  int slot = 1;
  double alpha = 0;
  int opening = 0;
  int closing = 0;
  int vquality = 0;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas&) override {}
  void on_draw_screen(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // Starts the flight into the score display.
  void start_closing();
};

}  // namespace game
