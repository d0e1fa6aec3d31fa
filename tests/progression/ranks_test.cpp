/*
 * Checks two pure calculations with tables of inputs and expected results: the rank and token
 * reward for a score, and the level, leftover experience and bar lengths after a run. Both treat a
 * limit as something to exceed, so the tables put values on a limit and just past it. No game
 * session is needed.
 */
#include "progression/ranks.h"

#include <gtest/gtest.h>

namespace {

// 100 is still rank 0 and 101 is rank 1. The last row has no upper end, so 5000000 stays at 14.
TEST(Ranks, a_score_belongs_to_the_row_whose_lower_bound_it_exceeds) {
  struct Case {
    int score, rank, tokens;
  } cases[] = {
      {0, 0, 0},      {100, 0, 0},     {101, 1, 10},     {250, 1, 10},       {251, 2, 30},
      {10000, 7, 280}, {10001, 8, 360}, {70000, 13, 910}, {70001, 14, 1050}, {5000000, 14, 1050},
  };
  for (const Case& c : cases) {
    const int r = game::rank_of_score(c.score);
    EXPECT_EQ(r, c.rank) << c.score;
    EXPECT_EQ(game::ranks[static_cast<size_t>(r)].tokens, c.tokens) << c.score;
  }
}

// The bar is 253 long and rounded to whole units: 150 of level 2's 200 gives 189.75, so 190. When
// a level is gained the old bar starts from 0, as in the last row, where 4999 experience would
// otherwise nearly fill it.
TEST(Ranks, experience_completes_a_level_only_past_its_need) {
  struct Case {
    int level, xp, score;
    int want_level, want_xp, gained;
    double bar_old, bar_new;
  } cases[] = {
      // Nothing earned: experience unchanged.
      {1, 0, 0, 1, 0, 0, 0, 0},
      {3, 200, 0, 3, 200, 0, 112, 112},
      // Exactly the need fills the bar and stays.
      {1, 0, 50, 1, 50, 0, 0, 253},
      {1, 0, 51, 2, 1, 1, 0, 1},
      // 50 completes level 1, 200 level 2; 50 of level 3's 450 remain.
      {1, 0, 300, 3, 50, 2, 0, 28},
      {2, 100, 50, 2, 150, 0, 127, 190},
      {10, 4999, 2, 11, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const auto r = game::place_experience(c.level, c.xp, c.score);
    EXPECT_EQ(r.level, c.want_level) << c.level << "/" << c.xp << "+" << c.score;
    EXPECT_EQ(r.xp, c.want_xp) << c.level << "/" << c.xp << "+" << c.score;
    EXPECT_EQ(r.levels_gained, c.gained) << c.level << "/" << c.xp << "+" << c.score;
    EXPECT_DOUBLE_EQ(r.bar_old, c.bar_old) << c.level << "/" << c.xp << "+" << c.score;
    EXPECT_DOUBLE_EQ(r.bar_new, c.bar_new) << c.level << "/" << c.xp << "+" << c.score;
  }
}

}  // namespace
