// The road images: what layer 0 shows on every freeway (and layer 2 on the two floating roads).
// Each is 1024 wide so it tiles, with four lanes centred at 182, 302, 422, 542 and the drivable
// band 116..600; lane dashes sit exactly midway between the lanes.
#include "fwy_common.h"
#include "fwy_layers.h"
#include "registry.h"

#include <string>

namespace fwy {
namespace {

// W is the tile width as a double, so spacing such as i * W / 12 gives 85.33 rather than a
// truncated integer. A repeating detail tiles when its pitch divides W or when it is laid out as a
// fraction of W.
constexpr double W = road_w;

// Callers paint this first and cover it with the road and shoulders. It consumes two speckle
// seeds, seed for the dark flecks and seed + 1 for the light ones.
void grass(cairo_t* cr, double y0, double y1, Rgb c, uint32_t seed) {
  vgrad(cr, 0, y0, W, y1 - y0, mix(c, hex(0xffffff), 0.06), mix(c, hex(0x000000), 0.06));
  speckle(cr, seed, y0, y1, 260, mix(c, hex(0x000000), 0.2), 0.35, 1.5, 3.5);
  speckle(cr, seed + 1, y0, y1, 200, mix(c, hex(0xffffff), 0.25), 0.35, 1, 2.5);
}

// Trees and bushes along both verges, kept clear of the band.
void forest_verges(cairo_t* cr, uint32_t seed, Rgb leaf) {
  wrap(cr, W, [&] {
    // The generator is created inside the callback, so each run of the callback places identical
    // shapes. Every draw advances the same sequence, so adding or removing a rng call moves
    // everything that follows it.
    Lcg rng(seed);
    for (int i = 0; i < 12; ++i) {
      const double x = i * W / 12 + rng.range(0, 40);
      bush(cr, x + 40, rng.range(92, 98), rng.range(10, 14), mix(leaf, hex(0x9fd65a), 0.4), seed + 100 + i);
      bush(cr, x + 10, rng.range(618, 624), rng.range(10, 14), mix(leaf, hex(0x9fd65a), 0.4), seed + 200 + i);
    }
    for (int i = 0; i < 9; ++i) {
      const double x = i * W / 9 + rng.range(0, 50), r = rng.range(30, 44);
      // The upper limit of 104 - r keeps y + r at 104 or less, 12 px above the band, whatever the
      // radius. With r = 44 the centre stays within 18..60.
      canopy(cr, x, rng.range(18, 104 - r), r, mix(leaf, hex(0x2f6b2a), rng.range(0, 0.5)), seed + 300 + i);
      const double r2 = rng.range(30, 44);
      // This mirrors the upper row: starting at 612 + r2 keeps the top of the circle 12 px below
      // the band. The 56 px shift is about half the 113.8 px column pitch, so the two rows are
      // staggered.
      canopy(cr, x + 56, rng.range(612 + r2, 700), r2, mix(leaf, hex(0x2f6b2a), rng.range(0, 0.5)), seed + 400 + i);
    }
  });
}

// The strips lie outside the band and touch it: a depth of 10 fills 106..116 and 600..610. They go
// on after the ground and before the road surface.
void shoulder(cairo_t* cr, Rgb c, double depth) {
  rect(cr, c, 0, band_top - depth, W, depth);
  rect(cr, c, 0, band_bottom, W, depth);
}

// Each layer paints over the one before it: ground, shoulders, surface, grain, markings, then
// plants. Moving road_surface later would bury the grain and the lane marks.
void draw_forest(cairo_t* cr) {
  grass(cr, 0, view_h, hex(0x5fb044), 11);
  shoulder(cr, hex(0xb99a6a), 10);
  road_surface(cr, hex(0x5d6270), hex(0x555a67));
  speckle(cr, 12, band_top + 4, band_bottom - 4, 900, hex(0x3c404a), 0.35);
  lane_marks(cr, Marks{});
  forest_verges(cr, 13, hex(0x3f8f3a));
}

// Every offset is a multiple of r, so the plant keeps its shape at any size. The right arm reaches
// furthest, 1.1r + 0.55r = 1.65r from the centre, or about 28 px at r = 17.
void cactus(cairo_t* cr, double x, double y, double r) {
  soft_shadow(cr, x + r * 0.4, y + r * 0.5, r * 1.3, r * 1.0, 0.3);
  circle(cr, x, y, r);
  fill_ink(cr, hex(0x4e9a4a), 2.5);
  circle(cr, x + r * 1.1, y - r * 0.2, r * 0.55);
  fill_ink(cr, hex(0x5aa852), 2.5);
  circle(cr, x - r * 1.0, y + r * 0.3, r * 0.5);
  fill_ink(cr, hex(0x5aa852), 2.5);
  set(cr, hex(0x8fd47f));
  circle(cr, x - r * 0.25, y - r * 0.25, r * 0.35);
  cairo_fill(cr);
  set(cr, hex(0xff7a9c));
  circle(cr, x, y, r * 0.18);
  cairo_fill(cr);
}

void draw_desert(cairo_t* cr) {
  const Rgb sand = hex(0xe9c17c);
  vgrad(cr, 0, 0, W, view_h, hex(0xf0cb86), hex(0xe2b56d));
  // Dune ripples: sine curves whose period divides the width.
  for (int i = 0; i < 14; ++i) {
    // The first seven ripples start at 8..98 and the rest at 610..700. The two sines add at most 8
    // px, so the upper set ends by 106, and where the lower set rises to 602 the shoulder painted
    // later covers it.
    const double y0 = (i < 7) ? 8 + i * 15 : 610 + (i - 7) * 15;
    cairo_move_to(cr, 0, y0);
    // The loop includes x = 1024, so the line reaches the right edge. There the sines have
    // completed 4 and 8 whole cycles, which brings the curve back to its height at x = 0.
    for (int x = 0; x <= road_w; x += 8)
      cairo_line_to(cr, x, y0 + 5 * std::sin(2 * pi * x / 256.0 + i) + 3 * std::sin(2 * pi * x / 128.0 + i * 2));
    stroke(cr, mix(sand, hex(0xa0703a), 0.35), 2, 0.45);
  }
  rect(cr, hex(0xd9a962), 0, band_top - 8, W, 8);
  rect(cr, hex(0xd9a962), 0, band_bottom, W, 8);
  road_surface(cr, hex(0x716963), hex(0x675f59));
  speckle(cr, 21, band_top + 4, band_bottom - 4, 800, hex(0x8a7e70), 0.45);
  // Sand blown onto the road edges.
  wrap(cr, W, [&] {
    Lcg rng(22);
    for (int i = 0; i < 10; ++i) {
      const double x = rng.range(0, W);
      cairo_save(cr);
      cairo_translate(cr, x, band_top + 6);
      // Scaling a unit circle gives an ellipse. Cairo transforms path points as they are added, so
      // the shape survives the cairo_restore that follows, and the colour is set after that
      // restore because a restore would discard it.
      cairo_scale(cr, rng.range(40, 90), rng.range(8, 16));
      circle(cr, 0, 0, 1);
      cairo_restore(cr);
      set(cr, sand, 0.75);
      cairo_fill(cr);
      cairo_save(cr);
      // The lower patch sits 300 px to the right so the two edges do not mirror each other. It is
      // filled with the same translucent sand, which is still the current source.
      cairo_translate(cr, x + 300, band_bottom - 6);
      cairo_scale(cr, rng.range(40, 90), rng.range(8, 16));
      circle(cr, 0, 0, 1);
      cairo_restore(cr);
      cairo_fill(cr);
    }
  });
  Marks m;
  m.dash = hex(0xf6efd8);
  m.edge = hex(0xf3c64a);
  lane_marks(cr, m);
  wrap(cr, W, [&] {
    Lcg rng(23);
    for (int i = 0; i < 6; ++i) {
      // Six columns of 170.67 px each get a cactus and a rock on both sides, at fixed offsets from
      // a jittered x. Some land past the right edge, which is why they are placed inside wrap.
      const double x = i * W / 6 + rng.range(0, 80);
      cactus(cr, x, rng.range(30, 80), rng.range(12, 17));
      cactus(cr, x + 90, rng.range(640, 690), rng.range(12, 17));
      rock(cr, x + 60, rng.range(20, 90), rng.range(8, 14), hex(0xc58e5a), 2300 + i);
      rock(cr, x + 150, rng.range(630, 700), rng.range(8, 14), hex(0xc58e5a), 2400 + i);
    }
  });
}

// Water under the bridge; the side layers repaint these strips with parallax.
void water(cairo_t* cr, double y0, double y1, uint32_t seed) {
  vgrad(cr, 0, y0, W, y1 - y0, hex(0x2f86cf), hex(0x2674bd));
  wrap(cr, W, [&] {
    Lcg rng(seed);
    for (int i = 0; i < 40; ++i) {
      // Ripples start at least 6 px inside the strip. With both control points 4 px up, the curve
      // rises only 3 px, so even with its 2.5 px stroke it stays below y0.
      const double x = rng.range(0, W), y = rng.range(y0 + 6, y1 - 6), l = rng.range(14, 34);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + l * 0.3, y - 4, x + l * 0.7, y - 4, x + l, y);
      stroke(cr, hex(0xbfe6ff), 2.5, 0.7);
    }
  });
}

// The posts are drawn last so they cross over the red stripe. They start at x = 16 with a pitch of
// 64, so the last spans 976..986 and none is cut by the seam. The height must exceed 6 px for a
// post to have any size.
void railing(cairo_t* cr, double y0, double y1) {
  rect(cr, hex(0xc9ced6), 0, y0, W, y1 - y0);
  rect(cr, hex(0xe4e8ee), 0, y0 + 2, W, 4);
  hline(cr, ink, 0, W, y0 + 1, 2.5);
  hline(cr, ink, 0, W, y1 - 1, 2.5);
  hline(cr, hex(0xd64c3c), 0, W, (y0 + y1) / 2 + 2, 4);
  for (double x = 16; x < W; x += 64) {
    cairo_rectangle(cr, x, y0 + 3, 10, y1 - y0 - 6);
    fill_ink(cr, hex(0x8e96a3), 2);
  }
}

// The strips meet exactly: water to 96, railing 96..116, road, railing 600..624, then water again.
// Changing 96 or 624 means changing it in both the water and the railing calls.
void draw_bridge(cairo_t* cr) {
  water(cr, 0, 96, 41);
  water(cr, 624, view_h, 42);
  railing(cr, 96, band_top);
  railing(cr, band_bottom, 624);
  road_surface(cr, hex(0x5a5f6b), hex(0x535864));
  speckle(cr, 43, band_top + 4, band_bottom - 4, 700, hex(0x3c404a), 0.3);
  // Expansion joints every 256 px.
  for (double x = 120; x < W; x += 256) {
    rect(cr, hex(0x8b929c), x, band_top + 3, 8, band_bottom - band_top - 6);
    set(cr, ink);
    cairo_set_line_width(cr, 1.5);
    // The slanted ticks collect in one path and are stroked together. The last starts at y = 587
    // and ends at 593, inside the joint plate, which ends at 597.
    for (double y = band_top + 3; y < band_bottom - 3; y += 12) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 8, y + 6);
    }
    cairo_stroke(cr);
  }
  lane_marks(cr, Marks{});
}

// The first joint is half a slab in. With a joint of 32 they run from 16 to 1008, so the two half
// slabs at the ends make a whole one across the seam.
void sidewalk(cairo_t* cr, double y0, double y1, Rgb c, double joint) {
  rect(cr, c, 0, y0, W, y1 - y0);
  set(cr, mix(c, hex(0x000000), 0.18));
  cairo_set_line_width(cr, 1.5);
  for (double x = joint / 2; x < W; x += joint) {
    // Half the 1.5 px line width is added so that the left edge of the stroke, not its middle,
    // lies on x.
    cairo_move_to(cr, x + 0.75, y0);
    cairo_line_to(cr, x + 0.75, y1);
  }
  cairo_move_to(cr, 0, (y0 + y1) / 2);
  cairo_line_to(cr, W, (y0 + y1) / 2);
  cairo_stroke(cr);
  hline(cr, ink, 0, W, y0 + 1, 2);
  hline(cr, ink, 0, W, y1 - 1, 2);
}

// The ridge splits the roof at half height and only the upper half is lightened, as if lit from
// above. For h = 74 the light area ends at y + 35, just short of the ridge line at y + 37. The
// seams come last so they run over both halves.
void house_roof(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  soft_shadow(cr, x + w / 2 + 8, y + h / 2 + 8, w * 0.6, h * 0.6, 0.3);
  cairo_rectangle(cr, x, y, w, h);
  fill_ink(cr, c, 2.5);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  stroke(cr, mix(c, hex(0x000000), 0.3), 2);
  set(cr, mix(c, hex(0xffffff), 0.25));
  cairo_rectangle(cr, x + 3, y + 3, w - 6, h / 2 - 5);
  cairo_fill(cr);
  for (double lx = x + 8; lx < x + w - 4; lx += 10) {
    cairo_move_to(cr, lx, y + 3);
    cairo_line_to(cr, lx, y + h - 3);
  }
  stroke(cr, mix(c, hex(0x000000), 0.15), 1, 0.6);
}

void draw_quiet_road(cairo_t* cr) {
  grass(cr, 0, view_h, hex(0x79c653), 71);
  const Rgb roofs[4] = {hex(0xd8644e), hex(0x5b86c9), hex(0xe1a94a), hex(0x8c6bbf)};
  wrap(cr, W, [&] {
    Lcg rng(72);
    for (int i = 0; i < 4; ++i) {
      // Each 256 px plot has a house, drive and hedge above and a house, drive, tree and flowers
      // below. The roofs start at -30 and 676 with a height of 74, so the image edge cuts them and
      // only the side facing the road shows.
      const double x = i * 256 + 20;
      house_roof(cr, x, -30, 150, 74, roofs[i]);
      rect(cr, hex(0xbdb6a6), x + 170, 0, 40, 84);  // driveway
      // Shifting the colour index by 2 gives the opposite house another colour: plot 3 uses
      // roofs[3] above and roofs[1] below. In that plot the lower roof spans 888..1038, so it
      // crosses the seam.
      house_roof(cr, x + 100, 676, 150, 74, roofs[(i + 2) % 4]);
      rect(cr, hex(0xbdb6a6), x + 20, 632, 40, 88);
      for (double hx = x + 220; hx < x + 250; hx += 14) bush(cr, hx, 62, 9, hex(0x3f9a3a), 720 + i);
      canopy(cr, x + rng.range(60, 120), 670, 26, hex(0x4aa340), 730 + i);
      for (int f = 0; f < 6; ++f) {
        set(cr, f % 2 ? hex(0xff6f91) : hex(0xffd34a));
        circle(cr, x + 70 + f * 12, 652 + (f % 3) * 6, 3.5);
        cairo_fill(cr);
      }
    }
  });
  // The sidewalks are painted after the gardens. The drives end at 84 and start at 632, exactly
  // where the slabs begin.
  sidewalk(cr, 84, band_top, hex(0xd9d3c5), 32);
  sidewalk(cr, band_bottom, 632, hex(0xd9d3c5), 32);
  road_surface(cr, hex(0x626773), hex(0x5b606c));
  speckle(cr, 73, band_top + 4, band_bottom - 4, 700, hex(0x464a54), 0.3);
  Marks m;
  m.edge_thickness = 4;
  lane_marks(cr, m);
  // The middle line is the one between directions: yellow.
  rect(cr, hex(0xf2c230), 0, mark_y[1] - 4, W, 8);
}

// Red blocks cover 16..48 in every 64 px. The last ends at 1008, so 16 px of white at each end
// join into one full 32 px white block across the seam.
void kerbs(cairo_t* cr, double y0, double y1) {
  rect(cr, hex(0xf6f4ef), 0, y0, W, y1 - y0);
  for (double x = 16; x < W; x += 64) rect(cr, hex(0xe0413a), x, y0, 32, y1 - y0);
  hline(cr, ink, 0, W, y0 + 1, 2);
  hline(cr, ink, 0, W, y1 - 1, 2);
}

void tyre_stack(cairo_t* cr, double x, double y, Rgb band) {
  circle(cr, x, y, 11);
  fill_ink(cr, hex(0x30343c), 2);
  circle(cr, x, y, 6);
  fill_ink(cr, band, 1.5);
}

void draw_racetrack(cairo_t* cr) {
  grass(cr, 0, view_h, hex(0x58b44a), 81);
  // Gravel traps on the outside.
  rect(cr, hex(0xd8c59a), 0, 0, W, 46);
  rect(cr, hex(0xd8c59a), 0, 676, W, 44);
  speckle(cr, 82, 0, 46, 300, hex(0xa8946a), 0.6);
  speckle(cr, 83, 676, 720, 300, hex(0xa8946a), 0.6);
  const Rgb bands[3] = {hex(0xe0413a), hex(0xf6f4ef), hex(0x3a7fd8)};
  for (int i = 0; i < 44; ++i) {
    // The 44 stacks at 23.27 px add up to 1023.88, close enough to the width for the row to tile.
    // Each is 22 px across before its outline. The last uses band 1 and the first band 0, so
    // neighbours differ across the seam too.
    tyre_stack(cr, 12 + i * 23.27, 14, bands[i % 3]);
    tyre_stack(cr, 12 + i * 23.27, 706, bands[(i + 1) % 3]);
  }
  // Mowing stripes.
  for (double x = 32; x < W; x += 128) {
    // Stripes and gaps are both 64 px wide, with half a gap at each end of the tile. They fill
    // only the grass between gravel and road, 46..116 above and 600..676 below.
    rect(cr, hex(0xffffff), x, 46, 64, 70, 0.07);
    rect(cr, hex(0xffffff), x, band_bottom, 64, 76, 0.07);
  }
  road_surface(cr, hex(0x4c505b), hex(0x464a55));
  speckle(cr, 84, band_top + 4, band_bottom - 4, 900, hex(0x5e636f), 0.35);
  // These kerbs lie inside the band, covering 116..132 and 584..600, and so must follow
  // road_surface. They take the place of the edge lines, which are switched off below.
  kerbs(cr, band_top, band_top + 16);
  kerbs(cr, band_bottom - 16, band_bottom);
  Marks m;
  m.dash_len = 96;
  m.thickness = 6;
  m.edges = false;
  lane_marks(cr, m);
  // Start/finish rubber: darker racing lines on the lane centres.
  for (double y : lane_y) rect(cr, hex(0x23262d), 0, y - 14, W, 28, 0.1);
}

// The three rooftop units are 20 by 16 px. The limits w - 30 and h - 26 leave 10 px between a unit
// and the right and bottom edges of the roof. Units may overlap each other.
void roof_block(cairo_t* cr, double x, double y, double w, double h, Rgb c, uint32_t seed) {
  cairo_rectangle(cr, x, y, w, h);
  fill_ink(cr, c, 2.5);
  rect(cr, mix(c, hex(0xffffff), 0.2), x + 4, y + 4, w - 8, 4);
  Lcg rng(seed);
  for (int i = 0; i < 3; ++i) {
    const double ux = x + rng.range(10, w - 30), uy = y + rng.range(8, h - 26);
    soft_shadow(cr, ux + 12, uy + 12, 14, 12, 0.3);
    cairo_rectangle(cr, ux, uy, 20, 16);
    fill_ink(cr, hex(0xbfc4cc), 2);
    circle(cr, ux + 10, uy + 8, 5);
    stroke(cr, ink, 1.5);
  }
}

void street_lamp(cairo_t* cr, double x, double y) {
  circle(cr, x, y, 7);
  fill_ink(cr, hex(0x6c7380), 2);
  circle(cr, x, y, 3.5);
  set(cr, hex(0xfff2a8));
  cairo_fill(cr);
}

void city_blocks(cairo_t* cr, uint32_t seed) {
  const Rgb roofs[5] = {hex(0xd9735c), hex(0x6f8fd2), hex(0xe0b650), hex(0x89c27a), hex(0xa88bc8)};
  // Blocks start 40 px in, so no gap between buildings falls on the tiling seam.
  wrap(cr, W, [&] {
    Lcg rng(seed);
    double x = 40;
    int i = 0;
    while (x < W + 40) {
      // Once fewer than 200 px remain, the last block takes all of them, so the row ends exactly
      // at W + 40, which is where the next tile's row begins. The 8 px taken off each width is the
      // gap between buildings.
      const double w = (W + 40 - x < 200) ? W + 40 - x : rng.range(110, 170);
      roof_block(cr, x, -10, w - 8, 74, roofs[i % 5], seed + i);
      roof_block(cr, x, 656, w - 8, 74, roofs[(i + 3) % 5], seed + 50 + i);
      x += w;
      ++i;
    }
  });
}

// Shared by the city and the street circuit. It stops before the lane marks because each caller
// adds its own street furniture or barriers first and then its own markings.
void draw_city_base(cairo_t* cr, uint32_t seed) {
  rect(cr, hex(0x3b3f48), 0, 0, W, view_h);
  city_blocks(cr, seed);
  sidewalk(cr, 64, band_top, hex(0xb9bdc6), 48);
  sidewalk(cr, band_bottom, 652, hex(0xb9bdc6), 48);
  road_surface(cr, hex(0x52565f), hex(0x4c5059));
  speckle(cr, seed + 1, band_top + 4, band_bottom - 4, 800, hex(0x3a3d45), 0.35);
}

void draw_city(cairo_t* cr) {
  draw_city_base(cr, 91);
  // Lamps stand 12 px outside the band, at 104 and 612. The lower row is shifted by half the 128
  // px pitch, so the sides alternate.
  for (double x = 32; x < W; x += 128) {
    street_lamp(cr, x, 104);
    street_lamp(cr, x + 64, 612);
  }
  for (double x = 96; x < W; x += 256) {
    // The position is part of the seed, so the trees differ from each other. The rightmost has its
    // centre at 992 and a radius of 16, ending at 1008, so this row needs no wrap.
    canopy(cr, x, 86, 16, hex(0x4da244), 900 + static_cast<uint32_t>(x));
    canopy(cr, x + 128, 630, 16, hex(0x4da244), 950 + static_cast<uint32_t>(x));
  }
  lane_marks(cr, Marks{});
}

void draw_street_circuit(cairo_t* cr) {
  draw_city_base(cr, 101);
  // Concrete barriers with sponsor panels, catch fence behind.
  const Rgb panels[4] = {hex(0x2f6fd0), hex(0xf0c02c), hex(0x35b06a), hex(0xe24a3b)};
  for (int side = 0; side < 2; ++side) {
    const double y0 = side == 0 ? 96 : band_bottom, y1 = side == 0 ? band_top : 620;
    rect(cr, hex(0xd4d6da), 0, y0, W, y1 - y0);
    // Panels are 112 px wide on a 128 px pitch. The eighth starts at 968 and would end at 1080, so
    // the image cuts it after 56 px.
    for (int i = 0; i < 8; ++i) rect(cr, panels[(i + side) % 4], i * 128 + 72, y0 + 4, 112, y1 - y0 - 8);
    // This is the missing part of the eighth panel, moved left by one tile: it spans -56..56, and
    // its visible 56 px complete the panel across the seam. Its colour index must stay equal to
    // that of i = 7.
    rect(cr, panels[(7 + side) % 4], -56, y0 + 4, 112, y1 - y0 - 8);
    // The ink lines mark the middle of the 16 px gaps between panels, for example 192 between 184
    // and 200.
    for (double x = 64; x < W; x += 128) {
      cairo_move_to(cr, x + 0.5, y0);
      cairo_line_to(cr, x + 0.5, y1);
    }
    stroke(cr, ink, 2);
    hline(cr, ink, 0, W, y0 + 1, 2.5);
    hline(cr, ink, 0, W, y1 - 1, 2.5);
    // The fence runs 8 px behind the barrier, on the side away from the road, with slanted wires
    // reaching 6 px above and below it.
    const double fy = side == 0 ? 88 : 628;
    hline(cr, hex(0x9aa2ae), 0, W, fy, 2);
    for (double x = 0; x < W; x += 16) {
      cairo_move_to(cr, x, fy - 6);
      cairo_line_to(cr, x + 8, fy + 6);
    }
    stroke(cr, hex(0x9aa2ae), 1, 0.8);
  }
  kerbs(cr, band_top, band_top + 12);
  kerbs(cr, band_bottom - 12, band_bottom);
  Marks m;
  m.edges = false;
  lane_marks(cr, m);
  // Rubber laid down by earlier laps.
  wrap(cr, W, [&] {
    Lcg rng(102);
    for (int i = 0; i < 8; ++i) {
      // The picked index must stay within 0..3 because there are four lanes. With at most 8 px of
      // jitter the marks stay near the lane centre, well short of the dashes 60 px away.
      const double x = rng.range(0, W), y = lane_y[rng.pick(0, 3)] + rng.range(-8, 8);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 60, y + 4, x + 120, y - 4, x + 200, y + 2);
      stroke(cr, hex(0x1a1c22), 5, 0.25);
    }
  });
}

// Track centred on the image edge: the train runs along y = 0 or y = 720 and shows its inner half.
void ballast(cairo_t* cr, double centre, uint32_t seed) {
  // The gravel is clamped to the image: a centre of 0 gives 0..62 and a centre of 720 gives
  // 658..720. The sleepers and rails below are not clamped; their outer halves fall outside the
  // image and vanish.
  const double y0 = std::fmax(0, centre - 62), y1 = std::fmin(view_h, centre + 62);
  rect(cr, hex(0x9b9187), 0, y0, W, y1 - y0);
  speckle(cr, seed, y0, y1, 900, hex(0x6f675f), 0.6, 1.5, 3);
  speckle(cr, seed + 1, y0, y1, 500, hex(0xc4bbb0), 0.6, 1, 2.5);
  for (double x = 8; x < W; x += 32) {
    cairo_rectangle(cr, x, centre - 48, 14, 96);
    fill_ink(cr, hex(0x7a5236), 2);
  }
  for (double rail : {centre - 30, centre + 30}) {
    rect(cr, hex(0xb7bec8), 0, rail - 4, W, 8);
    hline(cr, ink, 0, W, rail - 4, 2);
    hline(cr, ink, 0, W, rail + 4, 2);
    hline(cr, hex(0xeef2f6), 0, W, rail - 1, 1.5);
  }
  // Only the edge facing the road gets an outline: y1 for the upper track and y0 for the lower
  // one.
  hline(cr, ink, 0, W, centre < view_h / 2 ? y1 : y0, 2);
}

void fence(cairo_t* cr, double y) {
  hline(cr, hex(0x8a7058), 0, W, y - 3, 2);
  hline(cr, hex(0x8a7058), 0, W, y + 3, 2);
  for (double x = 12; x < W; x += 64) {
    circle(cr, x, y, 4.5);
    fill_ink(cr, hex(0xa9845f), 2);
  }
}

}  // namespace

// This function, draw_space_road and draw_sky_road stand outside the unnamed namespace, so other
// source files can link to them, unlike the rest of the drawing functions here.
void draw_railroad_road(cairo_t* cr) {
  grass(cr, 0, view_h, hex(0x6cb84c), 111);
  ballast(cr, 0, 112);
  ballast(cr, view_h, 113);
  fence(cr, 76);
  fence(cr, 642);
  shoulder(cr, hex(0xbaa681), 8);
  road_surface(cr, hex(0x5b606c), hex(0x545965));
  speckle(cr, 114, band_top + 4, band_bottom - 4, 700, hex(0x3c404a), 0.3);
  lane_marks(cr, Marks{});
}

// No ground is painted, so everything beyond the road, its glow and its pods keeps what the
// surface already held.
void draw_space_road(cairo_t* cr) {
  // Glow around the band so the floating road reads against the stars.
  for (int side = 0; side < 2; ++side) {
    const double e = side == 0 ? band_top : band_bottom;
    const double d = side == 0 ? -1 : 1;
    // The gradient runs outward from the band edge, so d flips its direction on the upper side: it
    // fades from 116 up to 94 there, and from 600 down to 622 below.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, e, 0, e + d * 22);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.27, 0.83, 1.0, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.27, 0.83, 1.0, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, side == 0 ? e - 22 : e, W, 22);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this only releases the one made
    // above.
    cairo_pattern_destroy(p);
  }
  // Thruster pods under the road edges.
  for (double x = 64; x < W; x += 256) {
    for (int side = 0; side < 2; ++side) {
      // The pods are centred at 102 and 614 and end 5 px short of the band. The small orange
      // lights sit on the side away from the road.
      const double y = side == 0 ? band_top - 14 : band_bottom + 14;
      rounded_rect(cr, x - 22, y - 9, 44, 18, 7);
      fill_ink(cr, hex(0x6b6f9a), 2.5);
      circle(cr, x, y + (side == 0 ? -9 : 9), 5);
      fill_ink(cr, hex(0xffb347), 2);
    }
  }
  road_surface(cr, hex(0x2d3163), hex(0x262a58));
  for (double x = 64; x < W; x += 128) {
    cairo_move_to(cr, x + 1, band_top + 10);
    cairo_line_to(cr, x + 1, band_bottom - 10);
  }
  stroke(cr, hex(0x4a4f8f), 2, 0.8);
  speckle(cr, 271, band_top + 4, band_bottom - 4, 300, hex(0x8f96ff), 0.25);
  rect(cr, hex(0x46d4ff), 0, band_top + 3, W, 6);
  rect(cr, hex(0x46d4ff), 0, band_bottom - 9, W, 6);
  // The studs are centred in the 6 px light strips, at y = 122 and 594, so they have to be drawn
  // after them. All the circles share one path and are filled together.
  for (double x = 32; x < W; x += 64) {
    circle(cr, x, band_top + 6, 2.5);
    circle(cr, x, band_bottom - 6, 2.5);
  }
  set(cr, hex(0xffffff));
  cairo_fill(cr);
  Marks m;
  m.dash = hex(0x9feeff);
  m.edges = false;
  lane_marks(cr, m);
}

void draw_sky_road(cairo_t* cr) {
  road_surface(cr, hex(0x5f6677), hex(0x586070));
  speckle(cr, 321, band_top + 4, band_bottom - 4, 600, hex(0x454b58), 0.3);
  // Guard rails.
  for (int side = 0; side < 2; ++side) {
    // Each rail is centred 5 px inside the band. Together with its ink it takes up nearly 9 px,
    // which is why the edge lines further down use an inset of 18.
    const double y = side == 0 ? band_top + 5 : band_bottom - 5;
    hline(cr, hex(0xf2f5fa), 0, W, y, 6);
    hline(cr, ink, 0, W, y - 3, 1.5);
    hline(cr, ink, 0, W, y + 3, 1.5);
    for (double x = 20; x < W; x += 64) {
      rect(cr, hex(0x3f78c8), x, y - 4, 6, 8);
    }
  }
  Marks m;
  m.edge_inset = 18;
  m.edge_thickness = 4;
  lane_marks(cr, m);
  // Cloud banks hugging both edges of the road: a shaded back row, then a bright front row.
  for (int row = 0; row < 2; ++row) {
    wrap(cr, W, [&] {
      Lcg rng(322 + row);
      for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 20; ++i) {
          const double x = i * 51.2 + rng.range(0, 24), r = rng.range(14, 24) - row * 4;
          // The offset is smaller than the radius, so clouds lap over the road edge. At r = 20 the
          // back row reaches 5 px into the band and the front row 2 px.
          const double off = row == 0 ? r * 0.55 + 4 : r * 0.9;
          circle(cr, x, side == 0 ? band_top - off : band_bottom + off, r);
        }
      }
      set(cr, row == 0 ? hex(0xaebfdc) : hex(0xc9d6ec));
      cairo_set_line_width(cr, 5);
      // The whole row is one path. Filling it after the stroke hides the inner half of every
      // outline and all the lines where circles overlap, leaving a single 2.5 px rim around the
      // bank. Filling circle by circle would show each one separately.
      cairo_stroke_preserve(cr);
      set(cr, row == 0 ? hex(0xdfe8f6) : hex(0xffffff));
      cairo_fill(cr);
    });
  }
  // Drawn last, so the road keeps a sharp ink edge where the clouds overlap it.
  hline(cr, ink, 0, W, band_top + 1.5, 3);
  hline(cr, ink, 0, W, band_bottom - 1.5, 3);
}

namespace {

// Flakes keep to 40 px either side of a lane centre: lane 182 gets 142..222, which leaves 20 px
// before the dashes at 242. The lane's y is added to the seed so that the four lanes differ.
void draw_snowy(cairo_t* cr) {
  vgrad(cr, 0, 0, W, view_h, hex(0xf4f8fd), hex(0xe6eef8));
  speckle(cr, 151, 0, view_h, 300, hex(0xbfd0e6), 0.5, 2, 5);
  road_surface(cr, hex(0x687080), hex(0x606877));
  // Wet wheel tracks along every lane.
  for (double y : lane_y)
    for (double d : {-22.0, 22.0}) rect(cr, hex(0x4f5666), 0, y + d - 7, W, 14, 0.5);
  // Flakes settle on the lanes; the lines between them stay clean.
  for (double y : lane_y) speckle(cr, 152 + static_cast<uint32_t>(y), y - 40, y + 40, 260, hex(0xffffff), 0.5, 1, 2.2);
  Marks m;
  m.alpha = 0.92;
  lane_marks(cr, m);
  // Snow ploughed onto the road edges.
  wrap(cr, W, [&] {
    Lcg rng(153);
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < 20; ++i) {
        const double x = i * 52 + rng.range(0, 20), r = rng.range(10, 16);
        // The circles are centred 2 px inside the band, so the snow hides the straight road edge
        // and reaches up to 18 px into the road. They build one path, outlined and then filled
        // like the clouds of the sky road.
        circle(cr, x, side == 0 ? band_top + 2 : band_bottom - 2, r);
      }
    set(cr, hex(0xb8c9de));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    set(cr, hex(0xf7fbff));
    cairo_fill(cr);
  });
  wrap(cr, W, [&] {
    Lcg rng(154);
    for (int i = 0; i < 8; ++i) {
      const double x = i * 128 + rng.range(0, 60);
      pine(cr, x, rng.range(30, 70), rng.range(24, 32), hex(0x2f6b48), hex(0xf2f7ff));
      pine(cr, x + 64, rng.range(650, 690), rng.range(24, 32), hex(0x2f6b48), hex(0xf2f7ff));
    }
  });
}

void draw_airport(cairo_t* cr) {
  // Apron with its concrete slabs and guide line.
  rect(cr, hex(0xc5c9cf), 0, 0, W, band_top);
  set(cr, hex(0x9aa0a8));
  cairo_set_line_width(cr, 1.5);
  for (double x = 64; x < W; x += 128) {
    cairo_move_to(cr, x + 0.75, 0);
    cairo_line_to(cr, x + 0.75, band_top);
  }
  cairo_move_to(cr, 0, 56);
  cairo_line_to(cr, W, 56);
  cairo_stroke(cr);
  hline(cr, hex(0xf2c230), 0, W, 36, 5);
  // Grass strip with blue edge lights, and the runway beyond.
  grass(cr, band_bottom, view_h, hex(0x7dbd58), 181);
  rect(cr, hex(0x62676f), 0, 664, W, 56);
  hline(cr, ink, 0, W, 664, 2);
  for (double x = 20; x < W; x += 128) rect(cr, hex(0xf4f4ee), x, 700, 80, 8);
  for (double x = 32; x < W; x += 128) {
    circle(cr, x, 614, 5);
    fill_ink(cr, hex(0x3a7cf0), 2);
    circle(cr, x + 64, 656, 4);
    fill_ink(cr, hex(0xffe28a), 2);
  }
  road_surface(cr, hex(0x656b76), hex(0x5e6470));
  speckle(cr, 182, band_top + 4, band_bottom - 4, 700, hex(0x4a4f59), 0.3);
  Marks m;
  m.dash = hex(0xf2c230);
  m.edge = hex(0xf2c230);
  // A period of 64 fits the width 16 times, so the dashes tile.
  m.period = 64;
  m.dash_len = 40;
  m.phase = 12;
  lane_marks(cr, m);
  // Double edge line, as on a taxiway.
  rect(cr, hex(0xf2c230), 0, band_top + 18, W, 3);
  rect(cr, hex(0xf2c230), 0, band_bottom - 21, W, 3);
}

void draw_muddy(cairo_t* cr) {
  grass(cr, 0, view_h, hex(0x5a9a3e), 221);
  // The mud replaces road_surface here and spreads 6 px past the band on each side, 110..606. The
  // ink lines at 111 and 605 close off that wider shape.
  vgrad(cr, 0, band_top - 6, W, band_bottom - band_top + 12, hex(0x8c6642), hex(0x7c5838));
  hline(cr, ink, 0, W, band_top - 5, 3);
  hline(cr, ink, 0, W, band_bottom + 5, 3);
  speckle(cr, 222, band_top, band_bottom, 1200, hex(0x5e4128), 0.45, 1.5, 3.5);
  speckle(cr, 223, band_top, band_bottom, 600, hex(0xa98560), 0.5, 1, 2.5);
  // Wheel ruts either side of every lane centre.
  for (double y : lane_y)
    for (double d : {-24.0, 24.0}) {
      cairo_move_to(cr, 0, y + d);
      // The curve has a period of 512, so it makes two whole cycles and tiles. The phase is the
      // lane's y, so both ruts of a lane bend together and stay 48 px apart while the lanes differ
      // from one another.
      for (int x = 0; x <= road_w; x += 8) cairo_line_to(cr, x, y + d + 2 * std::sin(2 * pi * x / 512.0 + y));
      stroke(cr, hex(0x5a3e26), 7, 0.55);
    }
  // Mud puddles on the lanes, clear of the lines between them.
  wrap(cr, W, [&] {
    Lcg rng(224);
    for (int i = 0; i < 9; ++i) {
      const double x = rng.range(0, W), y = lane_y[rng.pick(0, 3)] + rng.range(-8, 8);
      const double rx = rng.range(26, 46), ry = rng.range(12, 20);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, rx, ry);
      circle(cr, 0, 0, 1);
      // The scale is undone before fill_ink because Cairo applies the current transform to the pen
      // when stroking. Otherwise the outline would be stretched with the ellipse.
      cairo_restore(cr);
      fill_ink(cr, hex(0x5b3d22), 2);
      cairo_save(cr);
      cairo_translate(cr, x - rx * 0.25, y - ry * 0.3);
      cairo_scale(cr, rx * 0.35, ry * 0.25);
      circle(cr, 0, 0, 1);
      cairo_restore(cr);
      set(cr, hex(0xc7a27a), 0.6);
      cairo_fill(cr);
    }
  });
  Marks m;
  m.dash = hex(0xe9e2d2);
  m.edges = false;
  m.dash_len = 56;
  lane_marks(cr, m);
  // Plants come last because the lowest bushes of the upper row can reach 112, over the mud that
  // begins at 110.
  forest_verges(cr, 225, hex(0x3b7f34));
}

void draw_paper(cairo_t* cr) {
  rect(cr, hex(0xfbf8ef), 0, 0, W, view_h);
  // Squared paper: rules every 40 px, offset so none runs along a lane line.
  set(cr, hex(0x9cc3e6), 0.7);
  cairo_set_line_width(cr, 1.2);
  for (double y = 20; y < view_h; y += 40) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y);
  }
  for (int i = 0; i < 26; ++i) {
    // 1024 is not a multiple of 40, so the columns are W / 26 = 39.38 px wide. The line after the
    // last would fall at 1034, matching x = 10 in the next tile.
    const double x = i * W / 26 + 10;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, view_h);
  }
  cairo_stroke(cr);
  // Pencil shading of the road.
  cairo_save(cr);
  cairo_rectangle(cr, 0, band_top, W, band_bottom - band_top);
  // The clip trims the hatching to the band. A clip can only be narrowed, so the surrounding save
  // and restore are what remove it again.
  cairo_clip(cr);
  set(cr, hex(0x6b6e78), 0.28);
  cairo_set_line_width(cr, 1.6);
  // The strokes slope at 45 degrees and drift 484 px to the right on their way down. Starting at
  // -600 therefore still fills the lower left corner.
  for (double x = -600; x < W + 600; x += 5) {
    cairo_move_to(cr, x, band_top);
    cairo_line_to(cr, x + (band_bottom - band_top), band_bottom);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // Wobbly pencil edges; the wobble repeats with the width.
  for (double e : {band_top, band_bottom}) {
    // A thick pass with 3 waves and a thin one with 4 do not coincide, so the edge looks drawn
    // twice by hand. Both have whole wave counts, so they close at the seam.
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, 0, e);
      for (int x = 0; x <= road_w; x += 4)
        cairo_line_to(cr, x, e + 1.6 * std::sin(2 * pi * x * (3 + pass) / W + pass) + 0.8 * std::sin(2 * pi * x * 11 / W));
      stroke(cr, hex(0x3a3d48), pass ? 2 : 3.5, 0.85);
    }
  }
  Marks m;
  m.dash = hex(0x262a36);
  m.edge = hex(0x262a36);
  m.edge_thickness = 3;
  m.edge_inset = 12;
  m.alpha = 0.95;
  lane_marks(cr, m);
  // Doodles in the margins, in blue pen.
  wrap(cr, W, [&] {
    Lcg rng(231);
    for (int i = 0; i < 8; ++i) {
      const double x = i * 128 + rng.range(20, 90);
      // The widest doodle, the sun, reaches 24 px from its centre. These ranges therefore keep
      // drawings within 6..110 above and 610..714 below, clear of the road.
      const double ys[2] = {rng.range(30, 86), rng.range(634, 690)};
      for (double y : ys) {
        const int kind = rng.pick(0, 3);
        // With no current point, Cairo treats the first cairo_line_to as a move. The star and the
        // spiral rely on that, so the old path has to be cleared here.
        cairo_new_path(cr);
        if (kind == 0) {  // star
          for (int k = 0; k < 10; ++k) {
            // Ten corners 36 degrees apart alternate between radius 20 and 8, starting straight
            // up, which makes five points.
            const double a = -pi / 2 + pi * k / 5, d = k % 2 ? 8 : 20;
            cairo_line_to(cr, x + std::cos(a) * d, y + std::sin(a) * d);
          }
          cairo_close_path(cr);
        } else if (kind == 1) {  // spiral
          for (int k = 0; k < 60; ++k) {
            // Sixty steps of 0.3 radians wind about 2.8 times while the radius grows from 1 to
            // 21.65.
            const double a = k * 0.3, d = 1 + k * 0.35;
            cairo_line_to(cr, x + std::cos(a) * d, y + std::sin(a) * d);
          }
        } else if (kind == 2) {  // sun
          circle(cr, x, y, 12);
          for (int k = 0; k < 8; ++k) {
            const double a = pi * k / 4;
            cairo_move_to(cr, x + std::cos(a) * 16, y + std::sin(a) * 16);
            cairo_line_to(cr, x + std::cos(a) * 24, y + std::sin(a) * 24);
          }
        } else {  // little house
          cairo_rectangle(cr, x - 14, y - 4, 28, 20);
          cairo_move_to(cr, x - 18, y - 2);
          cairo_line_to(cr, x, y - 20);
          cairo_line_to(cr, x + 18, y - 2);
        }
        stroke(cr, hex(0x2f5fbf), 2, 0.85);
      }
    }
  });
}

// Everything is drawn around the origin after the move and the turn, so the angle is in radians
// and the shadow's offset turns with the block. The four studs sit at a quarter of the side from
// the centre: at s = 40 they are 10 px out with a radius of 5.2.
void toy_block(cairo_t* cr, double x, double y, double s, Rgb c, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  soft_shadow(cr, 5, 6, s * 0.75, s * 0.75, 0.3);
  rounded_rect(cr, -s / 2, -s / 2, s, s, 4);
  fill_ink(cr, c, 2.5);
  for (double dx : {-s / 4, s / 4})
    for (double dy : {-s / 4, s / 4}) {
      circle(cr, dx, dy, s * 0.13);
      fill_ink(cr, mix(c, hex(0xffffff), 0.3), 1.5);
    }
  cairo_restore(cr);
}

void draw_toy(cairo_t* cr) {
  // Play mat: a soft checked rug.
  rect(cr, hex(0x49b6a8), 0, 0, W, view_h);
  // The width holds 16 columns, an even number, so the last and first columns have opposite
  // colours and the check continues across the seam.
  for (double x = 0; x < W; x += 64)
    for (double y = 0; y < view_h; y += 64)
      if ((static_cast<int>(x / 64) + static_cast<int>(y / 64)) % 2) rect(cr, hex(0x3fa597), x, y, 64, 64);
  speckle(cr, 281, 0, view_h, 900, hex(0xffffff), 0.12, 1, 2);
  // Plastic track, its joints every 256 px.
  road_surface(cr, hex(0x8f98a6), hex(0x848d9b));
  for (double x = 200; x < W; x += 256) {
    cairo_move_to(cr, x, band_top + 2);
    // At each dash line the joint bulges to the right like a jigsaw tab, between 40 and 12 px
    // above the line: 202..230 for the one at 242. The dashes are therefore crossed by the
    // straight part of the joint.
    for (double y : mark_y) {
      cairo_line_to(cr, x, y - 40);
      cairo_curve_to(cr, x + 22, y - 40, x + 22, y - 12, x, y - 12);
    }
    cairo_line_to(cr, x, band_bottom - 2);
    stroke(cr, hex(0x5d6573), 2.5);
  }
  // Orange guard rails with rivets.
  for (double y : {band_top, band_bottom - 14}) {
    rect(cr, hex(0xff8a2a), 0, y, W, 14);
    hline(cr, ink, 0, W, y + 0.5, 2);
    hline(cr, ink, 0, W, y + 13.5, 2);
    hline(cr, hex(0xffc27a), 0, W, y + 4, 2);
    for (double x = 16; x < W; x += 32) {
      circle(cr, x, y + 8, 2.5);
      set(cr, hex(0xb85a14));
      cairo_fill(cr);
    }
  }
  Marks m;
  m.edges = false;
  m.dash = hex(0xffffff);
  m.thickness = 10;
  lane_marks(cr, m);
  wrap(cr, W, [&] {
    Lcg rng(282);
    const Rgb colours[4] = {hex(0xe8473d), hex(0xf2c230), hex(0x3a7fd8), hex(0x4cc25a)};
    for (int i = 0; i < 10; ++i) {
      const double x = i * 102.4 + rng.range(0, 40);
      // A 40 px block turned by 0.5 radians extends about 27 px from its centre, so even at y = 84
      // it ends near 111, above the band.
      toy_block(cr, x, rng.range(24, 84), rng.range(30, 40), colours[rng.pick(0, 3)], rng.range(-0.5, 0.5));
      toy_block(cr, x + 50, rng.range(636, 696), rng.range(30, 40), colours[rng.pick(0, 3)], rng.range(-0.5, 0.5));
    }
  });
}

// The entry stores a plain function pointer, so only free functions or lambdas without captures
// fit. It is appended without a look for an equal name, so each name should be given once.
void add(const char* name, void (*draw)(cairo_t*)) {
  assetgen::backgrounds().push_back({name, road_w, view_h, draw});
}

// A namespace-scope object, constructed during static initialisation, so no explicit call is
// needed here. A new road needs its draw function and one add line in this list.
assetgen::Registrar reg([] {
  add("0", draw_forest);
  add("2", draw_desert);
  add("4", draw_bridge);
  add("7", draw_quiet_road);
  add("8", draw_racetrack);
  add("9", draw_city);
  add("10", draw_street_circuit);
  add("12", draw_railroad_road);
  add("15", draw_snowy);
  add("18", draw_airport);
  add("22", draw_muddy);
  add("23", draw_paper);
  add("27", draw_space_road);
  add("28", draw_toy);
  add("32", draw_sky_road);
});

}  // namespace
}  // namespace fwy
