/*
 * Draws challenge icons, medals, rank icons and the popup backdrop, from sprites where they exist
 * and from plain shapes otherwise. Each function first tries art(), whose false result means
 * nothing was drawn and the shapes must follow. The shapes scale and fade with the same values as
 * the sprite, so callers need not know which was used.
 */
#include "progression/progression_art.h"

#include "widgets/ui_draw.h"

#include <cmath>
#include <string>

namespace game {

namespace {

// A missing sprite and a frame outside its range are treated alike, so a sheet with too few frames
// falls back for the absent ones only.
bool art(engine::World& w, engine::Canvas& c, const char* name, int frame, double x, double y, double scale, int color,
         double alpha) {
  const engine::Sprite* s = w.assets().sprite(name);
  if (!s || frame < 0 || frame >= s->frame_count()) return false;
  c.sprite(*s, frame, x, y, scale, scale, 0, color, alpha);
  return true;
}

// A hue per series, so the shapes tell the five series apart.
int series_colour(int icon) {
  static constexpr int colours[4] = {rgb(224, 72, 56), rgb(240, 160, 40), rgb(64, 168, 96), rgb(72, 128, 224)};
  // Tested before the division by ten below, which sends icon 7 to the first colour and 14 to the
  // second.
  if (icon >= 30) return rgb(150, 90, 200);
  return colours[(icon / 10) % 4];
}

}  // namespace

void draw_challenge_icon(engine::World& w, engine::Canvas& c, int icon, double x, double y, double scale, int color,
                         double alpha) {
  if (art(w, c, "challenge_icons", icon, x, y, scale, color, alpha)) return;
  const double r = 44 * scale;
  // White means no tint, so the series colour shows; another colour replaces it.
  const int fill = color == engine::c_white ? series_colour(icon) : color;
  c.circle(x, y, r + 3 * scale, c_outline, alpha, false);
  c.circle(x, y, r, fill, alpha, false);
  c.circle(x, y, r * 0.72, rgb(255, 255, 255), alpha * 0.25, false);
  // The number is the place within a group of ten: icon 13 shows 4.
  c.text(std::to_string(icon % 10 + 1), x, y, ui_text(static_cast<int>(40 * scale), engine::HAlign::center,
                                                     engine::c_white));
}

void draw_medal(engine::World& w, engine::Canvas& c, int n, double x, double y, double scale, int color, double alpha) {
  if (art(w, c, "achievement_medals", n, x, y, scale, color, alpha)) return;
  const double r = 36 * scale;
  const int gold = color == engine::c_white ? rgb(240, 190, 60) : color;
  // The ribbon goes first so that the disc covers its lower end.
  c.rectangle(x - 14 * scale, y - r - 14 * scale, x + 14 * scale, y - r * 0.5, rgb(200, 60, 60), alpha, false);
  c.circle(x, y, r + 3 * scale, c_outline, alpha, false);
  c.circle(x, y, r, gold, alpha, false);
  c.circle(x, y, r * 0.7, rgb(255, 236, 150), alpha, false);
  c.text(std::to_string(n + 1), x, y, ui_text(static_cast<int>(32 * scale), engine::HAlign::center, c_outline));
}

void draw_rank_icon(engine::World& w, engine::Canvas& c, int rank, double x, double y, double alpha) {
  // Shield and rank picture fall back separately: a drawn shield can carry a rank sprite, and the
  // other way round.
  if (!art(w, c, "rank_shield", 0, x, y, 1, engine::c_white, alpha)) {
    const engine::Point shield[4] = {{x - 80, y - 84}, {x + 80, y - 84}, {x + 64, y + 40}, {x - 64, y + 40}};
    c.quad(shield, c_outline, alpha);
    // Smaller than the quad before it, which leaves a rim of outline colour showing.
    const engine::Point inner[4] = {{x - 72, y - 76}, {x + 72, y - 76}, {x + 58, y + 34}, {x - 58, y + 34}};
    c.quad(inner, rgb(70, 86, 120), alpha);
    const engine::Point tip[4] = {{x - 64, y + 40}, {x + 64, y + 40}, {x + 2, y + 84}, {x - 2, y + 84}};
    c.quad(tip, c_outline, alpha);
  }
  if (art(w, c, "rank_icons", rank, x, y, 1, engine::c_white, alpha)) return;
  // Ranks climb from earthy browns through metals to the dark, glowing top ranks.
  static constexpr int tint[15] = {
      rgb(170, 150, 120), rgb(222, 196, 130), rgb(140, 100, 60), rgb(120, 120, 120), rgb(80, 200, 230),
      rgb(160, 160, 170), rgb(205, 127, 50),  rgb(200, 205, 215), rgb(255, 205, 60), rgb(225, 230, 240),
      rgb(150, 230, 255), rgb(200, 60, 80),   rgb(230, 220, 255), rgb(120, 230, 90), rgb(90, 40, 140)};
  // Only the tint is clamped: rank 20 takes the last colour but is labelled 21.
  const int t = tint[rank < 0 ? 0 : (rank > 14 ? 14 : rank)];
  c.circle(x, y - 22, 46, c_outline, alpha, false);
  c.circle(x, y - 22, 42, t, alpha, false);
  c.text(std::to_string(rank + 1), x, y - 22, ui_text(40, engine::HAlign::center, c_outline));
}

void draw_popup_shadow(engine::World& w, engine::Canvas& c, double x, double y, double scale, double alpha) {
  if (art(w, c, "challenge_popup_shadow", 0, x, y, scale, engine::c_white, alpha)) return;
  // At scale 1 the backdrop is 720 by 120, which fits the 128 pixels between popup slots. The
  // second rectangle, 6 pixels further in, darkens the middle and leaves a lighter edge.
  const double hw = 360 * scale, hh = 60 * scale;
  c.rectangle(x - hw, y - hh, x + hw, y + hh, engine::c_black, alpha * 0.55, false);
  c.rectangle(x - hw + 6 * scale, y - hh + 6 * scale, x + hw - 6 * scale, y + hh - 6 * scale, engine::c_black,
              alpha * 0.25, false);
}

}  // namespace game
