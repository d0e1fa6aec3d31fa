// Progression art: the forty challenge icons, the ten achievement medals, the fifteen rank
// emblems and the shield they sit on.
#include "ui_draw.h"

#include <array>

namespace {

using namespace ui;

// Rim by points level: bronze, silver, gold, then a cool crystal rim for the top level.
Rgb rim_colour(int level) {
  // The thresholds are tested from the highest down and the first match wins: level 8 fails the
  // test for 10 and passes the one for 7, so it gets gold. Levels 1 to 3 fall through to bronze.
  if (level >= 10) return hex(0x7fe3f0);
  if (level >= 7) return hex(0xf5c12e);
  if (level >= 4) return hex(0xc9d1dc);
  return hex(0xcd8a4a);
}

// An explosion made of a nine-pointed star with a seven-pointed yellow core. The core's tips reach
// 0.55 r, the same radius as the valleys of the outer star, so the core stays inside it. The last
// fill keeps its path, hence the clearing at the end.
void burst(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  star_path(cr, cx, cy, r, 0.55, 9);
  fill(cr, c);
  outline(cr, 2.5);
  star_path(cr, cx, cy, r * 0.55, 0.55, 7);
  fill(cr, hex(0xfff27a));
  cairo_new_path(cr);
}

// Draws a zigzag lightning bolt that reaches s above and below (cx, cy) and 0.6 s to each side.
// The outline leaves the path empty.
void bolt(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx + s * 0.25, cy - s);
  cairo_line_to(cr, cx - s * 0.6, cy + s * 0.15);
  cairo_line_to(cr, cx - s * 0.05, cy + s * 0.15);
  cairo_line_to(cr, cx - s * 0.3, cy + s);
  cairo_line_to(cr, cx + s * 0.6, cy - s * 0.2);
  cairo_line_to(cr, cx + s * 0.05, cy - s * 0.2);
  cairo_close_path(cr);
  fill(cr, hex(0xfff27a));
  outline(cr, 2.5);
}

// Adds a shield to the current path and leaves the painting to the caller. cx is the middle, while
// top is the upper edge and not the centre, so the lower point lies at top + h. The corners sit
// 0.06 h below the top middle. The last two curves mirror the first two in reverse order, so a
// change to one side has to be repeated on the other.
void shield_path(cairo_t* cr, double cx, double top, double w, double h) {
  cairo_move_to(cr, cx, top);
  cairo_curve_to(cr, cx + w * 0.3, top + h * 0.08, cx + w * 0.5, top + h * 0.06, cx + w * 0.5, top + h * 0.06);
  cairo_curve_to(cr, cx + w * 0.52, top + h * 0.55, cx + w * 0.3, top + h * 0.82, cx, top + h);
  cairo_curve_to(cr, cx - w * 0.3, top + h * 0.82, cx - w * 0.52, top + h * 0.55, cx - w * 0.5, top + h * 0.06);
  cairo_curve_to(cr, cx - w * 0.5, top + h * 0.06, cx - w * 0.3, top + h * 0.08, cx, top);
  cairo_close_path(cr);
}

// Strokes a tyre ring around the hub at (x, y) and leaves its inside unpainted. The 4 px line adds
// 2 px outside r.
void wheel(cairo_t* cr, double x, double y, double r) {
  circle(cr, x, y, r);
  set(cr, ink);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// The ten vehicles of the avoided series, each a side-view pictogram about 44 px wide.
void vehicle(cairo_t* cr, int kind, double cx, double cy) {
  // The save and the restore at the end bracket every case, so each vehicle is drawn around its
  // own origin and an unknown kind draws nothing.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  switch (kind) {
    case 0:  // bicycle
      wheel(cr, -13, 6, 9);
      wheel(cr, 13, 6, 9);
      cairo_move_to(cr, -13, 6);
      cairo_line_to(cr, -4, -8);
      cairo_line_to(cr, 9, -8);
      cairo_line_to(cr, 13, 6);
      cairo_move_to(cr, -4, -8);
      cairo_line_to(cr, 2, 6);
      cairo_line_to(cr, 9, -8);
      cairo_move_to(cr, 7, -14);
      cairo_line_to(cr, 12, -14);
      set(cr, ink);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    case 1:  // bus
      rounded_rect(cr, -22, -16, 44, 24, 5);
      fill(cr, hex(0xf5c12e));
      outline(cr, 2.5);
      // The four windows go into one path and are filled together. They start at -18 and step by
      // 10 with a width of 7, so the last ends at 19, inside the body's edge at 22.
      for (int i = 0; i < 4; ++i) cairo_rectangle(cr, -18 + i * 10, -12, 7, 8);
      fill(cr, hex(0x9fd8ff));
      cairo_new_path(cr);
      circle(cr, -12, 9, 5);
      circle(cr, 12, 9, 5);
      fill(cr, ink);
      cairo_new_path(cr);
      break;
    case 2:  // scooter
      wheel(cr, -14, 8, 6);
      wheel(cr, 14, 8, 6);
      cairo_move_to(cr, -18, 2);
      cairo_curve_to(cr, -14, -6, 4, -4, 8, 2);
      cairo_line_to(cr, 14, 2);
      cairo_line_to(cr, 10, -16);
      cairo_line_to(cr, 14, -16);
      set(cr, ink);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      // The deck is painted after the frame lines so that it covers them where they cross.
      rounded_rect(cr, -16, -6, 16, 7, 3);
      fill(cr, hex(0x8ae06b));
      outline(cr, 2);
      break;
    case 3:  // motorbike
      wheel(cr, -15, 8, 8);
      wheel(cr, 15, 8, 8);
      cairo_move_to(cr, -15, 8);
      cairo_line_to(cr, -6, -4);
      cairo_line_to(cr, 10, -4);
      cairo_line_to(cr, 15, 8);
      set(cr, ink);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      rounded_rect(cr, -8, -12, 18, 9, 4);
      fill(cr, hex(0xe2413b));
      outline(cr, 2);
      break;
    case 4:  // truck
      rounded_rect(cr, -22, -18, 28, 24, 3);
      fill(cr, hex(0xd7dde6));
      outline(cr, 2.5);
      rounded_rect(cr, 6, -10, 16, 16, 4);
      fill(cr, hex(0x2f7fd8));
      outline(cr, 2.5);
      cairo_rectangle(cr, 12, -7, 7, 6);
      fill(cr, hex(0x9fd8ff));
      cairo_new_path(cr);
      circle(cr, -13, 9, 5);
      circle(cr, 13, 9, 5);
      fill(cr, ink);
      cairo_new_path(cr);
      break;
    case 5:  // car
    case 6:  // emergency car
    case 7:  // racing car
    // Kinds 5, 6, 7 and 9 share one body, window and pair of wheels. They differ in the colour
    // chosen here, where 9 takes the last branch, and in the extras added after the wheels.
    case 9: {  // self-driving car
      const Rgb body = kind == 5 ? hex(0x2f7fd8) : kind == 6 ? hex(0xf5f7fa) : kind == 7 ? hex(0xe2413b) : hex(0x8a5cd0);
      cairo_move_to(cr, -22, 6);
      cairo_line_to(cr, -22, -2);
      cairo_curve_to(cr, -20, -6, -14, -6, -10, -6);
      cairo_line_to(cr, -4, -14);
      cairo_line_to(cr, 8, -14);
      cairo_line_to(cr, 14, -6);
      cairo_curve_to(cr, 20, -6, 22, -3, 22, 2);
      cairo_line_to(cr, 22, 6);
      cairo_close_path(cr);
      fill(cr, body);
      outline(cr, 2.5);
      cairo_move_to(cr, -7, -7);
      cairo_line_to(cr, -2, -12);
      cairo_line_to(cr, 7, -12);
      cairo_line_to(cr, 11, -7);
      cairo_close_path(cr);
      fill(cr, hex(0x9fd8ff));
      cairo_new_path(cr);
      circle(cr, -12, 7, 5);
      circle(cr, 12, 7, 5);
      fill(cr, ink);
      cairo_new_path(cr);
      if (kind == 6) {
        rounded_rect(cr, -3, -19, 8, 5, 2);
        fill(cr, red);
        outline(cr, 1.5);
        cairo_rectangle(cr, -18, -2, 10, 3);
        fill(cr, red);
        cairo_new_path(cr);
      } else if (kind == 7) {
        rounded_rect(cr, -24, -12, 6, 6, 1);
        fill(cr, ink);
        cairo_new_path(cr);
        circle(cr, 2, -1, 4);
        fill(cr, white);
        cairo_new_path(cr);
      } else if (kind == 9) {
        // Two arcs centred above the roof, each running from -144 to -36 degrees, so they open
        // evenly around straight up. Stroking inside the loop empties the path, which keeps the
        // second arc from being joined to the first.
        for (double r : {6.0, 11.0}) {
          cairo_arc(cr, 2, -16, r, -pi * 0.8, -pi * 0.2);
          set(cr, ink);
          cairo_set_line_width(cr, 2.5);
          cairo_stroke(cr);
        }
      }
      break;
    }
    case 8:  // jet
      cairo_move_to(cr, -22, 2);
      cairo_line_to(cr, 16, -2);
      cairo_curve_to(cr, 24, -2, 24, 4, 16, 4);
      cairo_line_to(cr, -22, 6);
      cairo_close_path(cr);
      fill(cr, hex(0xd7dde6));
      outline(cr, 2.5);
      // The wing and the tail fin are two closed shapes in one path, painted over the fuselage so
      // that they hide its outline where they meet it.
      cairo_move_to(cr, -2, 2);
      cairo_line_to(cr, -12, 16);
      cairo_line_to(cr, -6, 16);
      cairo_line_to(cr, 8, 2);
      cairo_close_path(cr);
      cairo_move_to(cr, -18, 2);
      cairo_line_to(cr, -24, -10);
      cairo_line_to(cr, -19, -10);
      cairo_line_to(cr, -12, 2);
      cairo_close_path(cr);
      fill(cr, hex(0x2f7fd8));
      outline(cr, 2);
      break;
    default:
      break;
  }
  cairo_restore(cr);
}

// Icon number -> points level of its challenge, and the figure its badge shows.
struct ChallengeLook {
  // Runs from 1 to 10 in the table and picks only the colour of the rim, through rim_colour.
  int level;
  // Drawn on the ribbon exactly as written, so a unit such as the s of "60s" belongs in the
  // string.
  const char* figure;
};
// The position in the table is the icon number, and challenge_icon picks colour and picture from
// the same positions: 0 to 9, 10 to 19, 20 to 24, 25 to 29 and 30 to 39. An entry moved across one
// of these bounds changes its picture as well, so the table and the bounds must change together.
constexpr std::array<ChallengeLook, 40> looks{{
    {1, "5"},   {2, "10"},  {3, "20"},  {4, "30"},  {5, "40"},   {6, "60"},   {7, "80"},
    {8, "100"}, {9, "150"}, {10, "250"}, {1, "x2"}, {2, "x3"},  {3, "x4"},   {4, "x5"},
    {5, "x6"},  {6, "x7"},  {7, "x8"},  {8, "x9"},  {9, "x10"}, {10, "x11"}, {2, "60s"},
    {4, "120s"}, {9, "180s"}, {8, "240s"}, {10, "300s"}, {2, "90s"}, {4, "150s"}, {6, "210s"},
    {8, "270s"}, {10, "330s"}, {1, "50"}, {2, "100"}, {3, "150"}, {4, "200"}, {5, "300"},
    {6, "400"}, {7, "500"}, {8, "600"}, {9, "850"}, {10, "1000"},
}};

// Builds a badge from the outside in: rim, coloured disc, picture, then the ribbon with the
// figure. i must be 0 to 39, as the table lookup does not check it. Icon 23 reads level 8 and
// "240s", so it gets a gold rim, a blue disc and the shield.
void challenge_icon(cairo_t* cr, int i) {
  const ChallengeLook& look = looks[i];
  const double c = 48, r = 42;
  const Rgb series = i < 10 ? hex(0xc62828) : i < 20 ? hex(0xe06a10) : i < 25 ? hex(0x1f6fc4)
                   : i < 30 ? hex(0x7a45c2) : hex(0x1f8f4e);
  circle(cr, c, c, r);
  fill_v(cr, c - r, c + r, lighter(rim_colour(look.level), 0.3), darker(rim_colour(look.level), 0.25));
  outline(cr, 3);
  // The inner disc is 7 px smaller, and what stays visible of the first disc is the rim.
  circle(cr, c, c, r - 7);
  fill_v(cr, c - r, c + r, lighter(series, 0.25), darker(series, 0.2));
  outline(cr, 2);
  // The picture is centred 8 px above the middle, at y = 40, because the ribbon takes the space
  // from y = 62 to 86.
  const double py = c - 8;
  if (i < 10) {
    // The explosion grows with the icon number, from radius 20 at 0 to 25.4 at 9.
    burst(cr, c, py, 20 + i * 0.6, hex(0xff7a2a));
  } else if (i < 20) {
    // The number of bursts rises by one every three icons: 2 for 10 to 12, 3 for 13 to 15 and 4
    // from 16 on, where the cap holds icon 19 at 4 instead of 5. It is at least 2, so the division
    // by n - 1 below is never by zero.
    const int n = std::min(4, 2 + (i - 10) / 3);
    // The bursts spread evenly over 28 px, at x = 34, 48 and 62 when there are three. Those with
    // odd k sit 10 px higher than the others.
    for (int k = 0; k < n; ++k) burst(cr, c - 14 + 28.0 * k / (n - 1), py + ((k % 2) ? -6 : 4), 12, hex(0xff7a2a));
  } else if (i < 25) {
    shield_path(cr, c, py - 20, 36, 40);
    fill_v(cr, py - 20, py + 20, hex(0x9ee7ff), hex(0x2a8ad4));
    outline(cr, 2.5);
    star_path(cr, c, py - 2, 9);
    fill(cr, white);
    cairo_new_path(cr);
  } else if (i < 30) {
    bolt(cr, c, py, 19);
    // The slash uses one path for both strokes, dark at 8 and red at 4, which leaves a 2 px dark
    // edge. It comes after the bolt so that it crosses it out.
    cairo_move_to(cr, c - 18, py + 16);
    cairo_line_to(cr, c + 18, py - 16);
    set(cr, ink);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, red);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  } else {
    // Icons 30 to 39 map to vehicle kinds 0 to 9 in order.
    vehicle(cr, i - 30, c, py + 2);
  }
  // the figure on a ribbon across the lower rim
  rounded_rect(cr, c - 30, c + 14, 60, 24, 9);
  fill(cr, hex(0x1a2233));
  outline(cr, 2.5);
  // The text may take 52 of the ribbon's 60 px and is shrunk beyond that. A stroke of 0 turns off
  // the label's dark outline, which the dark ribbon makes needless.
  label(cr, look.figure, c, c + 26, 17, 52, white, 0);
}

// Paints the ribbon, the gold disc and its inner ring, then an emblem chosen by n around (48, 58).
// The emblems leave no transform behind, since each one that moves or turns the axes saves and
// restores them.
void medal(cairo_t* cr, int n) {
  const double c = 48;
  // ribbon
  const Rgb band = n % 2 ? hex(0x2f7fd8) : hex(0xe2413b);
  // The mirrored tails slant inward and cross the middle by 6 px at y = 44. They are drawn before
  // the disc, whose top is at y = 24, so that it hides their lower ends.
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, c + s * 4, 2);
    cairo_line_to(cr, c + s * 22, 2);
    cairo_line_to(cr, c + s * 10, 44);
    cairo_line_to(cr, c - s * 6, 44);
    cairo_close_path(cr);
    fill(cr, band);
    outline(cr, 2.5);
  }
  circle(cr, c, 58, 34);
  fill_v(cr, 24, 92, hex(0xffe27a), hex(0xd18a12));
  outline(cr, 3);
  circle(cr, c, 58, 27);
  set(cr, hex(0xb07010), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const double y = 58;
  switch (n) {
    case 0:  // destroyer: an explosion
      burst(cr, c, y, 22, hex(0xff5a2a));
      break;
    case 1:  // pacifist: a white flag
      cairo_move_to(cr, c - 12, y + 20);
      cairo_line_to(cr, c - 12, y - 20);
      set(cr, ink);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      cairo_move_to(cr, c - 11, y - 20);
      // The cloth starts 1 px right of the pole and is painted after it, so its outline overlaps
      // the pole without a gap.
      cairo_curve_to(cr, c, y - 26, c + 8, y - 14, c + 18, y - 18);
      cairo_line_to(cr, c + 18, y);
      cairo_curve_to(cr, c + 8, y + 4, c, y - 8, c - 11, y - 2);
      cairo_close_path(cr);
      fill(cr, white);
      outline(cr, 2.5);
      break;
    case 2: {  // mechanic: a wrench
      cairo_save(cr);
      cairo_translate(cr, c, y);
      cairo_rotate(cr, -pi / 4);
      rounded_rect(cr, -4.5, -6, 9, 26, 4);
      fill(cr, hex(0xd7dde6));
      outline(cr, 2.5);
      cairo_arc(cr, 0, -12, 10, pi * 0.35, pi * 2.65);
      cairo_line_to(cr, 4, -16);
      cairo_line_to(cr, -4, -16);
      cairo_close_path(cr);
      fill(cr, hex(0xd7dde6));
      outline(cr, 2.5);
      cairo_restore(cr);
      break;
    }
    case 3: {  // they approve: a rocket
      cairo_save(cr);
      cairo_translate(cr, c, y);
      // The rocket is laid out pointing along +x, and the turn of -45 degrees aims its nose up and
      // to the right.
      cairo_rotate(cr, -pi / 4);
      cairo_move_to(cr, 20, 0);
      cairo_curve_to(cr, 12, -8, -10, -7, -12, -7);
      cairo_line_to(cr, -12, 7);
      cairo_curve_to(cr, -10, 7, 12, 8, 20, 0);
      cairo_close_path(cr);
      fill(cr, white);
      outline(cr, 2.5);
      // The tail is left open: the fill closes it along the back of the body, while the outline
      // follows just its four outer sides.
      cairo_move_to(cr, -12, -7);
      cairo_line_to(cr, -20, -13);
      cairo_line_to(cr, -18, 0);
      cairo_line_to(cr, -20, 13);
      cairo_line_to(cr, -12, 7);
      fill(cr, red);
      outline(cr, 2);
      cairo_restore(cr);
      break;
    }
    case 4:  // gearhead: a big coin on a stack
      token_coin(cr, c, y, 18);
      break;
    case 5:  // consumer: a car
      cairo_save(cr);
      cairo_translate(cr, c, y);
      // tiny_car faces right, so a quarter turn to the left makes it point up. It is then 24 px
      // wide and 40 px high, before its outline.
      cairo_rotate(cr, -pi / 2);
      tiny_car(cr, 0, 0, 20, 12, hex(0x2f7fd8));
      cairo_restore(cr);
      break;
    case 6: {  // artist: a brush with a stroke of paint
      // The paint goes down first so that the brush lies on top of it. The turn of 45 degrees
      // below points the handle to the upper right and the bristles to the lower left.
      cairo_move_to(cr, c - 20, y + 12);
      cairo_curve_to(cr, c - 8, y + 2, c + 2, y + 22, c + 18, y + 10);
      set(cr, hex(0xe2413b));
      cairo_set_line_width(cr, 6);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      cairo_save(cr);
      cairo_translate(cr, c + 2, y - 4);
      cairo_rotate(cr, pi / 4);
      rounded_rect(cr, -3.5, -22, 7, 24, 3);
      fill(cr, wood);
      outline(cr, 2);
      rounded_rect(cr, -5, 2, 10, 12, 4);
      fill(cr, hex(0xe2413b));
      outline(cr, 2);
      cairo_restore(cr);
      break;
    }
    case 7:  // equipped: a power-up bolt
      bolt(cr, c, y, 20);
      break;
    case 8: {  // dead or alive: a heart with a halo
      cairo_save(cr);
      cairo_translate(cr, c, y - 16);
      cairo_scale(cr, 1, 0.35);
      circle(cr, 0, 0, 14);
      cairo_restore(cr);
      set(cr, hex(0xfff27a));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      cairo_move_to(cr, c, y + 18);
      cairo_curve_to(cr, c - 28, y + 2, c - 14, y - 20, c, y - 6);
      cairo_curve_to(cr, c + 14, y - 20, c + 28, y + 2, c, y + 18);
      cairo_close_path(cr);
      fill(cr, hex(0xff5a5a));
      outline(cr, 2.5);
      break;
    }
    case 9: {  // survivor: a stopwatch
      circle(cr, c, y + 2, 17);
      fill(cr, white);
      outline(cr, 2.5);
      rounded_rect(cr, c - 4, y - 22, 8, 6, 2);
      fill(cr, hex(0xd7dde6));
      outline(cr, 2);
      // Both hands start from the centre of the face, which lies 2 px below the medal's centre to
      // make room for the button on top.
      cairo_move_to(cr, c, y + 2);
      cairo_line_to(cr, c, y - 10);
      cairo_move_to(cr, c, y + 2);
      cairo_line_to(cr, c + 8, y + 6);
      set(cr, ink);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    }
    default:
      break;
  }
}

// Rank emblems: the material each rank is named after, from dust to dark matter.
void rank_emblem(cairo_t* cr, int k) {
  // Centre of the 128 px cell in both directions. The two helpers below capture it and paint the
  // shapes that several ranks share, each leaving the path empty.
  const double c = 64;
  // A cut stone seen from the side: flat top at 0.8 r above the centre, widest at 0.35 r above it
  // and a point r below. With r = 40 these lie at y = 32, 50 and 104. The facet lines reuse the
  // same fractions, so they must change along with the outline.
  auto gem = [&](Rgb top, Rgb bottom, double r) {
    cairo_move_to(cr, c - r, c - r * 0.35);
    cairo_line_to(cr, c - r * 0.55, c - r * 0.8);
    cairo_line_to(cr, c + r * 0.55, c - r * 0.8);
    cairo_line_to(cr, c + r, c - r * 0.35);
    cairo_line_to(cr, c, c + r);
    cairo_close_path(cr);
    fill_v(cr, c - r, c + r, top, bottom);
    outline(cr, 3);
    cairo_move_to(cr, c - r, c - r * 0.35);
    cairo_line_to(cr, c + r, c - r * 0.35);
    cairo_move_to(cr, c - r * 0.3, c - r * 0.8);
    cairo_line_to(cr, c - r * 0.45, c - r * 0.35);
    cairo_line_to(cr, c, c + r);
    cairo_line_to(cr, c + r * 0.45, c - r * 0.35);
    cairo_line_to(cr, c + r * 0.3, c - r * 0.8);
    set(cr, white, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  };
  // A trapezoid 56 px wide at the top, 80 at the bottom and 38 high, with a light line near the
  // top edge and a star. Ranks 5 to 9 differ only in the two colours passed in.
  auto ingot = [&](Rgb top, Rgb bottom) {
    cairo_move_to(cr, c - 40, c + 22);
    cairo_line_to(cr, c - 28, c - 16);
    cairo_line_to(cr, c + 28, c - 16);
    cairo_line_to(cr, c + 40, c + 22);
    cairo_close_path(cr);
    fill_v(cr, c - 16, c + 22, top, bottom);
    outline(cr, 3);
    cairo_move_to(cr, c - 22, c - 10);
    cairo_line_to(cr, c + 22, c - 10);
    set(cr, white, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    star_path(cr, c, c + 6, 10);
    fill(cr, white, 0.85);
    cairo_new_path(cr);
  };
  switch (k) {
    case 0: {  // dust: a faint swirl of specks
      // A fixed seed puts the specks in the same places on every run. The unsigned arithmetic
      // wraps at 32 bits by design, and the shift by 8 drops the low bits, which vary least in
      // this kind of generator.
      uint32_t seed = 7;
      for (int i = 0; i < 14; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The remainder gives an angle from 0 to 6.27 radians in steps of 0.01; the first draw
        // leaves 581, so 5.81. The distance below runs from 8 to 37, which with the largest radius
        // of 5 keeps the specks well inside the cell.
        const double a = (seed >> 8) % 628 / 100.0;
        seed = seed * 1103515245u + 12345u;
        const double d = 8 + (seed >> 8) % 30;
        circle(cr, c + d * std::cos(a), c + d * std::sin(a), 3 + (i % 3));
        fill(cr, hex(0xb8b0a4));
        outline(cr, 1.5);
      }
      break;
    }
    case 1:  // sand: a dune pile
      cairo_move_to(cr, c - 44, c + 26);
      // The control points at c - 30 pull the curve without lying on it, so the crest reaches only
      // c - 16.
      cairo_curve_to(cr, c - 24, c - 30, c + 24, c - 30, c + 44, c + 26);
      cairo_close_path(cr);
      fill_v(cr, c - 30, c + 26, hex(0xf6dc94), hex(0xd2a452));
      outline(cr, 3);
      break;
    case 2:  // earth: a clod with a sprout
      cairo_move_to(cr, c - 40, c + 24);
      cairo_curve_to(cr, c - 40, c - 14, c + 40, c - 14, c + 40, c + 24);
      cairo_close_path(cr);
      fill_v(cr, c - 10, c + 24, hex(0x9a6a3c), hex(0x5e3c1e));
      outline(cr, 3);
      // The curve of the clod peaks at c - 4.5, so a stem that starts at c - 4 grows out of it
      // without a gap.
      cairo_move_to(cr, c, c - 4);
      cairo_line_to(cr, c, c - 22);
      set(cr, ink);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      for (double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, c + s * 9, c - 24);
        // The circle is flattened into a leaf of 9 by 4.95, and the scale is undone before
        // painting so that the outline keeps an even width.
        cairo_scale(cr, 1, 0.55);
        circle(cr, 0, 0, 9);
        cairo_restore(cr);
        fill(cr, hex(0x5cc44a));
        outline(cr, 2);
      }
      break;
    case 3:  // rock
      cairo_move_to(cr, c - 40, c + 22);
      cairo_line_to(cr, c - 30, c - 14);
      cairo_line_to(cr, c - 6, c - 30);
      cairo_line_to(cr, c + 26, c - 20);
      cairo_line_to(cr, c + 42, c + 22);
      cairo_close_path(cr);
      fill_v(cr, c - 30, c + 22, hex(0xa8afb8), hex(0x5c636e));
      outline(cr, 3);
      break;
    case 4:  // plastic: a toy brick
      rounded_rect(cr, c - 40, c - 12, 80, 38, 6);
      fill_v(cr, c - 12, c + 26, hex(0x66b8ff), hex(0x1f6fc4));
      outline(cr, 3);
      for (int i = 0; i < 3; ++i) {
        // The studs start at x = 30, 56 and 82 and are 16 wide, which leaves 6 px to each end of
        // the brick. Their lower edge overlaps the body by 1 px.
        rounded_rect(cr, c - 34 + i * 26, c - 24, 16, 13, 4);
        fill(cr, hex(0x66b8ff));
        outline(cr, 2.5);
      }
      break;
    case 5:
      ingot(hex(0xa7b4c6), hex(0x56627a));
      break;
    case 6:
      ingot(hex(0xe8a76a), hex(0x94531f));
      break;
    case 7:
      ingot(hex(0xf4f6f9), hex(0x9aa3b2));
      break;
    case 8:
      ingot(hex(0xffe27a), hex(0xd18a12));
      break;
    case 9:
      ingot(hex(0xeef5f7), hex(0x8fb3c0));
      break;
    case 10:
      gem(hex(0xd6fbff), hex(0x3cc3e6), 40);
      break;
    case 11:
      gem(hex(0xff9c7a), hex(0x8d1a1a), 40);
      break;
    case 12: {  // opal: an oval stone with a play of colours
      cairo_save(cr);
      cairo_translate(cr, c, c);
      cairo_scale(cr, 1, 0.75);
      circle(cr, 0, 0, 40);
      cairo_restore(cr);
      // The gradient is set up after the restore, so its coordinates are plain cell pixels. It
      // runs between opposite corners of the stone's 80 by 60 box.
      cairo_pattern_t* p = cairo_pattern_create_linear(c - 40, c - 30, c + 40, c + 30);
      cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.95, 1.0);
      cairo_pattern_add_color_stop_rgb(p, 0.35, 0.95, 0.75, 1.0);
      cairo_pattern_add_color_stop_rgb(p, 0.65, 0.75, 1.0, 0.8);
      cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.85, 0.7);
      cairo_set_source(cr, p);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(p);
      outline(cr, 3);
      break;
    }
    case 13: {  // uranium: a glowing rod in a hexagon
      // The glow fades to nothing at radius 56. cairo_paint covers the whole surface, but beyond
      // that radius the colour stays fully transparent, so the cell shows no edge.
      cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 4, c, c, 56);
      cairo_pattern_add_color_stop_rgba(g, 0, 0.6, 1.0, 0.3, 0.8);
      cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 1.0, 0.3, 0.0);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      cairo_new_sub_path(cr);
      for (int i = 0; i < 6; ++i) cairo_line_to(cr, c + 38 * std::cos(i * pi / 3), c + 38 * std::sin(i * pi / 3));
      cairo_close_path(cr);
      fill_v(cr, c - 38, c + 38, hex(0xc8ff7a), hex(0x3fa020));
      outline(cr, 3);
      for (int i = 0; i < 3; ++i) {
        // Starting at the centre turns each arc into a wedge. The three are 60 degrees wide and
        // centred on -90, 30 and 150 degrees, so one points straight up.
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, 24, i * 2 * pi / 3 - pi / 6 - pi / 2, i * 2 * pi / 3 + pi / 6 - pi / 2);
        cairo_close_path(cr);
      }
      fill(cr, ink);
      cairo_new_path(cr);
      circle(cr, c, c, 6);
      fill(cr, hex(0xc8ff7a));
      outline(cr, 2);
      break;
    }
    case 14: {  // dark matter: a black swirl with a violet halo
      cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 10, c, c, 60);
      cairo_pattern_add_color_stop_rgba(g, 0, 0.6, 0.3, 1.0, 0.9);
      cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.3, 1.0, 0.0);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      // The disc covers the glow out to radius 32, and the halo is what remains between it and
      // radius 60.
      circle(cr, c, c, 32);
      fill(cr, hex(0x0b0614));
      outline(cr, 3);
      for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The arcs have radii 10, 17 and 24, start 2.1 radians apart and each cover 3.2, a little
        // over half a turn, which gives the swirl.
        cairo_arc(cr, c, c, 10 + i * 7, i * 2.1, i * 2.1 + 3.2);
        set(cr, hex(0xb48cff), 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      break;
    }
    default:
      break;
  }
}

// Each frame number goes straight into its drawing function, so the counts 40, 10 and 15 must
// match the table and the cases above.
const assetgen::Registrar reg([] {
  add("challenge_icons", 96, 96, 48, 48, 40, [](cairo_t* cr, int f) { challenge_icon(cr, f); });
  add("medals", 96, 96, 48, 56, 10, [](cairo_t* cr, int f) { medal(cr, f); });
  add("rank_icons", 128, 128, 64, 64, 15, [](cairo_t* cr, int f) { rank_emblem(cr, f); });
  // The emblem sits on the shield with its centre 96 px below the shield's top.
  add("rank_shield", 192, 216, 96, 96, 1, [](cairo_t* cr, int) {
    shield_path(cr, 96, 8, 172, 200);
    fill_v(cr, 8, 208, hex(0x2f5fa8), hex(0x152c55));
    outline(cr, 4);
    // The gold line follows a shield inset by 12 px at the top, the bottom and each side: 172 to
    // 148 wide, 200 to 176 high.
    shield_path(cr, 96, 20, 148, 176);
    set(cr, gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The sheen is painted last, so its faint white lies over the gold line as well as the blue.
    cairo_move_to(cr, 30, 22);
    cairo_curve_to(cr, 70, 30, 120, 26, 160, 22);
    cairo_line_to(cr, 150, 70);
    cairo_curve_to(cr, 110, 60, 70, 66, 40, 80);
    cairo_close_path(cr);
    set(cr, white, 0.1);
    cairo_fill(cr);
  });
});

}  // namespace
