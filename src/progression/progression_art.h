// The pictures of the progression screens: challenge icons, achievement medals, rank icons and
// the rank shield. Each draws the interface art when its sprite is there and a clean shape with
// the same footprint when it is not, so the screens keep their layout either way.
#pragma once

#include "engine/world.h"

namespace game {

// Icon `icon` (0..39) of the challenge icon set, about 96 pixels across at scale 1.
void draw_challenge_icon(engine::World& w, engine::Canvas& c, int icon, double x, double y, double scale,
                         int color, double alpha);
// Medal `n` (0..9) of the achievement icon set, about 80 pixels across.
void draw_medal(engine::World& w, engine::Canvas& c, int n, double x, double y, double scale, int color, double alpha);
// The shield behind the rank icon and rank icon `rank` (0..14), about 160 pixels tall.
void draw_rank_icon(engine::World& w, engine::Canvas& c, int rank, double x, double y, double alpha);
// The soft dark plate behind a challenge popup, centred on x, y.
void draw_popup_shadow(engine::World& w, engine::Canvas& c, double x, double y, double scale, double alpha);

}  // namespace game
