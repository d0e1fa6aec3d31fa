// Ranks, levels and the experience bar: what the score of a run is worth. Pure functions of the
// numbers, so the game-over page and the main menu's header agree by construction.
#pragma once

#include <array>

namespace game {

struct rank_row {
  int score_above;  // the rank's scores exceed this (rank 0: none)
  int tokens;       // paid at the end of a run of this rank
  const char* letter;
};

inline constexpr int rank_count = 15;

// Rank r is named by text 200 + r; the upper bound of a row is the next row's lower bound.
inline constexpr std::array<rank_row, rank_count> ranks = {{
    // above    tokens  letter
    {-1,        0,      "I"},   //  0 DUST
    {100,       10,     "H"},   //  1 SAND
    {250,       30,     "G"},   //  2 EARTH
    {500,       60,     "F"},   //  3 ROCK
    {1000,      100,    "E"},   //  4 PLASTIC
    {2000,      150,    "D"},   //  5 IRON
    {4000,      210,    "C"},   //  6 BRONZE
    {6500,      280,    "B"},   //  7 SILVER
    {10000,     360,    "A"},   //  8 GOLD
    {14000,     450,    "S"},   //  9 PLATINUM
    {20000,     550,    "S2"},  // 10 DIAMOND
    {28000,     660,    "S3"},  // 11 PAINITE
    {38000,     780,    "X"},   // 12 OPAL
    {50000,     910,    "X2"},  // 13 URANIUM
    {70000,     1050,   "X3"},  // 14 DARK MATTER
}};
static_assert(ranks.size() == 15);


// The rank a score earns: the last row whose lower bound it exceeds.
int rank_of_score(int score);

// Experience needed to complete `level`: 50 x level squared.
constexpr int level_need(int level) { return 50 * level * level; }

inline constexpr double xp_bar_length = 253;

// The bar's filled pixels for `xp` of `level`.
int xp_bar_fill(int xp, int level);

struct experience_result {
  int level = 1;
  int xp = 0;
  int levels_gained = 0;
  double bar_old = 0;  // the bar's length to animate from
  double bar_new = 0;
};

// Places `points` on top of `xp` of `level`. A level completes only when the points exceed its
// need; points equal to the need fill the bar and stay.
experience_result place_experience(int level, int xp, int points);

}  // namespace game
