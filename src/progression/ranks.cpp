/*
 * Finds a score's rank by scanning the table, and carries a run's points through the levels,
 * measuring the bar before and after.
 */
#include "progression/ranks.h"

#include <cmath>

namespace game {

int rank_of_score(int score) {
  int rank = 0;
  for (int r = 1; r < rank_count; ++r)
    if (score > ranks[static_cast<size_t>(r)].score_above) rank = r;
  return rank;
}

int xp_bar_fill(int xp, int level) {
  const int need = level_need(level);
  return need > 0 ? static_cast<int>(std::lround(static_cast<double>(xp) / need * xp_bar_length)) : 0;
}

experience_result place_experience(int level, int xp, int points) {
  experience_result r;
  r.level = level;
  r.xp = xp;
  r.bar_old = xp_bar_fill(xp, level);
  int need = level_need(level);
  int left = points + xp;
  while (left > 0) {
    // From level 1 with 30 xp, 200 points make 230: 50 complete it, leaving 180 of level 2's 200.
    if (left > need) {
      ++r.level;
      ++r.levels_gained;
      left -= need;
      need = level_need(r.level);
      // The old length belonged to a completed level.
      r.bar_old = 0;
    } else {
      r.xp = left;
      left = 0;
    }
  }
  r.bar_new = xp_bar_fill(r.xp, r.level);
  return r;
}

}  // namespace game
