// Scenery props that roll past on the scenery freeways, and the oil and water puddles.
// Props spanning the road are as tall as the view with the origin where the director places
// them, so sprite rows equal view rows.
#include "fwy_common.h"
#include "registry.h"

#include <string>

namespace fwy {
namespace {

// Appends one entry to the shared sprite list: name, image size, origin inside the image, frame
// count and draw callback. Several callbacks use the frame number to index a fixed array or choose
// a case, so the count given here must not exceed what the callback handles.
void add(const char* name, int w, int h, double ox, double oy, int frames, std::function<void(cairo_t*, int)> draw) {
  assetgen::sprites().push_back({name, w, h, ox, oy, frames, std::move(draw)});
}

// Flat shadow cast on the road by something overhead.
void overhead_shadow(cairo_t* cr, double x, double y, double w, double h) {
  // Takes the shadow's own rectangle and adds no offset, so the caller shifts it from the object.
  // It has to be drawn before the object that casts it, or the tint would darken that object.
  rounded_rect(cr, x, y, w, h, 6);
  set(cr, hex(0x10131c), 0.22);
  cairo_fill(cr);
}

// ---- banners -------------------------------------------------------------------------------
// Both banner gantries carry the same board, 64 x 360 centred on the origin; the pictures fill it.
constexpr double board_w = 64, board_h = 360;

// Leaves a closed path for the caller to fill or stroke. Ten corners lie 36 degrees apart,
// starting at -pi/2, which points up because y grows downwards; even ones sit at r and odd ones at
// 0.45 r, giving five points.
void star_path(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  for (int k = 0; k < 10; ++k) {
    const double a = -pi / 2 + pi * k / 5, d = k % 2 ? r * 0.45 : r;
    cairo_line_to(cr, x + std::cos(a) * d, y + std::sin(a) * d);
  }
  cairo_close_path(cr);
}

// Two mirrored curves: up the left side from the bottom tip at y + r to the notch at y - 0.4 r,
// then down the right side back to the tip.
void heart_path(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + r);
  cairo_curve_to(cr, x - r * 1.4, y - r * 0.1, x - r * 0.6, y - r * 1.2, x, y - r * 0.4);
  cairo_curve_to(cr, x + r * 0.6, y - r * 1.2, x + r * 1.4, y - r * 0.1, x, y + r);
  cairo_close_path(cr);
}

// Six corners, with short horizontal steps at y + 0.1 r and y - 0.15 r that make the zigzag. Like
// the other path helpers, it clears any pending path first.
void bolt_path(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, x + r * 0.3, y - r);
  cairo_line_to(cr, x - r * 0.5, y + r * 0.1);
  cairo_line_to(cr, x, y + r * 0.1);
  cairo_line_to(cr, x - r * 0.3, y + r);
  cairo_line_to(cr, x + r * 0.5, y - r * 0.15);
  cairo_line_to(cr, x, y - r * 0.15);
  cairo_close_path(cr);
}

// The arc from 0 to pi passes through the bottom because y grows downwards. It joins the two side
// curves at x ± 0.75 r, so the drop reaches from y - r to y + 1.05 r.
void drop_path(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - r);
  cairo_curve_to(cr, x + r * 0.2, y - r * 0.5, x + r * 0.75, y, x + r * 0.75, y + r * 0.3);
  cairo_arc(cr, x, y + r * 0.3, r * 0.75, 0, pi);
  cairo_curve_to(cr, x - r * 0.75, y, x - r * 0.2, y - r * 0.5, x, y - r);
  cairo_close_path(cr);
}

// The pictures read along the board, the way a driver passing under it would see it turned.
void banner_picture(cairo_t* cr, int index) {
  // Background and foreground are paired by index, and the switch below picks the matching symbol.
  // The index must lie in 0 to 7; a new picture needs an entry in both tables, a case, and a
  // higher frame count where the sprite is registered.
  const Rgb bg[8] = {hex(0x2f6fd0), hex(0xe24a6b), hex(0x2a2e3a), hex(0x25a2c8),
                     hex(0xf2c230), hex(0xf6f4ef), hex(0x8b5cc8), hex(0x35b06a)};
  const Rgb fg[8] = {hex(0xffd34a), hex(0xffffff), hex(0xffd34a), hex(0xffffff),
                     hex(0x2a2e3a), hex(0x2a2e3a), hex(0xffffff), hex(0xffffff)};
  rounded_rect(cr, 2, 2, board_w - 4, board_h - 4, 6);
  set(cr, bg[index]);
  cairo_fill(cr);
  // Chevrons at both ends.
  for (double y : {24.0, board_h - 48}) {
    // Both chevrons of one end go into a single path and are stroked once. At y = 24 the arms
    // start at 24 and 36 and dip 10 px towards the middle of the board.
    for (int k = 0; k < 2; ++k) {
      cairo_move_to(cr, 14, y + k * 12);
      cairo_line_to(cr, board_w / 2, y + 10 + k * 12);
      cairo_line_to(cr, board_w - 14, y + k * 12);
    }
    stroke(cr, fg[index], 4, 0.8);
  }
  const double cx = board_w / 2;
  // The symbol is drawn twice, centred at 118.8 and 241.2 on the 360 px board, so everything in
  // this loop must leave the context ready for a second pass.
  for (double cy : {board_h * 0.33, board_h * 0.67}) {
    switch (index) {
      case 0: star_path(cr, cx, cy, 22); break;
      case 1: heart_path(cr, cx, cy, 20); break;
      case 2: bolt_path(cr, cx, cy, 24); break;
      case 3: drop_path(cr, cx, cy, 22); break;
      case 4:
        circle(cr, cx, cy, 22);
        circle(cr, cx, cy, 10);
        // Even-odd filling leaves the inner circle of radius 10 open and turns the disc into a
        // ring. The rule is part of the context's state, so it is set back after the fill.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        break;
      case 5:
        cairo_new_path(cr);
        // Of the 4 x 4 cells of 10 px, the eight with an even i + j are added. They span 20 px
        // either side of the centre, and the fill below outlines them one by one.
        for (int i = 0; i < 4; ++i)
          for (int j = 0; j < 4; ++j)
            if ((i + j) % 2 == 0) cairo_rectangle(cr, cx - 20 + i * 10, cy - 20 + j * 10, 10, 10);
        break;
      case 6:
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 8, cy - 22);
        cairo_line_to(cr, cx + 14, cy - 28);
        cairo_line_to(cr, cx + 14, cy + 10);
        circle(cr, cx + 6, cy + 12, 9);
        cairo_move_to(cr, cx - 8, cy - 22);
        cairo_line_to(cr, cx - 8, cy + 16);
        circle(cr, cx - 16, cy + 18, 9);
        break;
      default:
        circle(cr, cx, cy, 22);
        break;
    }
    // Picture 6 gets no dark outline. Its path is stroked 5 px wide in the foreground colour,
    // which gives the thin stems their body, and the preserved path is then filled to make the
    // round heads solid.
    if (index == 6) {
      set(cr, fg[index]);
      cairo_set_line_width(cr, 5);
      cairo_stroke_preserve(cr);
      cairo_fill(cr);
    } else {
      fill_ink(cr, fg[index], 2.5);
    }
    // Undoes the even-odd rule of picture 4; without this, later fills on the same context would
    // keep using it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Picture 7 has taken the default disc above, and the face goes on top. The mouth runs from
    // 0.2 to pi - 0.2, the lower half of the circle in these coordinates, so it curves upwards at
    // the ends.
    if (index == 7) {  // smile
      circle(cr, cx - 8, cy - 6, 3);
      circle(cr, cx + 8, cy - 6, 3);
      set(cr, ink);
      cairo_fill(cr);
      cairo_arc(cr, cx, cy + 2, 11, 0.2, pi - 0.2);
      stroke(cr, ink, 3);
    }
  }
  // The border comes last so that it lies over the background's edge. Its 3 px line is centred 2
  // px in and covers 0.5 to 3.5, which keeps it inside the image.
  rounded_rect(cr, 2, 2, board_w - 4, board_h - 4, 6);
  stroke(cr, ink, 3);
}

// The shadow falls down and to the right while the highlight sits up and to the left, the same
// light direction that canopy and rock use.
void post(cairo_t* cr, double x, double y, double r, Rgb c) {
  soft_shadow(cr, x + 6, y + 8, r * 1.3, r * 1.2, 0.35);
  circle(cr, x, y, r);
  fill_ink(cr, c, 2.5);
  circle(cr, x - r * 0.3, y - r * 0.3, r * 0.35);
  set(cr, hex(0xffffff), 0.5);
  cairo_fill(cr);
}

// Gantry across the road: posts on both verges, a truss beam, the board frame in the middle.
void gantry(cairo_t* cr, double cx, Rgb steel, Rgb post_colour, bool board) {
  // Shadows go down first so that the beam, posts and frame cover them. With cx = 56 this one
  // spans x 74 to 96, to the right of the beam, which ends at 65.
  overhead_shadow(cr, cx + 18, 80, 22, 560);
  // The frame's shadow is the frame's own size, moved 34 px right and 26 px down. With cx = 56 it
  // covers x 52 to 128 and ends exactly at the edge of the 128 px sprite, so a larger offset would
  // be cut off.
  if (board) overhead_shadow(cr, cx - board_w / 2 - 6 + 34, 360 - board_h / 2 + 20, board_w + 12, board_h + 12);
  cairo_rectangle(cr, cx - 9, 72, 18, 576);
  fill_ink(cr, steel, 2.5);
  // One zigzag path, stroked once. Its last step starts at 632 and ends at 656, past the beam's
  // end at 648; the post of radius 15 drawn there afterwards hides the overrun.
  for (double y = 80; y < 640; y += 24) {
    cairo_move_to(cr, cx - 8, y);
    cairo_line_to(cr, cx + 8, y + 12);
    cairo_line_to(cr, cx - 8, y + 24);
  }
  stroke(cr, mix(steel, hex(0x000000), 0.35), 1.5);
  post(cr, cx, 72, 15, post_colour);
  post(cr, cx, 648, 15, post_colour);
  if (board) {
    // The frame leaves 6 px around the 64 x 360 board on each side. With cx = 56 its centre is
    // (56, 360), the origin the banner sprites are registered with, so cx and that origin must
    // change together.
    rounded_rect(cr, cx - board_w / 2 - 6, 360 - board_h / 2 - 6, board_w + 12, board_h + 12, 8);
    fill_ink(cr, hex(0x4a505c), 3);
  }
}

void draw_city_banner(cairo_t* cr, int) { gantry(cr, 56, hex(0xa7afbb), hex(0x6c7380), true); }

// Frame 1 is the gantry with the empty board frame; the other frame has no frame but carries the
// lights.
void draw_race_banner(cairo_t* cr, int frame) {
  if (frame == 1) {
    gantry(cr, 56, hex(0xe6e8ec), hex(0xe0413a), true);
    return;
  }
  // The gantry ahead of the board: a walkway with the start lights.
  gantry(cr, 56, hex(0xe6e8ec), hex(0xe0413a), false);
  // Five housings, centred at y 240, 300, 360, 420 and 480, so the middle one falls on the
  // sprite's origin row. They are 44 px high, which leaves 16 px of beam between neighbours.
  for (int i = 0; i < 5; ++i) {
    const double y = 240 + i * 60;
    rounded_rect(cr, 56 - 14, y - 22, 28, 44, 5);
    fill_ink(cr, hex(0x2a2e3a), 2.5);
    for (double dy : {-10.0, 10.0}) {
      circle(cr, 56, y + dy, 7);
      fill_ink(cr, hex(0xff4a3a), 1.5);
    }
  }
}

void draw_banner_pictures(cairo_t* cr, int frame) { banner_picture(cr, frame); }

// ---- city and park ------------------------------------------------------------------------
void draw_powerline(cairo_t* cr, int) {
  // The two poles stand at y 40 and 720, each 340 px from the registered origin row of 380, and cx
  // is the registered origin column.
  const double cx = 60, top = 40, bottom = 720;
  const double arms[3] = {-34, 0, 34};
  // Wires and their shadows on the road.
  for (double a : arms) {
    // The shadow is the wire's curve moved 40 px to the right, with its ends pulled 20 px inwards.
    // Being nearly transparent, it goes down before the wires.
    cairo_move_to(cr, cx + a + 40, top + 20);
    cairo_curve_to(cr, cx + a + 52, 300, cx + a + 52, 460, cx + a + 40, bottom - 20);
    stroke(cr, hex(0x10131c), 2, 0.2);
  }
  for (double a : arms) {
    // Both control points lie 10 px to the right, so the wire bows out by three quarters of that,
    // 7.5 px, halfway along.
    cairo_move_to(cr, cx + a, top);
    cairo_curve_to(cr, cx + a + 10, 300, cx + a + 10, 460, cx + a, bottom);
    stroke(cr, hex(0x262a34), 2.2);
  }
  // Poles follow the wires so that the crossarms and insulators cover the wire ends, which stop
  // exactly at the pole rows.
  for (double y : {top, bottom}) {
    soft_shadow(cr, cx + 10, y + 10, 46, 14, 0.3);
    rounded_rect(cr, cx - 44, y - 6, 88, 12, 3);
    fill_ink(cr, hex(0x9b6a43), 2.5);
    for (double a : arms) {
      circle(cr, cx + a, y, 4);
      fill_ink(cr, hex(0x8fd0f0), 1.5);
    }
    post(cr, cx, y, 11, hex(0x7d5233));
  }
}

// Frame 0 is a round cover and any other frame a slotted grate, both centred at 36 in the 72 px
// sprite.
void draw_manhole(cairo_t* cr, int frame) {
  const double c = 36;
  if (frame == 0) {
    circle(cr, c, c, 28);
    fill_ink(cr, hex(0x6d727c), 3);
    circle(cr, c, c, 22);
    stroke(cr, hex(0x4d525b), 2);
    for (int k = -2; k <= 2; ++k) {
      cairo_move_to(cr, c - 18, c + k * 7);
      cairo_line_to(cr, c + 18, c + k * 7);
    }
    stroke(cr, hex(0x52575f), 2);
    circle(cr, c - 8, c - 8, 5);
    set(cr, hex(0x8e939c), 0.7);
    cairo_fill(cr);
  } else {
    rounded_rect(cr, c - 26, c - 20, 52, 40, 4);
    fill_ink(cr, hex(0x5d626b), 3);
    // Gives five slots, at x 18, 27, 36, 45 and 54. The last one depends on the <= comparison,
    // which is exact here because the values are whole numbers.
    for (double x = c - 18; x <= c + 18; x += 9) {
      rounded_rect(cr, x - 2.5, c - 14, 5, 28, 2);
      set(cr, hex(0x1b1e25));
      cairo_fill(cr);
    }
  }
}

// Crossroad: a side street crossing the road between x 80 and 400 of the sprite.
constexpr int cross_w = 480, cross_h = 736;

// A bar that would not end before y1 is left out rather than cut short. For the call with 120 and
// 596 the bars start at 126 and repeat every 34 px; the fourteenth covers 568 to 588.
void crossing_bars(cairo_t* cr, double x, double y0, double y1) {
  for (double y = y0 + 6; y + 20 < y1; y += 34) rect(cr, hex(0xf4f4ee), x, y, 40, 20, 0.95);
}

// Paints from the bottom up: both arms of the side street, the junction box over the main road,
// then the white markings. The box covers rows 119 to 597, which leaves free the 3 px at each band
// edge where road_surface puts its outline. Moving the box after the markings would erase the stop
// lines' neighbours inside it and any marking later placed there.
void draw_crossroad_bg(cairo_t* cr) {
  for (int side = 0; side < 2; ++side) {
    const double y0 = side == 0 ? 0 : band_bottom, y1 = side == 0 ? band_top : cross_h;
    rect(cr, hex(0x52565f), 80, y0, 320, y1 - y0);
    speckle(cr, 4000 + side, y0, y1, 200, hex(0x3a3d45), 0.35, 1, 2.5, cross_w);
    // Kerbs with rounded corners into the main road.
    const double e = side == 0 ? band_top : band_bottom, d = side == 0 ? -1 : 1;
    // The kerb lines stop 24 px short of the road band: they run from 0 to 92 on the upper arm and
    // from 736 to 624 on the lower one.
    for (double x : {80.0, 400.0}) {
      cairo_move_to(cr, x, side == 0 ? 0 : cross_h);
      cairo_line_to(cr, x, e + d * 24);
      stroke(cr, ink, 3);
    }
    rect(cr, hex(0xf4f4ee), 240 - 3, y0 + 6, 6, y1 - y0 - 12);  // centre line of the side street
    // Eight bars from x 96 to 370 form the pedestrian crossing of the side street. Its middle lies
    // 40 px outside the band, so the rows are 66 to 86 above and 630 to 650 below.
    for (double x = 96; x < 384; x += 36) rect(cr, hex(0xf4f4ee), x, e + d * 40 - 10, 22, 20, 0.95);
  }
  // The junction box carries no lane lines: repaint it with the city road's asphalt.
  vgrad(cr, 80, band_top + 3, 320, band_bottom - band_top - 6, hex(0x52565f), hex(0x4c5059));
  speckle(cr, 4002, band_top + 4, band_bottom - 4, 260, hex(0x3a3d45), 0.35, 1, 2.5, cross_w);
  // Zebra crossings on the main road at both sides of the junction, and the stop lines.
  crossing_bars(cr, 30, band_top + 4, band_bottom - 4);
  // Mirror image of the crossing at x 30 to 70 about the sprite's centre column, 240.
  crossing_bars(cr, 410, band_top + 4, band_bottom - 4);
  // The stop lines fill x 73 to 79 and 401 to 407, between the zebra bars and the junction box
  // that starts at 80 and ends at 400.
  for (double x : {76.0, 404.0}) rect(cr, hex(0xf4f4ee), x - 3, band_top + 4, 6, band_bottom - band_top - 8, 0.9);
}

// The post stands at (x, y) and the head hangs 56 px along the arm; arm_dir is 1 for downwards and
// -1 for upwards. A positive lit shows green, anything else red.
void traffic_light(cairo_t* cr, double x, double y, double arm_dir, double lit) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + arm_dir * 56);
  stroke(cr, ink, 7);
  // The arm's path is built again because stroking used it up. A 4 px line over the 7 px dark one
  // leaves a 1.5 px outline on each side.
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + arm_dir * 56);
  stroke(cr, hex(0x8e96a3), 4);
  overhead_shadow(cr, x + 16, y + arm_dir * 56 - 14 + 10, 24, 28);
  rounded_rect(cr, x - 11, y + arm_dir * 56 - 16, 22, 32, 5);
  fill_ink(cr, hex(0x2a2e3a), 2.5);
  // The green lamp sits 7 px above the middle of the head and the red one 7 px below, whichever
  // way the arm points.
  circle(cr, x, y + arm_dir * 56 + (lit > 0 ? -7 : 7), 5);
  set(cr, lit > 0 ? hex(0x59e36b) : hex(0xff4a3a));
  cairo_fill(cr);
  post(cr, x, y, 9, hex(0x6c7380));
}

// Arms point inwards from posts at rows 100 and 620, which puts the heads at 156 and 564, over the
// road. Diagonally opposite lights show the same colour.
void draw_crossroad_fg_part(cairo_t* cr) {
  traffic_light(cr, 60, 100, 1, 1);
  traffic_light(cr, 420, 100, 1, -1);
  traffic_light(cr, 60, 620, -1, -1);
  traffic_light(cr, 420, 620, -1, 1);
  for (double x : {30.0, 450.0}) {
    // Adding x to the base gives the four trees the seeds 4130, 4230, 4550 and 4650, so their
    // lobes differ. A lobe reaches at most 1.15 r, 27.6 px, which still fits beside x = 30.
    canopy(cr, x, 40, 24, hex(0x4da244), 4100 + static_cast<uint32_t>(x));
    canopy(cr, x, 690, 24, hex(0x4da244), 4200 + static_cast<uint32_t>(x));
  }
}

// Frame 0 paints the same ground as the separate background sprite; frame 1 holds just the lights
// and trees, on a clear background.
void draw_crossroad_fg(cairo_t* cr, int frame) {
  if (frame == 0) draw_crossroad_bg(cr);
  else draw_crossroad_fg_part(cr);
}

void draw_bus_stop(cairo_t* cr, int) {
  // Shelter on the pavement: glass roof over a bench, the stop sign and a bin.
  soft_shadow(cr, 210, 58, 150, 36, 0.3);
  rounded_rect(cr, 70, 18, 240, 52, 8);
  fill_ink(cr, hex(0x8fd0f0), 3, 0.85);
  // Ribs fall at x 130, 190 and 250; 310 is left out because the roof's own outline is there.
  for (double x = 130; x < 310; x += 60) {
    cairo_move_to(cr, x, 18);
    cairo_line_to(cr, x, 70);
  }
  stroke(cr, hex(0x3c6f8f), 2);
  rect(cr, hex(0xffffff), 80, 24, 60, 6, 0.6);
  rounded_rect(cr, 70, 64, 240, 14, 4);
  fill_ink(cr, hex(0xb9bfc8), 2.5);
  // People waiting.
  const Rgb coats[3] = {hex(0xe8473d), hex(0x3a7fd8), hex(0xf2c230)};
  // Each figure is a coat circle with a smaller head 2 px higher. They are drawn after the bench
  // and so overlap it.
  for (int i = 0; i < 3; ++i) {
    const double x = 120 + i * 56;
    circle(cr, x, 84, 11);
    fill_ink(cr, coats[i], 2.5);
    circle(cr, x, 82, 6);
    fill_ink(cr, i == 1 ? hex(0x6b4a2f) : hex(0x2a2e3a), 2);
  }
  // Sign.
  post(cr, 340, 60, 5, hex(0x8e96a3));
  circle(cr, 340, 40, 16);
  fill_ink(cr, hex(0x2f6fd0), 3);
  rounded_rect(cr, 332, 33, 16, 14, 3);
  fill_ink(cr, hex(0xffffff), 1.5);
  // Bin.
  circle(cr, 40, 60, 13);
  fill_ink(cr, hex(0x35b06a), 2.5);
  circle(cr, 40, 60, 7);
  set(cr, hex(0x1e5c39));
  cairo_fill(cr);
}

// ---- racetrack ----------------------------------------------------------------------------
void draw_skid_marks(cairo_t* cr, int frame) {
  // A seed per frame gives each variant its own wobble, repeatable from run to run.
  Lcg rng(5000 + frame);
  // Frames 0 to 4 grow from 200 to 280 px in length while bend goes from -24 to 24. The track
  // starts bend below its middle row and ends bend above it, so frame 2 is level apart from the
  // random wobble.
  const double len = 200 + frame * 20, bend = (frame - 2) * 12;
  for (double dy : {-18.0, 18.0}) {
    cairo_move_to(cr, 160 - len / 2, 48 + dy + bend);
    cairo_curve_to(cr, 160 - len / 6, 48 + dy - bend * 0.5 + rng.range(-6, 6), 160 + len / 6, 48 + dy + rng.range(-6, 6),
                   160 + len / 2, 48 + dy - bend);
    set(cr, hex(0x15171c), 0.5);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept for a second, wider and fainter stroke. Where both overlap the opacity is 1
    // - 0.5 x 0.75 = 0.625; the 2.5 px rim on each side stays at 0.25.
    cairo_stroke_preserve(cr);
    set(cr, hex(0x15171c), 0.25);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
  }
}

// ---- deep space ---------------------------------------------------------------------------
void draw_space_stuff(cairo_t* cr, int frame) {
  const double c = 128;
  // All shapes below are laid out around (0, 0). Nothing here restores the matrix, so whatever is
  // drawn next on the same context would be shifted too.
  cairo_translate(cr, c, c);
  switch (frame) {
    case 0: {  // asteroid
      // One generator supplies the outline first and the craters after it, so changing the number
      // of corners also moves and resizes the craters.
      Lcg rng(6000);
      cairo_new_path(cr);
      for (int i = 0; i < 14; ++i) {
        const double a = 2 * pi * i / 14, d = rng.range(70, 100);
        cairo_line_to(cr, std::cos(a) * d, std::sin(a) * d);
      }
      cairo_close_path(cr);
      fill_ink(cr, hex(0x8a7f88), 3);
      for (int i = 0; i < 5; ++i) {
        circle(cr, rng.range(-50, 50), rng.range(-50, 50), rng.range(8, 18));
        fill_ink(cr, hex(0x6e6470), 2);
      }
      break;
    }
    case 1: {  // satellite
      for (double s : {-1.0, 1.0}) {
        // A rectangle starts at its left edge, so the left panel needs the extra 80: it covers
        // -110 to -30 and the right one 30 to 110. The body drawn afterwards spans -30 to 30 and
        // meets both.
        cairo_rectangle(cr, s * 30 - (s > 0 ? 0 : 80), -28, 80, 56);
        fill_ink(cr, hex(0x2f5fbf), 3);
        for (int k = 1; k < 4; ++k) {
          cairo_move_to(cr, s * 30 + s * k * 20, -28);
          cairo_line_to(cr, s * 30 + s * k * 20, 28);
        }
        cairo_move_to(cr, s * 30, 0);
        cairo_line_to(cr, s * 110, 0);
        stroke(cr, hex(0x8fb6ff), 1.5);
      }
      rounded_rect(cr, -30, -36, 60, 72, 8);
      fill_ink(cr, hex(0xe8c25a), 3);
      circle(cr, 0, 0, 16);
      fill_ink(cr, hex(0xe6e8ec), 2.5);
      break;
    }
    case 2: {  // torn solar panel
      cairo_new_path(cr);
      cairo_move_to(cr, -90, -60);
      cairo_line_to(cr, 80, -70);
      cairo_line_to(cr, 60, 10);
      cairo_line_to(cr, 90, 30);
      cairo_line_to(cr, 40, 70);
      cairo_line_to(cr, -80, 60);
      cairo_close_path(cr);
      fill_ink(cr, hex(0x3558b0), 3);
      for (double x = -60; x < 80; x += 30) {
        cairo_move_to(cr, x, -66);
        cairo_line_to(cr, x - 4, 66);
      }
      stroke(cr, hex(0x9ab8ff), 1.5, 0.7);
      break;
    }
    case 3: {  // spent rocket stage
      rounded_rect(cr, -90, -34, 150, 68, 14);
      fill_ink(cr, hex(0xeef0f4), 3);
      rect(cr, hex(0xe0413a), -40, -34, 18, 68);
      // rect fills and uses up its path, so the band is laid out a second time for its outline.
      cairo_rectangle(cr, -40, -34, 18, 68);
      stroke(cr, ink, 2);
      cairo_move_to(cr, 60, -26);
      cairo_line_to(cr, 96, -40);
      cairo_line_to(cr, 96, 40);
      cairo_line_to(cr, 60, 26);
      cairo_close_path(cr);
      fill_ink(cr, hex(0x6c7380), 3);
      break;
    }
    default: {  // supply crate with struts
      // The struts run corner to corner and are drawn first, so the crate hides their crossing.
      cairo_move_to(cr, -80, -80);
      cairo_line_to(cr, 80, 80);
      cairo_move_to(cr, 80, -80);
      cairo_line_to(cr, -80, 80);
      stroke(cr, hex(0x9aa3b0), 6);
      rounded_rect(cr, -46, -46, 92, 92, 8);
      fill_ink(cr, hex(0xf2a33a), 3);
      cairo_rectangle(cr, -30, -30, 60, 60);
      stroke(cr, hex(0xb86e14), 3);
      cairo_move_to(cr, -30, -30);
      cairo_line_to(cr, 30, 30);
      stroke(cr, hex(0xb86e14), 3);
      break;
    }
  }
}

// ---- racing game (toy set) -----------------------------------------------------------------
void draw_toy_tracks(cairo_t* cr, int frame) {
  // A plastic track crossing the road from edge to edge.
  const Rgb c = frame == 0 ? hex(0xff8a2a) : hex(0x3a8fe8);
  const double x0 = 40, x1 = 200;
  soft_shadow(cr, 130, 360, 90, 380, 0.25);
  // The track overshoots the 720 px image by 10 px at both ends, which keeps the outline of its
  // short sides out of the picture and makes it look continuous.
  cairo_rectangle(cr, x0, -10, x1 - x0, 740);
  fill_ink(cr, c, 3);
  for (double x : {x0 + 14, x1 - 14}) {
    cairo_move_to(cr, x, -10);
    cairo_line_to(cr, x, 730);
    stroke(cr, mix(c, hex(0xffffff), 0.45), 4);
  }
  for (double y = 60; y < 720; y += 180) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    stroke(cr, mix(c, hex(0x000000), 0.3), 2.5);
  }
  for (double y = 20; y < 720; y += 60) {
    rect(cr, hex(0xffffff), (x0 + x1) / 2 - 4, y, 8, 28, 0.8);
  }
}

void draw_toy_finishline(cairo_t* cr, int) {
  // Checkered strip across the band, pillars on both verges, a striped arch between them.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 30; ++j) {
      // Thirty rows of 16.13 px make 483.9, which fills the 484 px band to within a tenth of a
      // pixel; four columns of 12 px match the 48 px outline drawn next.
      const double x = 28 + i * 12, y = band_top + j * 16.13;
      rect(cr, (i + j) % 2 ? hex(0xffffff) : hex(0x22252d), x, y, 12, 16.13);
    }
  cairo_rectangle(cr, 28, band_top, 48, band_bottom - band_top);
  stroke(cr, ink, 2.5);
  overhead_shadow(cr, 100 + 30, 70, 20, 580);
  cairo_move_to(cr, 100, 64);
  cairo_line_to(cr, 100, 656);
  // This dark line, 16 px wide, becomes a 2.5 px rim once the 11 px stripes are laid over it.
  stroke(cr, ink, 16);
  cairo_move_to(cr, 100, 64);
  cairo_line_to(cr, 100, 656);
  set(cr, hex(0xe8473d));
  cairo_set_line_width(cr, 11);
  const double dash[2] = {24, 24};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke_preserve(cr);
  // Shifting the pattern by one dash length puts the white dashes into the gaps left by the red
  // ones. The round caps set by stroke still apply, so the white ends bulge slightly over the red.
  cairo_set_dash(cr, dash, 2, 24);
  set(cr, hex(0xffffff));
  cairo_stroke(cr);
  // The dash pattern stays in the context until cleared; without this the pillar outlines below
  // would be dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
  for (double y : {64.0, 656.0}) {
    soft_shadow(cr, 108, y + 10, 36, 32, 0.35);
    rounded_rect(cr, 72, y - 28, 56, 56, 8);
    fill_ink(cr, hex(0xf2c230), 3);
    rounded_rect(cr, 84, y - 16, 32, 32, 6);
    fill_ink(cr, hex(0xe8473d), 2.5);
  }
}

void draw_toy_sides(cairo_t* cr, int) {
  // Toys left beside the track: a block tower, a cone, a tree, seen from above.
  const Rgb colours[4] = {hex(0xe8473d), hex(0xf2c230), hex(0x3a7fd8), hex(0x4cc25a)};
  Lcg rng(7000);
  for (int i = 0; i < 5; ++i) {
    const double x = 50 + i * 38 + rng.range(-6, 6), y = 60 + (i % 2) * 40 + rng.range(-6, 6);
    // Saving and restoring per block keeps the turn and shift from adding up. Inside, the block,
    // its shadow and its four studs share the same rotated coordinates.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.range(-0.4, 0.4));
    soft_shadow(cr, 5, 6, 26, 26, 0.3);
    rounded_rect(cr, -20, -20, 40, 40, 4);
    fill_ink(cr, colours[i % 4], 2.5);
    for (double dx : {-10.0, 10.0})
      for (double dy : {-10.0, 10.0}) {
        circle(cr, dx, dy, 5);
        fill_ink(cr, mix(colours[i % 4], hex(0xffffff), 0.3), 1.5);
      }
    cairo_restore(cr);
  }
  // Cone.
  soft_shadow(cr, 70, 176, 30, 28, 0.3);
  rounded_rect(cr, 40, 146, 56, 56, 6);
  fill_ink(cr, hex(0xffffff), 2.5);
  circle(cr, 68, 174, 20);
  fill_ink(cr, hex(0xff7a2a), 2.5);
  circle(cr, 68, 174, 10);
  fill_ink(cr, hex(0xffffff), 2);
  circle(cr, 68, 174, 4);
  fill_ink(cr, hex(0xff7a2a), 1.5);
  // Plastic tree on a round base.
  circle(cr, 180, 180, 34);
  fill_ink(cr, hex(0x8b5a34), 2.5);
  canopy(cr, 180, 176, 40, hex(0x4cc25a), 7001, false);
}

// ---- railroads ----------------------------------------------------------------------------
// The train runs along y 0 or 720 with its centreline on the edge, so the sprites are centred
// vertically. The locomotive's origin is its rear coupler; a wagon's origin is its front coupler,
// so wagons drawn 6 or 7 px ahead of it overlap the couplers.
constexpr int train_h = 130, loco_w = 400, wagon_w = 512;

// Draws a bar on the centre row, 65, with a dark line under a thinner grey one. Callers place it
// before the body and let its inner end run under the body, which hides the joint.
void coupler(cairo_t* cr, double x0, double x1) {
  cairo_move_to(cr, x0, train_h / 2.0);
  cairo_line_to(cr, x1, train_h / 2.0);
  stroke(cr, ink, 8);
  cairo_move_to(cr, x0, train_h / 2.0);
  cairo_line_to(cr, x1, train_h / 2.0);
  stroke(cr, hex(0x6c7380), 4);
}

void draw_locomotive(cairo_t* cr, int type) {
  // Rows 15 to 115 are centred on 65, the coupler row. The nose is at the right, and the rear
  // coupler starts at x = 0, where the origin is registered.
  const double top = 15, h = 100, x0 = 10, x1 = loco_w - 6;
  coupler(cr, 0, x0 + 10);
  const Rgb body = type == 0 ? hex(0xe24a3b) : hex(0x2f6fd0);
  cairo_move_to(cr, x0, top);
  cairo_line_to(cr, x1 - 60, top);
  cairo_curve_to(cr, x1 - 10, top, x1, top + 30, x1, top + h / 2);
  cairo_curve_to(cr, x1, top + h - 30, x1 - 10, top + h, x1 - 60, top + h);
  cairo_line_to(cr, x0, top + h);
  cairo_close_path(cr);
  fill_ink(cr, body, 3);
  rect(cr, mix(body, hex(0xffffff), 0.25), x0 + 4, top + 6, x1 - x0 - 70, 10);
  // Cab windows at the front.
  cairo_move_to(cr, x1 - 58, top + 14);
  cairo_curve_to(cr, x1 - 24, top + 18, x1 - 14, top + 34, x1 - 12, top + h / 2);
  cairo_curve_to(cr, x1 - 14, top + h - 34, x1 - 24, top + h - 18, x1 - 58, top + h - 14);
  cairo_close_path(cr);
  fill_ink(cr, hex(0x8fd0f0), 2.5);
  if (type == 0) {
    // Electric: roof boxes and a pantograph.
    for (double x = 40; x < 260; x += 70) {
      // Four boxes start at x 40, 110, 180 and 250; the last ends at 300, clear of the cab
      // windows, which begin at 336.
      rounded_rect(cr, x, top + 28, 50, 44, 6);
      fill_ink(cr, hex(0xc9ced6), 2.5);
    }
    cairo_move_to(cr, 150, top + 20);
    cairo_line_to(cr, 190, top + h / 2);
    cairo_line_to(cr, 150, top + h - 20);
    stroke(cr, ink, 3);
  } else {
    // Diesel: radiator grilles and exhaust.
    for (double x = 40; x < 290; x += 60) {
      rounded_rect(cr, x, top + 26, 44, 48, 4);
      fill_ink(cr, hex(0x6c7380), 2.5);
      for (double gy = top + 32; gy < top + 72; gy += 8) hline(cr, ink, x + 6, x + 38, gy, 1.5);
    }
    // The exhaust lies over the last grille, which covers x 280 to 324, and so has to come after
    // the loop.
    circle(cr, 310, top + h / 2, 10);
    fill_ink(cr, hex(0x2a2e3a), 2.5);
  }
}

void draw_wagon(cairo_t* cr, int type) {
  // The wagon is 96 px wide against the locomotive's 100, with both centred on row 65.
  const double top = 17, h = 96;
  if (type == 0) {
    const double x0 = 14, x1 = wagon_w - 14;
    coupler(cr, 0, x0 + 10);
    coupler(cr, x1 - 10, wagon_w);
    rounded_rect(cr, x0, top, x1 - x0, h, 16);
    fill_ink(cr, hex(0xeef0f4), 3);
    rect(cr, hex(0xe24a3b), x0 + 2, top + h / 2 - 6, x1 - x0 - 4, 12);
    for (double x = x0 + 40; x < x1 - 60; x += 110) {
      rounded_rect(cr, x, top + 14, 60, 22, 5);
      fill_ink(cr, hex(0xc9ced6), 2);
      rounded_rect(cr, x + 30, top + h - 36, 60, 22, 5);
      fill_ink(cr, hex(0xc9ced6), 2);
    }
  } else {
    // This wagon is 468 px long over its couplers, shorter than the 512 px image. The slack of 44
    // px is left clear at the rear, so the front coupler still ends at the right edge, where the
    // origin is for both types.
    const double x0 = wagon_w - 468 + 10, x1 = wagon_w - 12;
    coupler(cr, x0 - 10, x0 + 10);
    coupler(cr, x1 - 10, wagon_w);
    rounded_rect(cr, x0, top + 4, x1 - x0, h - 8, 6);
    fill_ink(cr, hex(0x5d626b), 3);
    const Rgb boxes[3] = {hex(0x35b06a), hex(0xf2a33a), hex(0x2f6fd0)};
    // Two boxes share the bed with three gaps of 8 px. With x0 = 54 and x1 = 500 each is 211 long,
    // so they cover 62 to 273 and 281 to 492.
    const double bw = (x1 - x0 - 24) / 2;
    for (int i = 0; i < 2; ++i) {
      const double bx = x0 + 8 + i * (bw + 8);
      cairo_rectangle(cr, bx, top + 10, bw, h - 20);
      fill_ink(cr, boxes[i], 2.5);
      for (double x = bx + 12; x < bx + bw - 4; x += 14) {
        cairo_move_to(cr, x, top + 12);
        cairo_line_to(cr, x, top + h - 12);
      }
      stroke(cr, mix(boxes[i], hex(0x000000), 0.25), 1.5);
    }
  }
}

// ---- airport and sky -----------------------------------------------------------------------
void airliner(cairo_t* cr, double len, Rgb body, Rgb tail, Rgb engine) {
  // Nose to the right, centred on the origin.
  const double l = len / 2, r = len * 0.065;
  // Parts are stacked from the bottom up: wings, engines, tailplane, fuselage. Both wings are one
  // outline running underneath the fuselage, which hides their roots. For len = 380 the tips reach
  // 171 px to either side.
  cairo_new_path(cr);  // wings
  cairo_move_to(cr, l * 0.15, -r);
  cairo_line_to(cr, -l * 0.3, -l * 0.9);
  cairo_line_to(cr, -l * 0.45, -l * 0.9);
  cairo_line_to(cr, -l * 0.3, -r);
  cairo_line_to(cr, -l * 0.3, r);
  cairo_line_to(cr, -l * 0.45, l * 0.9);
  cairo_line_to(cr, -l * 0.3, l * 0.9);
  cairo_line_to(cr, l * 0.15, r);
  cairo_close_path(cr);
  fill_ink(cr, mix(body, hex(0x9aa3b0), 0.4), 3);
  for (double s : {-1.0, 1.0}) {  // engines
    // Subtracting half the height centres the engine 0.38 l from the fuselage line, 72.2 px for
    // len = 380.
    rounded_rect(cr, -l * 0.1, s * l * 0.38 - r * 0.55, l * 0.28, r * 1.1, r * 0.5);
    fill_ink(cr, engine, 2.5);
  }
  cairo_new_path(cr);  // tailplane
  cairo_move_to(cr, -l * 0.78, 0);
  cairo_line_to(cr, -l * 0.95, -l * 0.32);
  cairo_line_to(cr, -l * 1.0, -l * 0.32);
  cairo_line_to(cr, -l * 0.95, 0);
  cairo_line_to(cr, -l * 1.0, l * 0.32);
  cairo_line_to(cr, -l * 0.95, l * 0.32);
  cairo_close_path(cr);
  fill_ink(cr, tail, 3);
  // The body widens from half of r on each side at the tail to the full r at 0.8 l, then rounds
  // off to the nose at l.
  cairo_new_path(cr);  // fuselage
  cairo_move_to(cr, -l, -r * 0.5);
  cairo_line_to(cr, l * 0.8, -r);
  cairo_curve_to(cr, l * 0.97, -r, l, -r * 0.4, l, 0);
  cairo_curve_to(cr, l, r * 0.4, l * 0.97, r, l * 0.8, r);
  cairo_line_to(cr, -l, r * 0.5);
  cairo_close_path(cr);
  fill_ink(cr, body, 3);
  rect(cr, tail, -l * 0.9, -r * 0.2, l * 1.6, r * 0.4, 0.8);
  cairo_move_to(cr, l * 0.84, -r * 0.55);
  cairo_curve_to(cr, l * 0.92, -r * 0.5, l * 0.95, -r * 0.2, l * 0.95, 0);
  cairo_curve_to(cr, l * 0.95, r * 0.2, l * 0.92, r * 0.5, l * 0.84, r * 0.55);
  cairo_close_path(cr);
  fill_ink(cr, hex(0x2a2e3a), 1.5);
}

void draw_airport_plane(cairo_t* cr, int frame) {
  const Rgb body[3] = {hex(0xf6f7f9), hex(0xf6f7f9), hex(0xf2c230)};
  const Rgb tail[3] = {hex(0x2f6fd0), hex(0xe24a3b), hex(0x4a505c)};
  cairo_translate(cr, 210, 200);
  // Shadow on the ground below and behind.
  cairo_save(cr);
  cairo_translate(cr, -14, 24);
  // The silhouette is drawn opaque into a group and painted once at 0.18. Drawing the parts
  // directly at that opacity would show their overlaps as darker patches, about 0.33 where two
  // meet. Shifted by 24 px, the lower wing tip reaches 195 of the 200 px available.
  cairo_push_group(cr);
  airliner(cr, 380, hex(0x000000), hex(0x000000), hex(0x000000));
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.18);
  cairo_restore(cr);
  airliner(cr, 380, body[frame], tail[frame], hex(0x8e96a3));
}

void draw_sky_plane(cairo_t* cr, int frame) {
  cairo_translate(cr, 128, 128);
  if (frame == 1) {
    airliner(cr, 220, hex(0x3a8fe8), hex(0xf6f7f9), hex(0x6c7380));
    return;
  }
  // Propeller plane (0) or biplane (1): straight wings, a round cowling and a spinning disc.
  const Rgb body = frame == 0 ? hex(0xe24a3b) : hex(0xf2c230);
  // Frame 0 gets one wing; frame 2 gets two, as frame 1 has already returned.
  const int wings = frame == 0 ? 1 : 2;
  for (int w = 0; w < wings; ++w) {
    // The second wing is shifted 26 px towards the nose. Wings are 34 px deep, so it covers 8 px
    // of the first, whose lighter colour keeps the two apart.
    rounded_rect(cr, -14 + w * 26, -100, 34, 200, 12);
    fill_ink(cr, w == 0 ? mix(body, hex(0xffffff), 0.2) : body, 3);
  }
  rounded_rect(cr, -96, -34, 26, 68, 8);
  fill_ink(cr, body, 3);
  cairo_move_to(cr, -100, -6);
  cairo_line_to(cr, 60, -16);
  cairo_curve_to(cr, 90, -16, 92, 16, 60, 16);
  cairo_line_to(cr, -100, 6);
  cairo_close_path(cr);
  fill_ink(cr, body, 3);
  circle(cr, 14, 0, 10);
  fill_ink(cr, hex(0x8fd0f0), 2.5);
  // The squeeze applies just while the path is built and turns the circle into an ellipse 22 px
  // wide and 88 px high. Cairo keeps the path after the restore, so it can be filled with the
  // normal matrix back in place.
  cairo_save(cr);
  cairo_translate(cr, 92, 0);
  cairo_scale(cr, 0.25, 1);
  circle(cr, 0, 0, 44);
  cairo_restore(cr);
  set(cr, hex(0xd9dde3), 0.55);
  cairo_fill(cr);
  circle(cr, 88, 0, 6);
  fill_ink(cr, hex(0x6c7380), 2);
}

// ---- on paper ------------------------------------------------------------------------------
void draw_paper_big(cairo_t* cr, int) {
  cairo_translate(cr, 180, 220);
  // A negative angle turns the sheet anticlockwise on screen, by about 7 degrees. Its corners then
  // reach about 161 px sideways and 196 px up or down, within the 180 and 220 available; a larger
  // sheet or angle has to be checked against this.
  cairo_rotate(cr, -0.12);
  soft_shadow(cr, 14, 18, 170, 210, 0.3);
  const double w = 280, h = 360;
  // The outline cuts 40 px off the top right corner, where the folded flap is drawn later.
  cairo_move_to(cr, -w / 2, -h / 2);
  cairo_line_to(cr, w / 2 - 40, -h / 2);
  cairo_line_to(cr, w / 2, -h / 2 + 40);
  cairo_line_to(cr, w / 2, h / 2);
  cairo_line_to(cr, -w / 2, h / 2);
  cairo_close_path(cr);
  fill_ink(cr, hex(0xfdfcf7), 2.5);
  for (double y = -h / 2 + 40; y < h / 2 - 10; y += 24) hline(cr, hex(0x9cc3e6), -w / 2 + 6, w / 2 - 6, y, 1.5);
  cairo_move_to(cr, -w / 2 + 40, -h / 2 + 4);
  cairo_line_to(cr, -w / 2 + 40, h / 2 - 4);
  stroke(cr, hex(0xe88a8a), 1.5);
  // The flap is the cut corner folded inwards, so it lies on the page. It follows the ruled lines
  // in order to cover them.
  cairo_move_to(cr, w / 2 - 40, -h / 2);
  cairo_line_to(cr, w / 2 - 40, -h / 2 + 40);
  cairo_line_to(cr, w / 2, -h / 2 + 40);
  cairo_close_path(cr);
  fill_ink(cr, hex(0xe6e2d6), 2.5);
  // A pencil car doodle.
  cairo_move_to(cr, -60, 20);
  cairo_line_to(cr, 50, 20);
  cairo_line_to(cr, 40, -10);
  cairo_line_to(cr, -20, -10);
  cairo_line_to(cr, -40, 0);
  cairo_line_to(cr, -60, 0);
  cairo_close_path(cr);
  // The wheels join the body's path and everything is stroked once, so crossing lines do not
  // become darker at 0.85 opacity.
  circle(cr, -36, 24, 10);
  circle(cr, 28, 24, 10);
  stroke(cr, hex(0x3a3d48), 2.5, 0.85);
}

void draw_paper_small(cairo_t* cr, int) {
  cairo_translate(cr, 100, 100);
  cairo_rotate(cr, 0.18);
  soft_shadow(cr, 8, 12, 80, 80, 0.3);
  rounded_rect(cr, -66, -66, 132, 132, 3);
  fill_ink(cr, hex(0xffe36e), 2.5);
  rect(cr, hex(0xf2cf4a), -66, -66, 132, 22);
  // The path is stroked without a fill, leaving the note's colour visible inside the star.
  star_path(cr, 0, 12, 30);
  stroke(cr, hex(0x2f5fbf), 2.5, 0.9);
}

// ---- puddles --------------------------------------------------------------------------------
// One picture pair shared by both puddles: frame 0 oil, frame 1 water.
void draw_puddle(cairo_t* cr, int frame) {
  cairo_translate(cr, 60, 42);
  cairo_new_path(cr);
  const double pts[8][2] = {{-50, -8}, {-30, -32}, {6, -30}, {40, -26}, {54, 2}, {30, 30}, {-10, 32}, {-44, 22}};
  // Starts halfway between the last and first points, at (-47, 7), which is also where the eighth
  // curve ends.
  cairo_move_to(cr, (pts[7][0] + pts[0][0]) / 2, (pts[7][1] + pts[0][1]) / 2);
  for (int i = 0; i < 8; ++i) {
    const auto& p = pts[i];
    const auto& n = pts[(i + 1) % 8];
    // The curve uses the corner for both control points and ends halfway to the next one.
    // Neighbouring curves therefore meet along the same straight edge, which rounds the outline
    // without kinks; the blob stays inside the eight points.
    cairo_curve_to(cr, p[0], p[1], p[0], p[1], (p[0] + n[0]) / 2, (p[1] + n[1]) / 2);
  }
  cairo_close_path(cr);
  if (frame == 0) {
    cairo_pattern_t* g = cairo_pattern_create_radial(-10, -8, 4, 0, 0, 56);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.22, 0.2, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.06, 0.06, 0.09);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the gradient, so the local one can be released as
    // soon as it has been set as the source.
    cairo_pattern_destroy(g);
    set(cr, ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Rainbow sheen.
    const Rgb sheen[3] = {hex(0xb04cff), hex(0x3fb6ff), hex(0x59e36b)};
    for (int i = 0; i < 3; ++i) {
      // Arcs of radius 18, 23 and 28 cover the upper left, since angles between pi and 1.5 pi
      // point up and left when y grows downwards.
      cairo_arc(cr, -4, 4, 18 + i * 5, pi * 1.05, pi * 1.6);
      stroke(cr, sheen[i], 2.5, 0.55);
    }
    circle(cr, 16, -10, 5);
    set(cr, hex(0xffffff), 0.6);
    cairo_fill(cr);
  } else {
    set(cr, hex(0x5fb8f0), 0.7);
    cairo_fill_preserve(cr);
    set(cr, hex(0x2a6ea8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Each ring is stroked on its own; added to one path, cairo_arc would join the second ring to
    // the first with a line.
    for (int i = 0; i < 2; ++i) {
      cairo_arc(cr, 4, 4, 12 + i * 10, 0, 2 * pi);
      stroke(cr, hex(0xd9f1ff), 2, 0.6);
    }
    cairo_move_to(cr, -30, -14);
    cairo_curve_to(cr, -22, -22, -8, -24, 2, -22);
    stroke(cr, hex(0xffffff), 4, 0.8);
  }
}

// In each entry the two numbers after the size are the origin in image pixels. Many draw functions
// repeat that point as their own centre, such as (60, 42) in draw_puddle, so size, origin and
// drawing have to be changed together.
assetgen::Registrar reg([] {
  add("env_city_banner", 128, view_h, 56, 360, 1, draw_city_banner);
  add("env_race_banner", 128, view_h, 56, 360, 2, draw_race_banner);
  // The origin is the middle of the board, as it is for the two gantry sprites, so a picture
  // placed at the same point as a gantry lands inside its frame.
  add("env_banner_pictures", board_w, board_h, board_w / 2, board_h / 2, 8, draw_banner_pictures);
  add("env_citypark_powerline", 160, 760, 60, 380, 1, draw_powerline);
  add("env_city_manhole", 72, 72, 36, 36, 2, draw_manhole);
  add("env_city_crossroad_bg", cross_w, cross_h, cross_w / 2, cross_h / 2, 1, [](cairo_t* cr, int) { draw_crossroad_bg(cr); });
  add("env_city_crossroad_fg", cross_w, cross_h, cross_w / 2, cross_h / 2, 2, draw_crossroad_fg);
  add("env_citypark_bus_stop", 400, 100, 200, 50, 1, draw_bus_stop);
  add("env_racetrack_skid_marks", 320, 96, 160, 48, 5, draw_skid_marks);
  add("env_starstage_stuff", 256, 256, 128, 128, 5, draw_space_stuff);
  add("env_toy_tracks", 240, view_h, 120, 360, 2, draw_toy_tracks);
  add("env_toy_finishline", 200, view_h, 100, 360, 1, draw_toy_finishline);
  add("env_toy_sides", 240, 240, 120, 120, 1, draw_toy_sides);
  add("env_railroad_train", loco_w, train_h, 0, train_h / 2.0, 2, draw_locomotive);
  // The origin is at the right edge here and at the left edge for the locomotive, so at equal
  // positions the wagon's front coupler meets the locomotive's rear one.
  add("env_railroad_train_wagon", wagon_w, train_h, wagon_w, train_h / 2.0, 2, draw_wagon);
  add("env_airport_planes", 420, 400, 210, 200, 3, draw_airport_plane);
  add("env_sky_planes", 256, 256, 128, 128, 3, draw_sky_plane);
  add("env_paper_big", 360, 440, 180, 220, 1, draw_paper_big);
  add("env_paper_small", 200, 200, 100, 100, 1, draw_paper_small);
  add("env_oilpuddle", 120, 84, 60, 42, 2, draw_puddle);
  add("env_waterpuddle", 120, 84, 60, 42, 2, draw_puddle);
});

}  // namespace
}  // namespace fwy
