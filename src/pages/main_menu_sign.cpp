/*
 * Draws the sign, its posts and the details panel from the positions and figures held in
 * game_start. Sign and panel hang on logo_x and logo_y and share the same extents, so the panel's
 * boxes fill the area the board would cover. Where a sprite is missing, simple shapes or other
 * drawing calls stand in, though the car picture is just left out. Later calls paint over earlier
 * ones, so their order decides what ends up in front.
 */
#include "pages/main_menu_sign.h"

#include "engine/world.h"
#include "progression/progression_art.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "pages/game_start.h"
#include "widgets/ui_draw.h"

#include <cmath>
#include <string>

namespace game {

namespace {

// Reach of the board from the logo point: 404 wide and 221 + 272 = 493 high.
constexpr double half_width = 202, above = 221, below = 272;
constexpr double post_height = 32 * 20;
// Source columns per strip when the sign is drawn sheared.
constexpr int strip = 4;

// The number is drawn whether or not the icon sheet has the frame, so a short or missing sheet
// costs the picture but not the value.
void stat_pair(engine::World& w, engine::Canvas& c, int icon, int value, double x, double y) {
  if (const auto* s = w.assets().sprite("icons_stat"); s && icon < s->frame_count()) c.sprite(*s, icon, x - 24, y, 0.8, 0.8);
  else c.circle(x - 24, y, 18, c_yellow, 1, false);
  c.text(std::to_string(value), x + 4, y, ui_text(32, engine::HAlign::left));
}

}  // namespace

void draw_main_menu_posts(game_start& host, engine::Canvas& c) {
  auto& w = host.world();
  const auto* post = w.assets().sprite("hud_post");
  for (double px : {host.logo_x, host.post_x - 192, host.post_x + 192}) {
    // post_y is the foot, so the top starts 640 higher; half the sprite's width centres the post
    // on px.
    if (post) c.sprite_stretched(*post, 0, px - post->width / 2.0, host.post_y - post_height, post->width, post_height);
    else draw_post(c, px, host.post_y, post_height);
  }
}

// The sign turns about its upright axis: with o = offset its left edge rises by o and its right
// edge sinks by o while both close in by |o|, so it is drawn as narrow columns, each shifted
// along that shear.
void draw_main_menu_sign(game_start& host, engine::Canvas& c) {
  auto& w = host.world();
  const double o = host.offset, half = half_width - std::abs(o);
  // At an offset of 202 or more either way no width is left, and a negative one would mirror the
  // sign.
  if (half <= 0) return;
  // An offset of 101 gives half = 101 and xscale = 0.5.
  const double xscale = half / half_width;
  const auto* sign = w.assets().sprite("menu_sign");
  if (!sign) {
    const engine::Point board[4] = {{host.logo_x - half, host.logo_y - above - o},
                                    {host.logo_x + half, host.logo_y - above + o},
                                    {host.logo_x + half, host.logo_y + below + o},
                                    {host.logo_x - half, host.logo_y + below - o}};
    c.quad(board, rgb(34, 132, 70), 1);
    static const int face_texts[] = {text::news_ticker, text::shops, text::more};
    const int f = host.face();
    // Face 0 shows the name, so the first entry of face_texts serves only as the fallback for
    // faces above 2.
    const std::string label = f == 0 ? std::string("VELQUORA") : strings(w, face_texts[f < 3 ? f : 0]);
    auto t = ui_text(56);
    t.wrap_width = 2 * half;
    c.text(label, host.logo_x, host.logo_y, t);
    return;
  }
  const int frame = host.face();
  for (int col = 0; col < sign->width; col += strip) {
    // The shear is taken at the strip's middle: the shift is -o at u = 0, none at 0.5 and +o at 1.
    const double u = (col + strip / 2.0) / sign->width;
    // The columns end at the board's right edge only if the sprite is 404 pixels wide, twice
    // half_width.
    const double dx = host.logo_x - half + col * xscale;
    const double dy = host.logo_y - above - o + 2 * o * u;
    // One pixel of overlap keeps the seams between columns closed.
    c.sprite_part(*sign, frame, col, 0, strip, sign->height, dx, dy, (strip * xscale + 1) / strip, 1);
  }
}

void draw_main_menu_details(game_start& host, engine::Canvas& c) {
  auto& w = host.world();
  const double x = host.logo_x, top = host.logo_y - above;
  // Around logo_y the car plate spans -217 to 75 and the items plate 96 to 268, inside the board's
  // -221 to 272.
  const double car_y = top + 150, items_y = host.logo_y + below - 90;
  if (const auto* s = w.assets().sprite("details_box_car")) c.sprite(*s, 0, x, car_y);
  else draw_plate(c, x, car_y, 396, 292, rgb(24, 34, 56), 0.85);
  if (const auto* s = w.assets().sprite("details_box_items")) c.sprite(*s, 0, x, items_y);
  else draw_plate(c, x, items_y, 396, 172, rgb(24, 34, 56), 0.85);

  c.text(host.car_string, x, car_y - 110, ui_text(36));
  if (const auto* car = w.assets().sprite(host.car_sprite)) {
    // Frame 1 takes the car's colour; frame 2 goes over it untinted, so it has to come second.
    if (car->frame_count() > 1) c.sprite(*car, 1, x, car_y - 20, 1, 1, 0, host.car_color);
    if (car->frame_count() > 2) c.sprite(*car, 2, x, car_y - 20);
  }
  stat_pair(w, c, 4, host.car_health, x - 120, car_y + 95);
  stat_pair(w, c, 5, host.max_speed, x, car_y + 95);
  stat_pair(w, c, 6, host.powerups, x + 120, car_y + 95);

  const double pw_x = x - 100;
  const auto* icons = w.assets().sprite("pwrup_icons");
  // Zero or a number past the sheet counts as no power-up and takes the other branch. Frame 0 goes
  // on top in both cases.
  if (host.pwrup_owned > 0 && icons && host.pwrup_owned < icons->frame_count()) {
    c.sprite(*icons, host.pwrup_owned, pw_x, items_y);
    c.sprite(*icons, 0, pw_x, items_y);
  } else {
    if (icons) c.sprite(*icons, 0, pw_x, items_y);
    draw_small_icon(c, 0, pw_x, items_y, 0.8, engine::c_white);
  }
  const auto* shield = w.assets().sprite("rank_shield");
  const auto* ranks = w.assets().sprite("rank_icons");
  if (shield && ranks && host.max_rank >= 0 && host.max_rank < ranks->frame_count()) {
    c.sprite(*shield, 0, x + 100, items_y, 0.5, 0.5);
    c.sprite(*ranks, host.max_rank, x + 100, items_y, 0.5, 0.5);
  } else {
    draw_rank_icon(w, c, host.max_rank, x + 100, items_y, 1);
  }
}

}  // namespace game
