/*
 * Draws a car seen from above with cairo, built from the proportions and option flags in a
 * CarLook. The car lies along x with its nose towards +x and the origin at its centre, and most
 * shapes are Blobs, outlines whose half width is a function of x. car_frame picks one of five
 * layers: shadow, body, details, brake glow or hazard glow. The body layer is drawn in greys so
 * that a multiply such as the one in draw_tinted can colour it, while the details layer has fixed
 * colours and leaves holes where the paint must show through. The layers line up because they
 * share the same helpers for the silhouette, the tyres, the cabin and the lamp positions, so a
 * change to one helper moves the part in every layer that uses it.
 */
#include "veh_car.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace veh {

namespace {

constexpr double margin = 4;  // room for the shadow's feather and the lights' glow

// Fixed colours for the parts that do not take the paint colour. car_body uses none of them, as
// its greys are meant to be multiplied by a tint.
const Rgb tyre = hex(0x23262d);
const Rgb tread = hex(0x3d414b);
const Rgb trim = hex(0x2d313a);
const Rgb chrome_c = hex(0xd4d9e0);
const Rgb glass_dark = hex(0x2b3850);
const Rgb glass_mid = hex(0x587aa6);
const Rgb head_c = hex(0xfff2bf);
const Rgb tail_c = hex(0x8e1d26);
const Rgb brake_c = hex(0xff2a2a);
const Rgb amber = hex(0xffa51a);

bool has(const CarLook& c, uint32_t e) { return (c.extras & e) != 0; }

double half_len(const CarLook& c) { return c.len() / 2; }

// The whole glazed cabin, windows included. cab_r and cab_f are fractions of the half length
// measured from the car's centre, so with a half length of 100 a cab_r of -0.5 puts the rear edge
// at x = -50. The end caps are limited to a third of the cabin each, so they cannot meet on a
// short one.
Blob greenhouse(const CarLook& c) {
  const double l2 = half_len(c);
  Blob g;
  g.x0 = c.cab_r * l2;
  g.x1 = c.cab_f * l2;
  g.hw = c.cab_w * c.half_w();
  g.nose = 0.9;
  g.tail = 0.94;
  g.cap_f = std::min(16.0, (g.x1 - g.x0) / 3);
  g.cap_r = std::min(12.0, (g.x1 - g.x0) / 3);
  g.sq_f = 2.6;
  g.sq_r = 3;
  return g;
}

Blob roof_of(const CarLook& c) {
  Blob g = greenhouse(c);
  Blob r = g;
  // the painted roof keeps at least half the cabin, whatever the window depths say
  const double len = g.x1 - g.x0;
  // With a cabin 100 long, an rw of 30 and a ws of 40 are cut to 18 and 30, which leaves a roof 52
  // long.
  r.x0 = g.x0 + std::min(c.rw, 0.18 * len);
  r.x1 = g.x1 - std::min(c.ws, 0.3 * len);
  r.hw = g.hw - c.sw;
  r.cap_f = std::min(10.0, (r.x1 - r.x0) / 3);
  r.cap_r = std::min(8.0, (r.x1 - r.x0) / 3);
  return r;
}

struct Tyre {
  // Centre of the tyre, its length along the car and its width across it.
  double x, y, l, w;
};

// Returns the front pair and then the rear pair, with the negative y side first in each. rear_tyre
// scales both the length and the width of the rear pair.
std::vector<Tyre> tyres(const CarLook& c) {
  const double l2 = half_len(c);
  // The outer faces of all four tyres line up here whatever their width, because each centre is
  // placed half a tyre width further in. A wider rear tyre therefore grows inwards.
  const double outer = c.half_w() + c.poke;
  std::vector<Tyre> t;
  for (int axle = 0; axle < 2; ++axle) {
    const double s = axle == 0 ? 1.0 : c.rear_tyre;
    const double x = (axle == 0 ? c.axle_f : c.axle_r) * l2;
    const double w = c.tyre_w * s, l = c.tyre_l * s;
    for (int side : {-1, 1}) t.push_back({x, side * (outer - w / 2), l, w});
  }
  return t;
}

// Vintage mudguards over each wheel, painted like the body.
std::vector<Blob> mudguards(const CarLook& c) {
  std::vector<Blob> out;
  if (!has(c, fenders)) return out;
  const double outer = c.half_w() + c.poke;
  for (const Tyre& t : tyres(c)) {
    const bool front = t.x > 0;
    Blob f;
    // The longer end of a guard points away from the middle of the car: forwards on the front
    // wheels, backwards on the rear ones. The test on t.x relies on the rear axle lying at a
    // negative x.
    f.x0 = t.x - t.l * (front ? 0.7 : 0.9);
    f.x1 = t.x + t.l * (front ? 0.9 : 0.7);
    // Sized so that the guard overlaps the body and no gap opens between them. With a poke of 6
    // the half width is 6, and the guard runs from 5.5 inside the body's half width to 6.5 outside
    // it.
    f.hw = (outer - c.half_w() + 4) / 2 + 1;
    f.cy = (t.y > 0 ? 1 : -1) * (outer - f.hw + 0.5);
    // Two caps of half the length each, with an exponent of 2, turn the whole outline into an
    // ellipse with no straight part.
    f.cap_f = f.cap_r = (f.x1 - f.x0) / 2;
    f.sq_f = f.sq_r = 2;
    out.push_back(f);
  }
  return out;
}

// Formula cars: side pods and wings, painted with the body.
struct FormulaParts {
  Blob pods;
  // For both wings x is the centre, len the full size along the car and half the reach from the
  // centre line to one tip.
  double front_wing_x, front_wing_len, front_wing_half;
  double rear_wing_x, rear_wing_len, rear_wing_half;
};

FormulaParts formula_parts(const CarLook& c) {
  const double l2 = half_len(c);
  FormulaParts p;
  p.pods.x0 = -0.42 * l2;
  p.pods.x1 = 0.22 * l2;
  p.pods.hw = c.half_w() + 12;
  p.pods.nose = 0.55;
  p.pods.tail = 0.9;
  p.pods.cap_f = 26;
  p.pods.cap_r = 10;
  p.pods.sq_f = 2.2;
  p.pods.sq_r = 4;
  p.front_wing_len = 16;
  // Keeps the leading edge of the wing 1 unit behind the nose. The rear wing is placed the same
  // way from the tail.
  p.front_wing_x = l2 - p.front_wing_len / 2 - 1;
  p.front_wing_half = c.half_w() + c.poke - 3;
  p.rear_wing_len = 22;
  p.rear_wing_x = -l2 + p.rear_wing_len / 2 + 1;
  p.rear_wing_half = c.half_w() + 14;
  return p;
}

// The car's painted silhouette: body plus whatever else is painted with it.
void paint_path(cairo_t* cr, const CarLook& c) {
  // This only appends to the current path, so the caller clears the path first and then fills,
  // clips or strokes it. The shadow, the body fill, the outline and the cut-out for the tyres all
  // use this one silhouette. A painted part added anywhere else would get no shadow or edge.
  c.body().path(cr);
  for (const Blob& f : mudguards(c)) f.path(cr);
  if (has(c, formula)) {
    const FormulaParts p = formula_parts(c);
    p.pods.path(cr);
    rrect_c(cr, p.front_wing_x, 0, p.front_wing_len, 2 * p.front_wing_half, 4);
    rrect_c(cr, p.rear_wing_x, 0, p.rear_wing_len, 2 * p.rear_wing_half, 4);
  }
  if (has(c, cargo_box)) {
    const double l2 = half_len(c);
    // The box reaches from 1 unit inside the tail to box_f * l2. With l2 = 100 and box_f = 0.2
    // that is -99 to 20, so its centre is -39.5 and its length 119. draw_extras outlines the same
    // rectangle, so the two must change together.
    rrect_c(cr, (-l2 + 1 + c.box_f * l2) / 2, 0, c.box_f * l2 + l2 - 1, 2 * c.half_w() + 2, 7);
  }
}

// Draws one tyre with slanted tread lines, plus a hub when the wheel stands clear of the body.
void tyre_shape(cairo_t* cr, const Tyre& t, bool exposed) {
  rrect_c(cr, t.x, t.y, t.l, t.w, std::min(5.0, t.w / 2.5));
  set(cr, tyre);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Clipping with preserve leaves the tyre's outline in the path. Without this reset the tread
  // stroke would draw that outline as well.
  cairo_new_path(cr);
  set(cr, tread);
  cairo_set_line_width(cr, 2);
  // Lines sit about 6 units apart, and none falls on an end. A tyre 30 long gives 5 ribs and so 4
  // lines, at -9, -3, 3 and 9 from its centre. Below a length of 12 the loop does not run, so a
  // zero count is never divided by.
  const int ribs = static_cast<int>(t.l / 6);
  for (int i = 1; i < ribs; ++i) {
    const double x = t.x - t.l / 2 + i * t.l / ribs;
    cairo_move_to(cr, x, t.y - t.w / 2);
    cairo_line_to(cr, x + 2, t.y + t.w / 2);
  }
  cairo_stroke(cr);
  if (exposed) {
    rrect_c(cr, t.x, t.y, t.l * 0.42, t.w * 0.5, 2);
    set(cr, hex(0x9aa1ab));
    cairo_fill_preserve(cr);
    outline(cr, 1.2);
  }
  cairo_restore(cr);
  // The path is not part of what cairo_restore brings back, so the shape is built again. Stroking
  // it after the clip is gone keeps the outer half of the line.
  rrect_c(cr, t.x, t.y, t.l, t.w, std::min(5.0, t.w / 2.5));
  outline(cr, 1.8);
}

// Fills the current path with a gradient across the car. Callers clip or outline the same path
// straight afterwards, so it must still be there when this returns.
void glass_fill(cairo_t* cr, double y0, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  stop(p, 0, glass_dark);
  stop(p, 0.35, glass_mid);
  stop(p, 0.55, hex(0x7393bb));
  stop(p, 1, glass_dark);
  fill_pattern(cr, p);
}

// A diagonal light streak over whatever the current clip holds.
void reflection(cairo_t* cr, double x, double hw, double width) {
  // Drops whatever path was current, so callers must have finished with theirs. The streak leans
  // 12 units from one side to the other and runs 4 units past hw, which leaves its ends to be cut
  // by the clip.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 6, -hw - 4);
  cairo_line_to(cr, x - 6 + width, -hw - 4);
  cairo_line_to(cr, x + 6 + width, hw + 4);
  cairo_line_to(cr, x + 6, hw + 4);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
  cairo_fill(cr);
}

// Draws the cabin according to the roof type. A canopy and an open top are complete in themselves
// and return early; the closed roofs share the window band, the roof edge and the mirrors. A hard
// roof is not filled here, so the painted roof from car_body and any stripes stay visible.
void draw_cabin(cairo_t* cr, const CarLook& c) {
  if (c.roof == no_cabin) return;
  const Blob g = greenhouse(c);
  const Blob r = roof_of(c);
  if (c.roof == canopy) {
    g.path(cr);
    glass_fill(cr, -g.hw, g.hw);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    reflection(cr, g.x0 + (g.x1 - g.x0) * 0.55, g.hw, 9);
    ellipse(cr, g.x0 + (g.x1 - g.x0) * 0.35, -g.hw * 0.35, (g.x1 - g.x0) * 0.22, g.hw * 0.22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    g.path(cr);
    outline(cr, 2.2);
    return;
  }
  if (c.roof == open_top) {
    Blob inside = g;
    // The interior ends exactly where the windshield begins further down, so these two expressions
    // must stay the same.
    inside.x1 = g.x1 - c.ws * 0.55;
    inside.hw = g.hw - 1;
    inside.path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -inside.hw, 0, inside.hw);
    stop(p, 0, hex(0x2a2d35));
    stop(p, 0.5, hex(0x3b3f49));
    stop(p, 1, hex(0x25282f));
    fill_pattern(cr, p);
    outline(cr, 2);
    // seats: a front pair, and a bench behind when the cabin is long enough
    const double len = inside.x1 - inside.x0;
    const double seat_l = std::min(24.0, len * 0.42);
    const double front_x = inside.x1 - seat_l / 2 - 8;
    const double seat_w = inside.hw * 0.62;
    for (int side : {-1, 1}) {
      rrect_c(cr, front_x, side * inside.hw * 0.45, seat_l, seat_w, 5);
      set(cr, hex(0x6a5f58));
      cairo_fill_preserve(cr);
      outline(cr, 1.4);
    }
    // A bench needs an interior longer than 62. At 70 the front seats are 24 long and 70 > 62
    // holds; at 60 the sum is still 62, so there is no bench.
    if (len > seat_l * 2 + 14) {
      rrect_c(cr, inside.x0 + seat_l / 2 + 6, 0, seat_l * 0.9, inside.hw * 1.5, 6);
      set(cr, hex(0x5c524c));
      cairo_fill_preserve(cr);
      outline(cr, 1.4);
    }
    // A steering wheel just ahead of the seat on the negative y side, which is the left of a car
    // facing +x. It is a narrow ellipse because it is seen nearly edge on.
    ellipse(cr, front_x + seat_l / 2 + 5, -inside.hw * 0.45, 2.5, 7.5);
    outline(cr, 2.2, hex(0x111318));
    // windshield
    Blob shield = g;
    shield.x0 = g.x1 - c.ws * 0.55;
    shield.tail = 1;
    shield.cap_r = 2;
    shield.cap_f = std::min(10.0, c.ws * 0.5);
    shield.path(cr);
    glass_fill(cr, -g.hw, g.hw);
    outline(cr, 1.8);
    return;
  }
  // a closed cabin: the windows are the band between the greenhouse and the painted roof
  cairo_save(cr);
  // With the even-odd rule the roof path cuts a hole in the cabin path, so one fill paints just
  // the glass between them. The rule belongs to the saved state and ends with the restore below.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  g.path(cr);
  r.path(cr);
  glass_fill(cr, -g.hw, g.hw);
  // The clip follows the same even-odd rule and so covers the glass alone. That is why the pillars
  // below can be drawn across the full width and still show only in the side windows.
  cairo_clip(cr);
  reflection(cr, r.x1 + c.ws * 0.3, g.hw, 7);
  reflection(cr, g.x0 + c.rw * 0.2, g.hw, 4);
  // door pillars across the side windows
  set(cr, trim);
  for (int i = 1; i <= c.pillars; ++i) {
    // Pillars split the roof length into equal parts. With a roof from -40 to 20 and two pillars
    // they stand at -20 and 0.
    const double bx = r.x0 + (r.x1 - r.x0) * i / (c.pillars + 1);
    cairo_rectangle(cr, bx - 2.5, -g.hw - 2, 5, 2 * g.hw + 4);
  }
  cairo_fill(cr);
  if (has(c, split_screen)) {
    cairo_rectangle(cr, r.x1, -1.5, c.ws + 4, 3);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  g.path(cr);
  outline(cr, 2.2);
  if (c.roof == soft_top) {
    // A soft top gets its own opaque colours here, which hide any stripes underneath, and car_body
    // paints no roof for it.
    r.path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -r.hw, 0, r.hw);
    stop(p, 0, hex(0x2e3037));
    stop(p, 0.45, hex(0x4a4d56));
    stop(p, 1, hex(0x2a2c32));
    fill_pattern(cr, p);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    set(cr, hex(0x23252b));
    cairo_set_line_width(cr, 1.6);
    lines_across(cr, r.x0 + 10, r.x1 - 4, 12, -r.hw, r.hw);
    cairo_stroke(cr);
    cairo_restore(cr);
  } else if (c.roof == glass_roof) {
    // The pane is 5 units smaller on every side, so a rim of the painted roof stays visible around
    // it.
    Blob pane = r;
    pane.x0 += 5;
    pane.x1 -= 5;
    pane.hw -= 5;
    pane.path(cr);
    glass_fill(cr, -pane.hw, pane.hw);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    reflection(cr, (pane.x0 + pane.x1) / 2, pane.hw, 10);
    set(cr, trim);
    cairo_rectangle(cr, (pane.x0 + pane.x1) / 2 - 2, -pane.hw, 4, 2 * pane.hw);
    cairo_fill(cr);
    cairo_restore(cr);
    pane.path(cr);
    outline(cr, 1.6);
  } else if (has(c, sunroof)) {
    // Reached for neither a soft top nor a glass roof, as those branches come first; the flag has
    // no effect on them.
    const double cx = (r.x0 + r.x1) / 2 + 2;
    rrect_c(cr, cx, 0, std::min(30.0, (r.x1 - r.x0) * 0.45), r.hw * 1.1, 4);
    glass_fill(cr, -r.hw * 0.55, r.hw * 0.55);
    outline(cr, 1.6);
  }
  r.path(cr);
  outline(cr, 1.4);
  // mirrors at the front of the side windows
  const double mx = r.x1 + 2;
  for (int side : {-1, 1}) {
    // Measured on the body and not on the cabin, so the mirrors stay at the car's edge where the
    // body is waisted or bulges. Each reaches from 2.5 inside that edge to 4.5 outside it.
    const double edge = c.body().half(mx);
    rrect_c(cr, mx, side * (edge + 1), 8, 7, 2.5);
    set(cr, trim);
    cairo_fill_preserve(cr);
    outline(cr, 1.4);
  }
}

// Runs before draw_cabin, so the windows cover the stripes while a hard roof lets them run
// through.
void draw_stripes(cairo_t* cr, const CarLook& c) {
  const double l2 = half_len(c);
  const Rgb s = hex(c.stripe);
  cairo_save(cr);
  // Clipped to the body alone, so the stripes do not spill onto mudguards, pods or wings.
  c.body().path(cr);
  cairo_clip(cr);
  set(cr, s);
  if (has(c, twin_stripes)) {
    // The two bands cover -12 to -4 and 4 to 12, which leaves a gap of 8 along the centre line.
    cairo_rectangle(cr, -l2, -12, 2 * l2, 8);
    cairo_rectangle(cr, -l2, 4, 2 * l2, 8);
    cairo_fill(cr);
  }
  if (has(c, center_stripe)) {
    cairo_rectangle(cr, -l2, -6, 2 * l2, 12);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  if (has(c, side_stripe)) {
    const Blob b = c.body();
    cairo_set_line_width(cr, 3.5);
    set(cr, s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
      bool first = true;
      // Follows the body's edge 6 units in, sampled every 4 units. It stops short of both ends,
      // where the caps turn in sharply.
      for (double x = -l2 + 22; x <= l2 - 30; x += 4) {
        const double y = side * (b.half(x) - 6);
        if (first) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        first = false;
      }
      cairo_stroke(cr);
    }
  }
}

void flower(cairo_t* cr, double x, double y, double r, Rgb petal) {
  // Five petals 72 degrees apart. Their centres lie at 0.55 r and their radius is 0.45 r, so the
  // flower reaches exactly r.
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * pi / 5;
    ellipse(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.45, r * 0.45);
  }
  set(cr, petal);
  cairo_fill(cr);
  cairo_arc(cr, x, y, r * 0.32, 0, 2 * pi);
  set(cr, hex(0xffd23f));
  cairo_fill(cr);
}

// Each flag adds its own part independently of the others, and the order of the blocks is the
// stacking order: a later part covers an earlier one where they meet.
void draw_extras(cairo_t* cr, const CarLook& c) {
  const double l2 = half_len(c);
  const double hw = c.half_w();
  const Blob b = c.body();
  const Blob g = greenhouse(c);
  const Blob r = roof_of(c);
  const Rgb s = hex(c.stripe);
  auto dark_part = [&](double lw = 1.6) {
    set(cr, trim);
    cairo_fill_preserve(cr);
    outline(cr, lw);
  };
  auto chrome_part = [&](double lw = 1.4) {
    set(cr, chrome_c);
    cairo_fill_preserve(cr);
    outline(cr, lw);
  };
  if (has(c, pickup_bed)) {
    // The box_f that ends a cargo box also ends the bed, here with a rim of body 6 units wide left
    // along each side.
    const double x0 = -l2 + 8, x1 = c.box_f * l2;
    rrect_c(cr, (x0 + x1) / 2, 0, x1 - x0, 2 * (hw - 6), 4);
    set(cr, hex(0x33363e));
    cairo_fill_preserve(cr);
    outline(cr, 2);
    set(cr, hex(0x444852));
    cairo_set_line_width(cr, 2);
    lines_along(cr, -hw + 14, hw - 10, 10, x0 + 4, x1 - 4);
    cairo_stroke(cr);
  }
  if (has(c, cargo_box)) {
    const double x0 = -l2 + 1, x1 = c.box_f * l2;
    set(cr, ink, 0.25);
    cairo_set_line_width(cr, 1.5);
    lines_across(cr, x0 + 14, x1 - 6, 14, -hw + 3, hw - 3);
    cairo_stroke(cr);
    rrect_c(cr, (x0 + x1) / 2, 0, x1 - x0, 2 * hw + 2, 7);
    outline(cr, 2.4);
  }
  if (has(c, louvres)) {
    // Slats go behind the cabin and stay in the rear part of the car. If the cabin reaches too far
    // back, x0 is not below x1 and no slat is drawn.
    const double x1 = std::min(g.x0 - 6, -l2 * 0.25), x0 = -l2 + c.cap_r * 0.55 + 6;
    set(cr, trim);
    cairo_set_line_width(cr, 2.2);
    for (double x = x0; x < x1; x += 6) {
      const double y = b.half(x) * 0.55;
      cairo_move_to(cr, x, -y);
      cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  }
  if (has(c, scoop)) {
    const double cx = (g.x1 + l2 - c.cap_f * 0.4) / 2;
    rrect_c(cr, cx, 0, 30, 18, 6);
    dark_part();
    set(cr, hex(0x15171c));
    rrect_c(cr, cx + 9, 0, 7, 12, 2);
    cairo_fill(cr);
  }
  if (has(c, blower)) {
    const double cx = l2 * 0.52;
    rrect_c(cr, cx, 0, 42, 34, 6);
    chrome_part();
    set(cr, hex(0x8d949e));
    cairo_set_line_width(cr, 2);
    for (double x = cx - 14; x <= cx + 14; x += 7) {
      cairo_move_to(cr, x, -14);
      cairo_line_to(cr, x, 14);
    }
    cairo_stroke(cr);
    rrect_c(cr, cx + 2, 0, 20, 16, 4);
    set(cr, hex(0x1d2026));
    cairo_fill_preserve(cr);
    outline(cr, 1.4);
    // headers running out to the sides
    for (int side : {-1, 1})
      for (int i = 0; i < 3; ++i) {
        // Three pipes a side, centred 3 units outside the body's half width, so that each covers
        // the edge.
        rrect_c(cr, cx - 12 + i * 12, side * (hw + 3), 6, 12, 3);
        chrome_part(1.2);
      }
  }
  if (has(c, vents)) {
    const double x = (g.x0 - 10);
    for (int side : {-1, 1}) {
      const double e = b.half(x);
      cairo_move_to(cr, x + 12, side * (e - 2));
      cairo_line_to(cr, x - 14, side * (e - 2));
      cairo_line_to(cr, x - 6, side * (e - 12));
      cairo_close_path(cr);
      set(cr, hex(0x17191e));
      cairo_fill_preserve(cr);
      outline(cr, 1.3);
    }
  }
  if (has(c, roof_unit)) {
    const double cx = (r.x0 + r.x1) / 2 - 20;
    rrect_c(cr, cx, 0, 70, r.hw * 1.1, 6);
    set(cr, hex(0xc9cdd3));
    cairo_fill_preserve(cr);
    outline(cr, 1.8);
    set(cr, hex(0x8d949e));
    cairo_set_line_width(cr, 2);
    for (double x = cx - 26; x <= cx + 26; x += 8) {
      cairo_move_to(cr, x, -r.hw * 0.4);
      cairo_line_to(cr, x, r.hw * 0.4);
    }
    cairo_stroke(cr);
    for (double x : {r.x0 + 22, r.x1 - 30}) {
      rrect_c(cr, x, 0, 22, 22, 3);
      set(cr, hex(0x9aa7b8));
      cairo_fill_preserve(cr);
      outline(cr, 1.6);
    }
  }
  if (has(c, roof_rack)) {
    set(cr, hex(0x4b505b));
    for (int side : {-1, 1}) {
      rrect_c(cr, (r.x0 + r.x1) / 2, side * (r.hw - 4), r.x1 - r.x0 - 6, 4, 2);
      cairo_fill(cr);
    }
    // The step is positive whenever the loop runs at all, since both need a roof longer than 12.
    // Changing one of these offsets alone could break that and make the loop endless.
    for (double x = r.x0 + 8; x < r.x1 - 4; x += (r.x1 - r.x0 - 12) / 3) {
      cairo_rectangle(cr, x - 1.5, -r.hw + 3, 3, 2 * r.hw - 6);
      cairo_fill(cr);
    }
    rrect_c(cr, (r.x0 + r.x1) / 2, 0, r.x1 - r.x0 - 4, 2 * r.hw - 4, 3);
    outline(cr, 1.3, ink, 0.6);
  }
  if (has(c, light_bar)) {
    const double x = r.x1 - 6;
    rrect_c(cr, x, 0, 8, 2 * r.hw + 2, 3);
    dark_part(1.4);
    for (double y = -r.hw + 6; y <= r.hw - 5; y += 9) {
      cairo_arc(cr, x, y, 3, 0, 2 * pi);
      set(cr, hex(0xfff4c8));
      cairo_fill(cr);
    }
  }
  if (has(c, rally_lamps)) {
    const double x = l2 - c.cap_f * 0.55;
    const double span = b.half(x) - 12;
    for (int i = 0; i < 4; ++i) {
      // Four lamps spread evenly over twice the span. A span of 30 puts them at -30, -10, 10 and
      // 30.
      const double y = -span + i * (2 * span / 3);
      cairo_arc(cr, x, y, 5.5, 0, 2 * pi);
      set(cr, hex(0xfff4c8));
      cairo_fill_preserve(cr);
      outline(cr, 1.6);
    }
  }
  if (has(c, spare_wheel)) {
    const double cx = (g.x1 + l2) / 2 + 4;
    cairo_arc(cr, cx, 0, 15, 0, 2 * pi);
    set(cr, tyre);
    cairo_fill_preserve(cr);
    outline(cr, 1.8);
    cairo_arc(cr, cx, 0, 7, 0, 2 * pi);
    set(cr, hex(0x9aa1ab));
    cairo_fill_preserve(cr);
    outline(cr, 1.2);
  }
  if (has(c, bull_bar)) {
    cairo_save(cr);
    // Only the strip from 7 behind the nose to 13 ahead of it is kept, so stroking the whole body
    // outline gives a bar that follows the shape of the nose.
    cairo_rectangle(cr, l2 - 7, -hw - 10, 20, 2 * hw + 20);
    cairo_clip(cr);
    b.path(cr);
    cairo_set_line_width(cr, 6);
    set(cr, ink);
    // A wide ink stroke under a narrower light one makes a tube with a dark rim of 1.5 on each
    // side. The path must survive the first stroke. The roll cage, the halo and the suspension
    // arms are drawn the same way.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    set(cr, hex(0xb9bfc8));
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  if (has(c, exhausts)) {
    for (int side : {-1, 1}) {
      rrect_c(cr, -l2 + 2, side * hw * 0.42, 10, 6, 3);
      chrome_part(1.2);
    }
  }
  if (has(c, spoiler)) {
    const double x = -l2 + c.cap_r * 0.5 + 3;
    const double e = b.half(x) - 2;
    rrect_c(cr, x, 0, 8, 2 * e, 3);
    dark_part();
  }
  if (has(c, wing)) {
    const double x = -l2 + 9;
    const double e = hw + c.poke - 2;
    rrect_c(cr, x + 8, -e * 0.5, 10, 4, 1);
    rrect_c(cr, x + 8, e * 0.5, 10, 4, 1);
    set(cr, trim);
    cairo_fill(cr);
    rrect_c(cr, x, 0, 12, 2 * e, 3);
    dark_part(1.8);
    set(cr, hex(0x4a4f5a));
    cairo_rectangle(cr, x - 3, -e + 4, 2, 2 * e - 8);
    cairo_fill(cr);
  }
  if (has(c, roll_cage)) {
    const double x0 = g.x0 + 4, x1 = g.x1 - c.ws * 0.6;
    const double y = g.hw - 4;
    cairo_move_to(cr, x0, -y);
    cairo_line_to(cr, x1, -y);
    cairo_line_to(cr, x1, y);
    cairo_line_to(cr, x0, y);
    cairo_close_path(cr);
    cairo_move_to(cr, x0, -y);
    cairo_line_to(cr, x1, y);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, -y);
    cairo_set_line_width(cr, 6);
    set(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    set(cr, hex(0xe8e8e8));
    cairo_stroke(cr);
  }
  if (has(c, roundel)) {
    // The roundel normally sits on the hood, but a scoop takes that place, so it then moves to the
    // middle of the roof.
    const double cx = has(c, scoop) ? (r.x0 + r.x1) / 2 : (g.x1 + l2 - c.cap_f * 0.3) / 2;
    const double rad = std::min(15.0, hw * 0.5);
    cairo_arc(cr, cx, 0, rad, 0, 2 * pi);
    set(cr, hex(0xf7f7f2));
    cairo_fill_preserve(cr);
    outline(cr, 2);
    cairo_save(cr);
    cairo_translate(cr, cx, 0);
    cairo_rotate(cr, pi / 2);  // readable from the side of the road, like a real door number
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, rad * (std::strlen(c.number) > 1 ? 1.0 : 1.3));
    cairo_text_extents_t te;
    cairo_text_extents(cr, c.number, &te);
    // Centres the inked part of the text and not its advance box. With a width of 10 and a bearing
    // of 1 the pen starts at -6, so the ink covers -5 to 5.
    cairo_move_to(cr, -te.width / 2 - te.x_bearing, -te.height / 2 - te.y_bearing);
    set(cr, ink);
    cairo_show_text(cr, c.number);
    cairo_restore(cr);
  }
  if (has(c, flowers)) {
    const Rgb petals[] = {hex(0xff5fa8), hex(0x4fc3ff), hex(0xfff07a), hex(0x8be36b)};
    int i = 0;
    for (double x = -l2 + 26; x < l2 - 30; x += 34, ++i)
      for (int side : {-1, 1}) flower(cr, x + (side > 0 ? 12 : 0), side * (b.half(x) - 10), 7, petals[(i + (side > 0)) % 4]);
    flower(cr, (r.x0 + r.x1) / 2, 0, 16, s);
  }
  if (has(c, rust)) {
    // The seed depends just on the length of the key and the width, so a car is seeded alike each
    // time it is drawn. A key of 5 characters and a width of 200 give 5085. Adding or removing a
    // draw in the loop moves the spots after it.
    Lcg rng(static_cast<uint32_t>(std::strlen(c.key) * 977 + c.width));
    for (int i = 0; i < 9; ++i) {
      const double x = rng.range(-l2 + 16, l2 - 16);
      const double e = b.half(x) - 6;
      const double y = rng.range(-e, e);
      ellipse(cr, x, y, rng.range(5, 11), rng.range(3, 7));
      set(cr, hex(0x8a4b22), 0.55);
      cairo_fill(cr);
      ellipse(cr, x + 1, y, rng.range(2, 4), rng.range(1.5, 3));
      set(cr, hex(0x5e2f14), 0.6);
      cairo_fill(cr);
    }
    // a primer-grey replacement panel
    rrect_c(cr, l2 * 0.55, -hw * 0.45, 26, hw * 0.6, 4);
    set(cr, hex(0x9a9c98), 0.9);
    cairo_fill_preserve(cr);
    outline(cr, 1.2, ink, 0.7);
  }
  if (has(c, taped)) {
    // The middle of the rear window, which is rw deep from the back of the cabin.
    const double x = g.x0 + c.rw * 0.5;
    cairo_move_to(cr, x - 8, -g.hw * 0.7);
    cairo_line_to(cr, x + 8, g.hw * 0.7);
    cairo_move_to(cr, x + 8, -g.hw * 0.7);
    cairo_line_to(cr, x - 8, g.hw * 0.7);
    cairo_set_line_width(cr, 5);
    set(cr, hex(0xc9c6b8));
    cairo_stroke(cr);
  }
  if (has(c, fenders)) {
    // running boards between the mudguards
    for (int side : {-1, 1}) {
      const double x0 = c.axle_r * l2 + c.tyre_l * 0.6, x1 = c.axle_f * l2 - c.tyre_l * 0.6;
      rrect_c(cr, (x0 + x1) / 2, side * (hw + 4), x1 - x0 + 6, 8, 2);
      dark_part(1.4);
    }
  }
  if (has(c, formula)) {
    // cockpit opening, helmet and the halo over it
    const double cx = -0.12 * l2;
    ellipse(cr, cx, 0, 26, hw * 0.62);
    set(cr, hex(0x15171c));
    cairo_fill_preserve(cr);
    outline(cr, 1.8);
    cairo_arc(cr, cx + 4, 0, 9, 0, 2 * pi);
    set(cr, hex(0xffd23f));
    cairo_fill_preserve(cr);
    outline(cr, 1.6);
    rrect_c(cr, cx + 8, 0, 5, 12, 2);
    set(cr, hex(0x2b3850));
    cairo_fill(cr);
    cairo_move_to(cr, cx - 10, -hw * 0.55);
    cairo_curve_to(cr, cx + 24, -hw * 0.55, cx + 24, hw * 0.55, cx - 10, hw * 0.55);
    cairo_move_to(cr, cx + 17, 0);
    cairo_line_to(cr, cx + 34, 0);
    cairo_set_line_width(cr, 5);
    set(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    set(cr, hex(0x5b616d));
    cairo_stroke(cr);
    const FormulaParts p = formula_parts(c);
    // The sign of x tells the front wing from the rear one. The end plates are 5 wide and centred
    // 2.5 inside the tip, so they finish flush with it.
    for (double x : {p.front_wing_x, p.rear_wing_x}) {
      const double len = x > 0 ? p.front_wing_len : p.rear_wing_len;
      const double half = x > 0 ? p.front_wing_half : p.rear_wing_half;
      for (int side : {-1, 1}) {
        rrect_c(cr, x, side * (half - 2.5), len + 2, 5, 1.5);
        dark_part(1.2);
      }
      set(cr, ink, 0.35);
      cairo_set_line_width(cr, 1.5);
      cairo_move_to(cr, x - len * 0.15, -half + 5);
      cairo_line_to(cr, x - len * 0.15, half - 5);
      cairo_stroke(cr);
    }
    // air intake above the driver
    ellipse(cr, cx - 24, 0, 6, 5);
    set(cr, hex(0x15171c));
    cairo_fill(cr);
  }
}

void draw_lights(cairo_t* cr, const CarLook& c) {
  const LightSpots s = light_spots(c);
  for (int side : {-1, 1}) {
    ellipse(cr, s.head_x, side * s.head_y, 4.5, 8);
    set(cr, head_c);
    cairo_fill_preserve(cr);
    outline(cr, 1.5);
    // The -2 is not multiplied by side, so both glints sit towards negative y, the side the body's
    // highlight is on too.
    ellipse(cr, s.head_x + 1, side * s.head_y - 2, 1.5, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    rrect_c(cr, s.tail_x, side * s.tail_y, 6, 14, 2.5);
    set(cr, tail_c);
    cairo_fill_preserve(cr);
    outline(cr, 1.5);
  }
}

void draw_bumpers(cairo_t* cr, const CarLook& c) {
  if (has(c, formula) || has(c, open_wheels)) return;
  const double l2 = half_len(c);
  const Rgb col = has(c, chrome) ? chrome_c : hex(0x3a3f4a);
  for (int end : {-1, 1}) {
    cairo_save(cr);
    // Each strip lets through just the end of the stroked body outline, so the bumper follows its
    // curve. The strips reach 100 units to either side, which limits the width of body this can
    // serve.
    if (end > 0)
      cairo_rectangle(cr, l2 - 4, -100, 20, 200);
    else
      cairo_rectangle(cr, -l2 - 16, -100, 20, 200);
    cairo_clip(cr);
    c.body().path(cr);
    cairo_set_line_width(cr, 7);
    set(cr, col);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// Only the outside edge of the painted silhouette, so the seams between its parts stay hidden.
void outer_outline(cairo_t* cr, const CarLook& c) {
  // The erasing below must act on the stroke alone. Without the group it would cut through
  // everything already drawn on the target.
  cairo_push_group(cr);
  cairo_new_path(cr);
  paint_path(cr, c);
  outline(cr, 5.5);
  // Removes the inner half of the stroke together with every seam inside the silhouette, leaving a
  // ring outside the paint. The operator goes back to its old value when the group is popped.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  paint_path(cr, c);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

}  // namespace

// Half width of the outline at x, not counting the offset cy. The taper, the waist and the wheel
// bulges are worked out first, then the end caps shrink the result. The blob must have x1 greater
// than x0. An x beyond an end is treated as the end itself, which gives 0 if that end has a cap.
double Blob::half(double x) const {
  const double l2 = (x1 - x0) / 2, xc = (x0 + x1) / 2;
  const double u = std::clamp((x - xc) / l2, -1.0, 1.0);
  // nose and tail are the share of hw left at each end before the caps. With hw 40 and a nose of
  // 0.8, halfway to the front gives 1 - 0.2 * 0.25 = 0.95, or 38.
  double base = u > 0 ? 1 - (1 - nose) * u * u : 1 - (1 - tail) * u * u;
  // Narrows the middle by the fraction waist, fading out smoothly towards the ends.
  base *= 1 - waist * std::exp(-(u / 0.3) * (u / 0.3));
  const double bf = (u - axle_f) / 0.16, br = (u - axle_r) / 0.16;
  // fender is added in drawing units at each axle and does not scale with hw. This is why half_w
  // sets room for it aside.
  double h = hw * base + fender * (std::exp(-bf * bf) + std::exp(-br * br));
  if (cap_f > 0 && x > x1 - cap_f) {
    const double t = std::clamp((x - (x1 - cap_f)) / cap_f, 0.0, 1.0);
    // A superellipse that goes from full width to 0 over the cap. At t = 0.6 an exponent of 2
    // keeps 0.8 of the width and an exponent of 4 about 0.97, so higher values look squarer.
    h *= std::pow(std::max(0.0, 1 - std::pow(t, sq_f)), 1 / sq_f);
  }
  if (cap_r > 0 && x < x0 + cap_r) {
    const double t = std::clamp(((x0 + cap_r) - x) / cap_r, 0.0, 1.0);
    h *= std::pow(std::max(0.0, 1 - std::pow(t, sq_r)), 1 / sq_r);
  }
  return h;
}

void Blob::path(cairo_t* cr) const {
  constexpr int n = 160;
  const double l2 = (x1 - x0) / 2, xc = (x0 + x1) / 2;
  cairo_new_sub_path(cr);
  for (int i = 0; i <= n; ++i) {
    // Cosine spacing crowds the points towards both ends, where the caps curve fastest. Even steps
    // would leave visible corners there.
    const double x = xc - l2 * std::cos(pi * i / n);
    cairo_line_to(cr, x, cy - half(x));
  }
  for (int i = n; i >= 0; --i) {
    const double x = xc - l2 * std::cos(pi * i / n);
    cairo_line_to(cr, x, cy + half(x));
  }
  cairo_close_path(cr);
}

double CarLook::len() const { return width - 2 * margin; }
// Takes off the margin, the tyres' poke and the wheel bulges, so that the widest parts still fit
// the frame. With a height of 100, a poke of 3 and a fender of 2 the body's half width is 41.
double CarLook::half_w() const { return (height - 2 * margin) / 2 - poke - fender; }

Blob CarLook::body() const {
  Blob b;
  b.x0 = -len() / 2;
  b.x1 = len() / 2;
  b.hw = half_w();
  b.nose = nose;
  b.tail = tail;
  b.cap_f = cap_f;
  b.cap_r = cap_r;
  b.sq_f = sq_f;
  b.sq_r = sq_r;
  b.waist = waist;
  b.fender = fender;
  b.axle_f = axle_f;
  b.axle_r = axle_r;
  return b;
}

// Gives one lamp of each pair, on the negative y side; callers multiply y by -1 and 1 to get both.
// Everything that draws or lights a lamp takes its place from here, so the glows stay on the
// lamps.
LightSpots light_spots(const CarLook& c) {
  const Blob b = c.body();
  const double l2 = c.len() / 2;
  LightSpots s;
  s.head_x = l2 - std::max(6.0, c.cap_f * 0.3);
  // 9 units in from the edge, which leaves the lamp, 8 units from centre to rim, just inside the
  // body.
  s.head_y = -(b.half(s.head_x) - 9);
  s.tail_x = -l2 + std::max(5.0, c.cap_r * 0.28);
  s.tail_y = -(b.half(s.tail_x) - 9);
  if (c.extras & formula) {
    s.head_x = l2 * 0.55;
    s.head_y = -(b.half(s.head_x) - 4);
    s.tail_x = -l2 + 26;
    // Mirrored at 4 units from the centre line, the two lamps, each 14 wide, overlap and read as
    // one light from -11 to 11.
    s.tail_y = -4;
  }
  return s;
}

void car_shadow(cairo_t* cr, const CarLook& c) {
  soft_shadow(cr, [&](cairo_t* p) {
    paint_path(p, c);
    // Tyres are added just for open wheels, where they stand apart from the painted shape.
    if (c.extras & open_wheels)
      for (const Tyre& t : tyres(c)) rrect_c(p, t.x, t.y, t.l, t.w, 4);
  }, 0.45, 4);
}

void car_body(cairo_t* cr, const CarLook& c) {
  const Blob b = c.body();
  const double l2 = c.len() / 2;
  // Adds back what half_w took off, so the shading runs over the full painted width.
  const double hw_all = c.half_w() + c.poke + c.fender;
  outer_outline(cr, c);
  cairo_new_path(cr);
  paint_path(cr, c);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -hw_all, 0, hw_all);
  grey_stop(p, 0, 0.76);
  grey_stop(p, 0.2, 0.95);
  grey_stop(p, 0.42, 1.0);
  grey_stop(p, 0.72, 0.9);
  grey_stop(p, 1, 0.64);
  fill_pattern(cr, p);
  cairo_save(cr);
  // Uses the silhouette still in the path after the fill. All shading and panel lines up to the
  // matching restore stay inside the paint.
  cairo_clip(cr);
  // ends fall away from the light
  cairo_save(cr);
  // Scaling turns the circular gradient into an ellipse that fits the car. It is clear up to 0.55
  // of the way out and reaches an alpha of about 0.19 at the nose and tail. The scale must be
  // undone before the panel lines, or their width would be stretched.
  cairo_scale(cr, l2, hw_all);
  cairo_pattern_t* ends = cairo_pattern_create_radial(0, 0, 0.55, 0, 0, 1.08);
  cairo_pattern_add_color_stop_rgba(ends, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(ends, 1, 0, 0, 0, 0.22);
  cairo_set_source(cr, ends);
  cairo_paint(cr);
  cairo_pattern_destroy(ends);
  cairo_restore(cr);
  // panel lines: hood, boot and doors
  const Blob g = greenhouse(c);
  grey(cr, 0.5, 0.7);
  cairo_set_line_width(cr, 1.3);
  if (c.roof != no_cabin && !(c.extras & (cargo_box | formula))) {
    const double hood = g.x1 + (l2 - g.x1) * 0.18 + 4;
    cairo_move_to(cr, hood + 6, -b.half(hood) + 5);
    cairo_curve_to(cr, hood - 2, -b.half(hood) * 0.4, hood - 2, b.half(hood) * 0.4, hood + 6,
                   b.half(hood) - 5);
    cairo_stroke(cr);
    const double boot = g.x0 - 8;
    // The boot line needs a cabin that ends more than 32 units ahead of the tail; on a shorter
    // tail it is left out.
    if (boot > -l2 + 24) {
      cairo_move_to(cr, boot - 4, -b.half(boot) + 5);
      cairo_curve_to(cr, boot + 3, -b.half(boot) * 0.4, boot + 3, b.half(boot) * 0.4, boot - 4,
                     b.half(boot) - 5);
      cairo_stroke(cr);
    }
    for (int side : {-1, 1}) {
      const double dx = (g.x0 + g.x1) / 2;
      cairo_move_to(cr, dx, side * b.half(dx));
      cairo_line_to(cr, dx, side * (b.half(dx) - 8));
      cairo_stroke(cr);
    }
  }
  // a soft highlight along the upper flank
  cairo_pattern_t* hl = cairo_pattern_create_linear(0, -hw_all, 0, -hw_all * 0.2);
  cairo_pattern_add_color_stop_rgba(hl, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(hl, 0.5, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(hl, 1, 1, 1, 1, 0);
  cairo_set_source(cr, hl);
  cairo_rectangle(cr, -l2 * 0.7, -hw_all, l2 * 1.4, hw_all * 0.8);
  cairo_fill(cr);
  cairo_pattern_destroy(hl);
  cairo_restore(cr);
  // the painted roof, raised a little above the body
  if (c.roof == hard_roof || c.roof == glass_roof) {
    // Painted in greys here so that the roof takes the tint along with the body. draw_cabin later
    // adds the windows around it.
    const Blob r = roof_of(c);
    r.path(cr);
    cairo_pattern_t* rp = cairo_pattern_create_linear(0, -r.hw, 0, r.hw);
    grey_stop(rp, 0, 0.9);
    grey_stop(rp, 0.35, 1.0);
    grey_stop(rp, 1, 0.8);
    fill_pattern(cr, rp);
    cairo_new_path(cr);
  }
  cairo_new_path(cr);
}

void car_details(cairo_t* cr, const CarLook& c) {
  const bool exposed = (c.extras & open_wheels) != 0;
  // The tyres get a group of their own so that the cut-out below removes just their hidden part.
  cairo_push_group(cr);
  for (const Tyre& t : tyres(c)) tyre_shape(cr, t, exposed);
  if (!exposed) {
    // Erases the tyres wherever the car is painted, since this layer lies over the body. What
    // remains is the part that sticks out past the silhouette.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    paint_path(cr, c);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  if (exposed) {
    // suspension arms from the body out to each wheel
    for (const Tyre& t : tyres(c)) {
      // Starts 3 units inside the body so that no gap shows at the joint. Two arms per wheel meet
      // at its centre.
      const double from = (t.y > 0 ? 1 : -1) * (c.half_w() - 3);
      cairo_move_to(cr, t.x - 8, from);
      cairo_line_to(cr, t.x, t.y);
      cairo_move_to(cr, t.x + 8, from);
      cairo_line_to(cr, t.x, t.y);
    }
    cairo_set_line_width(cr, 4.5);
    set(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    set(cr, hex(0x6b717c));
    cairo_stroke(cr);
  }
  draw_stripes(cr, c);
  draw_cabin(cr, c);
  draw_lights(cr, c);
  draw_bumpers(cr, c);
  draw_extras(cr, c);
  // Drawn last so that the dark edge is not broken by the parts added above.
  outer_outline(cr, c);
}

void car_brake(cairo_t* cr, const CarLook& c) {
  const LightSpots s = light_spots(c);
  for (int side : {-1, 1}) glow(cr, s.tail_x + 1, side * s.tail_y, 17, brake_c);
  for (int side : {-1, 1}) {
    // The same size and corner radius as the tail lamp in draw_lights, so the lit lamp covers the
    // dark one exactly. It comes after both glows so that they do not wash it out.
    rrect_c(cr, s.tail_x, side * s.tail_y, 6, 14, 2.5);
    set(cr, hex(0xff5a4a));
    cairo_fill(cr);
  }
}

void car_hazard(cairo_t* cr, const CarLook& c) {
  const LightSpots s = light_spots(c);
  for (int side : {-1, 1}) {
    // The lamp's y is negative, so taking off 4 moves the amber glow outwards before it is
    // mirrored: -30 becomes -34 on one side and 34 on the other.
    glow(cr, s.head_x + 2, side * (s.head_y - 4), 14, amber);
    glow(cr, s.tail_x + 1, side * (s.tail_y - 4), 14, amber);
  }
}

void car_frame(cairo_t* cr, const CarLook& c, int frame) {
  // Moves the origin to the middle of the frame, as all the drawing above expects. The shift is
  // not undone, so a caller that goes on using cr must save and restore it.
  cairo_translate(cr, c.width / 2.0, c.height / 2.0);
  switch (frame) {
    case 0: car_shadow(cr, c); break;
    case 1: car_body(cr, c); break;
    case 2: car_details(cr, c); break;
    case 3: car_brake(cr, c); break;
    default: car_hazard(cr, c); break;
  }
}

// Draws into an image of its own, multiplies each pixel by the tint and puts the result on cr. The
// callback gets a fresh context with the origin at the top left corner, so nothing set on cr
// affects it. White takes the full tint and greys give darker shades of it.
void draw_tinted(cairo_t* cr, int width, int height, Rgb tint, const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* t = cairo_create(img);
  draw(t);
  cairo_destroy(t);
  // Cairo needs the flush before its pixels are touched directly, and the dirty mark afterwards,
  // so that it does not use stale contents.
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  // The tint's channels must lie between 0 and 1. A larger one could push a product past 8 bits
  // and into the neighbouring channel.
  const uint32_t mr = static_cast<uint32_t>(std::lround(tint.r * 255));
  const uint32_t mg = static_cast<uint32_t>(std::lround(tint.g * 255));
  const uint32_t mb = static_cast<uint32_t>(std::lround(tint.b * 255));
  for (int y = 0; y < height; ++y) {
    // The stride counts bytes and may be larger than the row's pixels, so the offset is added
    // before the cast.
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      // Colours are stored already multiplied by alpha, so scaling them by at most 1 keeps them
      // valid while alpha stays as it is. A red of 200 with a factor of 128 becomes 100.
      row[x] = (a << 24) | ((r * mr / 255) << 16) | ((g * mg / 255) << 8) | (b * mb / 255);
    }
  }
  cairo_surface_mark_dirty(img);
  cairo_save(cr);
  // Ignores the caller's transform, so the image lands at the target's pixel origin without
  // scaling. The restore below brings the transform back.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
}

}  // namespace veh
