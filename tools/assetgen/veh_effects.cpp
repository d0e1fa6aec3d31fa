// Run effects: particle images, skid mark, crosshair, rings, overlays, the jet, rockets, the steel
// ball, the repair symbol, the pickup shadow and the power-up slot.
#include "registry.h"
#include "veh_draw.h"

#include <cmath>
#include <string>

namespace {

using namespace veh;

// Registers one sprite by appending it to the shared list. A negative xo or yo means "use the
// middle" and each is tested on its own, so 0 is a real origin at the left or top edge, while an
// origin outside those edges cannot be expressed.
void push(const std::string& name, int w, int h, int frames, std::function<void(cairo_t*, int)> draw,
          double xo = -1, double yo = -1) {
  assetgen::sprites().push_back(
      {name, w, h, xo < 0 ? w / 2.0 : xo, yo < 0 ? h / 2.0 : yo, frames, std::move(draw)});
}

// Fills a white disc whose alpha follows the given {offset, alpha} stops, with offset 0 at the
// centre and 1 at r. The arc is added to the current path, so that path must be empty on entry; a
// leftover point would be joined to the disc by a line.
void radial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<std::pair<double, double>> alphas) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  for (auto [at, a] : alphas) cairo_pattern_add_color_stop_rgba(p, at, 1, 1, 1, a);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * pi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// "138": an energy shard ring for the shockwave burst (tinted red, additive).
void shock_particle(cairo_t* cr) {
  // The band peaks at 0.78 * 31, about 24 px from the centre. Cairo extends the last stop
  // outwards, so the clear stop at 1 is what keeps the corners transparent when the whole surface
  // is painted.
  cairo_pattern_t* p = cairo_pattern_create_radial(32, 32, 0, 32, 32, 31);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.1);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.78, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// "139": a bright flash with soft rays.
void flash_particle(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  for (int i = 0; i < 8; ++i) {
    // Save and restore around each ray keep the rotations from adding up. The gradient is set
    // under the rotated transform, so it fades along its own ray from the centre to the tip.
    cairo_save(cr);
    cairo_rotate(cr, i * pi / 4);
    cairo_move_to(cr, 0, -3);
    cairo_line_to(cr, 31, 0);
    cairo_line_to(cr, 0, 3);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 31, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  // Drawn last, and back in image coordinates, so the bright core hides where the eight ray bases
  // meet.
  radial(cr, 32, 32, 30, {{0, 1}, {0.2, 0.95}, {0.5, 0.4}, {1, 0}});
}

// "140": a lumpy smoke puff in white, so particle colours tint it.
void smoke_particle(cairo_t* cr) {
  // The fixed seed makes each run draw the same puff. The lobes sit about 51 degrees apart with
  // some jitter, and the farthest reach is 13 + 17 = 30 px from the centre, inside the 32 px half
  // size; larger ranges would cut the puff off at the sprite's edge.
  Lcg rng(140);
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2 * pi / 7 + rng.range(-0.3, 0.3);
    const double d = rng.range(8, 13);
    radial(cr, 32 + std::cos(a) * d, 32 + std::sin(a) * d, rng.range(13, 17), {{0, 0.55}, {0.6, 0.35}, {1, 0}});
  }
  radial(cr, 32, 32, 22, {{0, 0.8}, {0.6, 0.5}, {1, 0}});
}

// "141": a spark streak along +x, turned along its motion.
void spark_particle(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 32, 8);
  cairo_scale(cr, 31, 7);
  // Working in a unit circle scaled to 31 by 7 squashes the gradient together with the shape. The
  // inner focus at 0.35 puts the hottest point at x = 32 + 0.35 * 31, about 43, so the streak is
  // brighter towards its +x end.
  cairo_pattern_t* p = cairo_pattern_create_radial(0.35, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Alternates outer and inner vertices, starting straight up since y grows downwards; five points
// give ten vertices 36 degrees apart. The first cairo_line_to acts as a move only when there is no
// current point, so the path must be empty on entry.
void star_path(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5) {
  for (int i = 0; i < points * 2; ++i) {
    const double a = -pi / 2 + i * pi / points;
    const double r = i % 2 ? inner : outer;
    cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  cairo_close_path(cr);
}

// "144": a star for the pickup burst, white with a soft glow.
void star_particle(cairo_t* cr) {
  radial(cr, 16, 16, 16, {{0, 0.6}, {1, 0}});
  star_path(cr, 16, 16, 14, 6);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
}

// Skid mark: 8 px of tyre rubber, uniform along x so it stretches to any length; its origin is
// the right end, where the wheel is.
void skid(cairo_t* cr) {
  // The stops mirror about y = 7, which is also the origin's height, and span the full 14 px, so
  // the mark fades out equally at both edges. Changing the sprite's height means changing this
  // span too.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 14);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.08, 0.08, 0.1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.25, 0.08, 0.08, 0.1, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.08, 0.08, 0.1, 0.62);
  cairo_pattern_add_color_stop_rgba(p, 0.75, 0.08, 0.08, 0.1, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.08, 0.08, 0.1, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// Crosshair: white with dark edges, tinted red by the game.
void crosshair(cairo_t* cr) {
  // The translation is left in place on return, as in the jet, rocket and repair symbol, so the
  // context needs its transform restored before anything else is drawn in image coordinates.
  cairo_translate(cr, 48, 48);
  // Strokes the current path twice, first in ink 3 px wider and then in white, which leaves a 1.5
  // px dark rim on each side. The second stroke also clears the path, so the next arc is not
  // joined to the previous shape.
  auto both = [&](double w) {
    set(cr, ink, 0.9);
    cairo_set_line_width(cr, w + 3);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, 0, 0, 34, 0, 2 * pi);
  both(4);
  cairo_arc(cr, 0, 0, 18, 0, 2 * pi);
  both(2.5);
  for (int i = 0; i < 4; ++i) {
    const double a = i * pi / 2;
    cairo_move_to(cr, std::cos(a) * 24, std::sin(a) * 24);
    cairo_line_to(cr, std::cos(a) * 44, std::sin(a) * 44);
    both(4);
  }
  cairo_arc(cr, 0, 0, 4, 0, 2 * pi);
  set(cr, ink, 0.9);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_arc(cr, 0, 0, 2.5, 0, 2 * pi);
  cairo_fill(cr);
}

// Ring of the shields and the shockwave: a bright band with a faint fill, tinted by the game.
void ring(cairo_t* cr) {
  // The band is brightest at 0.92 * 127, about 117 px from the centre, and falls to clear just
  // inside the sprite's edge.
  cairo_pattern_t* p = cairo_pattern_create_radial(128, 128, 0, 128, 128, 127);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.06);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.16);
  cairo_pattern_add_color_stop_rgba(p, 0.86, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.92, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.96, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  // hex facets hint at a force field
  cairo_save(cr);
  // The facets stop at 108 px, just short of the bright band that starts at 0.86 * 127, about 109.
  // A clip can only be narrowed, so the surrounding save and restore are needed to lift it again.
  cairo_arc(cr, 128, 128, 108, 0, 2 * pi);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_set_line_width(cr, 2);
  for (int row = -5; row <= 5; ++row)
    for (int col = -5; col <= 5; ++col) {
      // Odd rows shift by half a column to form a honeycomb; row % 2 is -1 for negative odd rows,
      // which still counts as true. A hexagon of radius 20 is about 34.6 px wide, so the 36 px
      // pitch leaves a narrow gap between neighbours.
      const double cx = 128 + col * 36 + (row % 2 ? 18 : 0), cy = 128 + row * 31;
      // Without a new sub-path the first line would start from the previous hexagon, where closing
      // it left the current point.
      cairo_new_sub_path(cr);
      for (int k = 0; k < 6; ++k) {
        const double a = pi / 6 + k * pi / 3;
        cairo_line_to(cr, cx + std::cos(a) * 20, cy + std::sin(a) * 20);
      }
      cairo_close_path(cr);
    }
  // One stroke for the whole grid keeps the faint alpha even; separate strokes would add up where
  // lines touch.
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Full-view overlays, stretched over the whole view and tinted: a vignette with motion streaks.
void slow_overlay(cairo_t* cr) {
  cairo_save(cr);
  // Scaling by half the view makes the vignette an ellipse that follows the 16:9 shape: the middle
  // of each edge lies at radius 1 and the corners at about 1.41, just inside the outer stop at
  // 1.45. The scale is undone before the streaks so that their widths stay even.
  cairo_scale(cr, 256 / 2.0, 144 / 2.0);
  cairo_pattern_t* p = cairo_pattern_create_radial(1, 1, 0.45, 1, 1, 1.45);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.95);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  Lcg rng(24);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 26; ++i) {
    const double y = rng.range(4, 140);
    // Runs from 0 at mid-height to nearly 1 at the top and bottom, making the outer streaks longer
    // and stronger. At y = 4 it is about 0.94, which gives at most 70 * 1.34 = 94 px and an alpha
    // near 0.62, so the range for x below always stays positive.
    const double edge = std::abs(y - 72) / 72;
    const double len = rng.range(20, 70) * (0.4 + edge);
    const double x = rng.range(0, 256 - len);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len, y);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.15 + 0.5 * edge);
    cairo_set_line_width(cr, rng.range(1.5, 3.5));
    cairo_stroke(cr);
  }
}

// Drunk overlay: a wobbling vignette with bubbles, tinted with the colour wheel.
void drunk_overlay(cairo_t* cr) {
  cairo_save(cr);
  cairo_scale(cr, 256 / 2.0, 144 / 2.0);
  cairo_pattern_t* p = cairo_pattern_create_radial(1, 1, 0.35, 1, 1, 1.45);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.4);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  Lcg rng(25);
  for (int i = 0; i < 34; ++i) {
    double x = rng.range(0, 256), y = rng.range(0, 144);
    const double dx = (x - 128) / 128, dy = (y - 72) / 72;
    // Bubbles within about 0.67 of the centre, measured in half views, move outwards by 1.6 to
    // thin out the middle. For example x = 192, y = 72 has dx = 0.5, and 0.25 is below 0.45, so x
    // becomes 230.4. One very near the centre still stays close to it.
    if (dx * dx + dy * dy < 0.45) {
      x = 128 + dx * 128 * 1.6;
      y = 72 + dy * 72 * 1.6;
    }
    const double r = rng.range(3, 9);
    cairo_arc(cr, x, y, r, 0, 2 * pi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, 0, 2 * pi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
  }
}

// ------------------------------------------------------------------ jet

constexpr int jet_w = 384, jet_h = 320;

// Traces the silhouette around the origin, so callers translate to the sprite's centre first. The
// points run down the y < 0 side and return along its mirror image, so a vertex moved on one side
// needs its twin moved too. The signature lets soft_shadow take this function directly.
void jet_path(cairo_t* cr) {
  // nose at +x; the origin is the sprite's centre, the exhaust at -192
  const double pts[][2] = {{188, 0},   {150, -10}, {60, -20},  {20, -40},  {-40, -150}, {-78, -150},
                           {-62, -34}, {-130, -28}, {-150, -92}, {-176, -92}, {-172, -18}, {-186, -12},
                           {-186, 12}, {-172, 18},  {-176, 92}, {-150, 92}, {-130, 28}, {-62, 34},
                           {-78, 150}, {-40, 150},  {20, 40},   {60, 20},   {150, 10}};
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  for (auto& p : pts) cairo_line_to(cr, p[0], p[1]);
  cairo_close_path(cr);
}

void jet(cairo_t* cr) {
  cairo_translate(cr, jet_w / 2.0, jet_h / 2.0);
  jet_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -150, 0, 150);
  stop(p, 0, hex(0x6f7a86));
  stop(p, 0.42, hex(0xb4bec9));
  stop(p, 0.58, hex(0xa3adb9));
  stop(p, 1, hex(0x5d6773));
  fill_pattern(cr, p);
  cairo_save(cr);
  // The gradient fill kept the silhouette on the path, and the clip now consumes it, confining the
  // patches and panel lines to the airframe.
  cairo_clip(cr);
  // camouflage patches
  Lcg rng(19);
  for (int i = 0; i < 14; ++i) {
    ellipse(cr, rng.range(-150, 120), rng.range(-120, 120), rng.range(14, 30), rng.range(8, 18));
    set(cr, hex(0x56606b), 0.45);
    cairo_fill(cr);
  }
  // panel lines
  set(cr, ink, 0.35);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 20, -40);
  cairo_line_to(cr, 20, 40);
  cairo_move_to(cr, -62, -34);
  cairo_line_to(cr, -62, 34);
  cairo_move_to(cr, -150, 0);
  cairo_line_to(cr, 150, 0);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The path has to be traced again, and only after the clip is lifted, or the outer half of the 3
  // px outline would be cut away.
  jet_path(cr);
  outline(cr, 3);
  // roundels and wing-tip missiles
  for (int side : {-1, 1}) {
    cairo_arc(cr, -40, side * 100, 12, 0, 2 * pi);
    set(cr, hex(0x2b63c4));
    cairo_fill_preserve(cr);
    outline(cr, 1.5);
    cairo_arc(cr, -40, side * 100, 5, 0, 2 * pi);
    set(cr, hex(0xd8282b));
    cairo_fill(cr);
    // The wing tip spans x = -78 to -40 at this height and the missile -74 to -18, so it sticks
    // out 22 px ahead of the tip.
    rrect_c(cr, -46, side * 150, 56, 7, 3);
    set(cr, hex(0xe9ebee));
    cairo_fill_preserve(cr);
    outline(cr, 1.5);
  }
  // canopy
  ellipse(cr, 92, 0, 36, 11);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -11, 0, 11);
  stop(g, 0, hex(0x2b3850));
  stop(g, 0.4, hex(0xd6a33a));
  stop(g, 1, hex(0x5b3c12));
  fill_pattern(cr, g);
  outline(cr, 2);
  ellipse(cr, 100, -4, 12, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_fill(cr);
  // engine nozzles
  for (int side : {-1, 1}) {
    rrect_c(cr, -184, side * 7, 10, 12, 3);
    set(cr, hex(0x3a3e47));
    cairo_fill_preserve(cr);
    outline(cr, 1.5);
  }
}

// Uses the jet's size and centre, so both sprites line up when placed at the same point. With a
// feather of 5 the widest ring is a 10 px stroke, reaching 5 px past the silhouette.
void jet_shadow(cairo_t* cr) {
  cairo_translate(cr, jet_w / 2.0, jet_h / 2.0);
  soft_shadow(cr, jet_path, 0.35, 5);
}

// ------------------------------------------------------------------ rocket, ball

void rocket(cairo_t* cr, int frame) {
  cairo_translate(cr, 32, 12);
  const Rgb body = frame == 0 ? hex(0xe9ebee) : hex(0xf2d23a);
  const Rgb tip = frame == 0 ? hex(0xd8282b) : hex(0xd8282b);
  // fins
  for (int side : {-1, 1}) {
    cairo_move_to(cr, -12, side * 4);
    cairo_line_to(cr, -26, side * 11);
    cairo_line_to(cr, -28, side * 4);
    cairo_close_path(cr);
    set(cr, frame == 0 ? hex(0x5b616d) : hex(0xd8282b));
    cairo_fill_preserve(cr);
    outline(cr, 1.5);
  }
  cairo_move_to(cr, -28, -5);
  cairo_line_to(cr, 14, -5);
  cairo_curve_to(cr, 24, -5, 30, -2, 31, 0);
  cairo_curve_to(cr, 30, 2, 24, 5, 14, 5);
  cairo_line_to(cr, -28, 5);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -5, 0, 5);
  stop(p, 0, {body.r * 0.8, body.g * 0.8, body.b * 0.8});
  stop(p, 0.35, body);
  stop(p, 1, {body.r * 0.65, body.g * 0.65, body.b * 0.65});
  fill_pattern(cr, p);
  outline(cr, 1.8);
  cairo_save(cr);
  // Repaints the nose in the tip colour over the finished body. The nose path closes with a
  // straight edge at x = 14, and starting the clip at 16 hides that edge's stroke, so no ink line
  // crosses the body.
  cairo_rectangle(cr, 16, -8, 20, 16);
  cairo_clip(cr);
  cairo_move_to(cr, 14, -5);
  cairo_curve_to(cr, 24, -5, 30, -2, 31, 0);
  cairo_curve_to(cr, 30, 2, 24, 5, 14, 5);
  cairo_close_path(cr);
  set(cr, tip);
  cairo_fill_preserve(cr);
  outline(cr, 1.8);
  cairo_restore(cr);
  if (frame == 1) {
    // seeker eye of the homing missile
    cairo_arc(cr, 24, 0, 2.5, 0, 2 * pi);
    set(cr, hex(0x48e0ff));
    cairo_fill(cr);
    rrect_c(cr, -4, 0, 6, 10, 1);
    set(cr, hex(0x23262e));
    cairo_fill(cr);
  }
  // exhaust flame behind
  cairo_move_to(cr, -28, -3.5);
  // The flame ends at x = -32, exactly the sprite's left edge after the translation, so a longer
  // one would be cut off.
  cairo_line_to(cr, -32, 0);
  cairo_line_to(cr, -28, 3.5);
  cairo_close_path(cr);
  set(cr, hex(0xffb43a));
  cairo_fill(cr);
}

void steel_ball(cairo_t* cr) {
  cairo_arc(cr, 24, 24, 21, 0, 2 * pi);
  // The small inner circle sits up and left of the ball's centre, which moves the highlight there.
  // The outer radius of 22 exceeds the ball's 21, so the rim stops just short of the darkest stop.
  cairo_pattern_t* p = cairo_pattern_create_radial(17, 16, 1, 24, 24, 22);
  stop(p, 0, {1, 1, 1});
  stop(p, 0.25, hex(0xdfe3ea));
  stop(p, 0.7, hex(0x7d8591));
  stop(p, 1, hex(0x3d434d));
  fill_pattern(cr, p);
  outline(cr, 2.5);
  ellipse(cr, 27, 33, 9, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_fill(cr);
}

// ------------------------------------------------------------------ repair symbol

// A green cross with a wrench; frames 8, 9 and 10 carry the repair amount (every other frame is
// the plain symbol, so any index draws something sensible).
void repair_symbol(cairo_t* cr, int frame) {
  cairo_translate(cr, 32, 32);
  cairo_new_path(cr);
  const double a = 9, b = 26;
  cairo_move_to(cr, -a, -b);
  cairo_line_to(cr, a, -b);
  cairo_line_to(cr, a, -a);
  cairo_line_to(cr, b, -a);
  cairo_line_to(cr, b, a);
  cairo_line_to(cr, a, a);
  cairo_line_to(cr, a, b);
  cairo_line_to(cr, -a, b);
  cairo_line_to(cr, -a, a);
  cairo_line_to(cr, -b, a);
  cairo_line_to(cr, -b, -a);
  cairo_line_to(cr, -a, -a);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -b, 0, b);
  stop(p, 0, hex(0x7fe37b));
  stop(p, 1, hex(0x23a046));
  fill_pattern(cr, p);
  outline(cr, 3);
  const char* label = frame == 8 ? "+1" : frame == 9 ? "+3" : frame == 10 ? "MAX" : "";
  // The empty label of the plain frames skips the text work altogether.
  if (*label) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, frame == 10 ? 13 : 17);
    cairo_text_extents_t te;
    cairo_text_extents(cr, label, &te);
    // Centres the inked box rather than the text origin: with a width of 20 and a bearing of 1 the
    // text starts at -11 and its ink covers -10 to 10. Measuring the text keeps it centred even if
    // another font is substituted.
    cairo_move_to(cr, -te.width / 2 - te.x_bearing, -te.height / 2 - te.y_bearing);
    cairo_text_path(cr, label);
    set(cr, ink);
    cairo_set_line_width(cr, 3.5);
    // Stroking before filling lets the white cover the inner half of the ink, leaving a rim of
    // 1.75 px without thinning the letters.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  }
}

// ------------------------------------------------------------------ pickup shadow, slot

void pickup_shadow(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 48, 24);
  // The unit circle becomes a 92 by 44 ellipse with a 2 px margin, and the gradient flattens with
  // it, so the fade follows the oval edge.
  cairo_scale(cr, 46, 22);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.04, 0.05, 0.08, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 0.04, 0.05, 0.08, 0.4);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.04, 0.05, 0.08, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Slot: frame 1 is the slot the game draws; frame 0 is the same square unlit.
void slot(cairo_t* cr, int frame) {
  // The path serves both the fill and the outline, as fill_pattern keeps it. Only frame 1 gets the
  // lit colours; any other index falls back to the unlit look.
  rounded_rect(cr, 5, 5, 94, 94, 16);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 5, 0, 99);
  if (frame == 1) {
    stop(p, 0, hex(0x3b4252), 0.85);
    stop(p, 1, hex(0x1c212b), 0.85);
  } else {
    stop(p, 0, hex(0x2c313c), 0.7);
    stop(p, 1, hex(0x161a21), 0.7);
  }
  fill_pattern(cr, p);
  outline(cr, 3);
  rounded_rect(cr, 10, 10, 84, 84, 12);
  cairo_set_source_rgba(cr, 1, 1, 1, frame == 1 ? 0.35 : 0.15);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // bolt heads at the corners
  for (double x : {16.0, 88.0})
    for (double y : {16.0, 88.0}) {
      cairo_arc(cr, x, y, 3, 0, 2 * pi);
      cairo_set_source_rgba(cr, 1, 1, 1, frame == 1 ? 0.5 : 0.2);
      cairo_fill(cr);
    }
}

// The sizes here must match the coordinates fixed in the drawing functions; ring, for instance,
// centres on 128 and needs 256 px. Functions that take a frame index are passed directly, the rest
// through wrappers that ignore it.
assetgen::Registrar reg([] {
  push("138", 64, 64, 1, [](cairo_t* cr, int) { shock_particle(cr); });
  push("139", 64, 64, 1, [](cairo_t* cr, int) { flash_particle(cr); });
  push("140", 64, 64, 1, [](cairo_t* cr, int) { smoke_particle(cr); });
  push("141", 64, 16, 1, [](cairo_t* cr, int) { spark_particle(cr); });
  push("144", 32, 32, 1, [](cairo_t* cr, int) { star_particle(cr); });
  push("skid", 8, 14, 1, [](cairo_t* cr, int) { skid(cr); }, 8, 7);
  push("crosshair", 96, 96, 1, [](cairo_t* cr, int) { crosshair(cr); });
  push("ring", 256, 256, 1, [](cairo_t* cr, int) { ring(cr); });
  // The explicit 0, 0 puts the origin at the top left corner, where the default would put it at
  // 128, 72.
  push("slowdown_overlay", 256, 144, 1, [](cairo_t* cr, int) { slow_overlay(cr); }, 0, 0);
  push("drunk_overlay", 256, 144, 1, [](cairo_t* cr, int) { drunk_overlay(cr); }, 0, 0);
  push("jet", jet_w, jet_h, 1, [](cairo_t* cr, int) { jet(cr); });
  push("jet_shadow", jet_w, jet_h, 1, [](cairo_t* cr, int) { jet_shadow(cr); });
  push("rocket", 64, 24, 2, rocket);
  push("steel_ball", 48, 48, 1, [](cairo_t* cr, int) { steel_ball(cr); });
  // Eleven frames are needed for index 10, the one labelled MAX, to exist.
  push("repair_symbol", 64, 64, 11, repair_symbol);
  push("pickup_shadow", 96, 48, 1, [](cairo_t* cr, int) { pickup_shadow(cr); });
  push("pwrup_slot", 104, 104, 2, slot);
});

}  // namespace
