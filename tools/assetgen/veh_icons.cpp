// The power-up icon strip: frame 0 the rim, 1-4 the backings of the four kinds, 5-28 one white
// symbol per power-up id. An icon is drawn as backing, rim, symbol.
#include "registry.h"
#include "veh_draw.h"

#include <cmath>
#include <functional>

namespace {

using namespace veh;

// Shapes below are written as offsets from c, the middle of the 80-unit frame. Symbols have to
// stay within the rim's 32-unit opening, so a coordinate such as c + 28 is already close to the
// limit.
constexpr int size = 80;
constexpr double c = size / 2.0;

using PathFn = std::function<void(cairo_t*)>;

// A filled white shape with a dark edge.
void solid(cairo_t* cr, const PathFn& path, double edge = 5) {
  // The path function runs under the caller's transform, so edge is scaled along with the shape.
  // Starting from an empty path also clears the current point, which lets a path function open
  // with cairo_line_to.
  cairo_new_path(cr);
  path(cr);
  set(cr, ink);
  // The stroke is centred on the path and the white fill then covers its inner half, so an edge of
  // 5 shows as 2.5 outside the shape. Filling last also hides edges inside overlapping parts,
  // which makes them read as one silhouette.
  cairo_set_line_width(cr, edge);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

// A white line with a dark edge.
void line(cairo_t* cr, const PathFn& path, double width) {
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, ink);
  // The dark pass is 4 wider than the white one, leaving 2 units of edge on each side. Both passes
  // stroke the whole path, so lines that cross merge instead of cutting dark gaps into each other.
  cairo_set_line_width(cr, width + 4);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void text(cairo_t* cr, const char* s, double x, double y, double px) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, px);
  cairo_text_extents_t te;
  // Measured after the font and size are set, because the extents depend on both.
  cairo_text_extents(cr, s, &te);
  solid(cr, [&](cairo_t* p) {
    // Centres the inked box rather than the text origin. With a width of 30 and an x_bearing of 2
    // the origin goes to x - 17, and the ink runs from x - 15 to x + 15.
    cairo_move_to(p, x - te.width / 2 - te.x_bearing, y - te.height / 2 - te.y_bearing);
    cairo_text_path(p, s);
  }, 4.5);
}

// Has the PathFn signature, so it can be handed straight to solid(). It only adds to the path and
// leaves painting to the caller.
void shield_path(cairo_t* cr) {
  cairo_move_to(cr, c, c - 25);
  cairo_curve_to(cr, c + 10, c - 19, c + 18, c - 19, c + 22, c - 19);
  cairo_curve_to(cr, c + 22, c + 2, c + 16, c + 17, c, c + 26);
  cairo_curve_to(cr, c - 16, c + 17, c - 22, c + 2, c - 22, c - 19);
  cairo_curve_to(cr, c - 18, c - 19, c - 10, c - 19, c, c - 25);
  cairo_close_path(cr);
}

// The size s is the distance from the centre down to the tip, and the notch lies s / 2 above the
// centre. With cy = 40 and s = 22 the tip is at 62 and the notch at 29.
void heart_path(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy + s);
  cairo_curve_to(cr, cx - s * 1.6, cy - s * 0.1, cx - s * 0.9, cy - s * 1.3, cx, cy - s * 0.5);
  cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.3, cx + s * 1.6, cy - s * 0.1, cx, cy + s);
  cairo_close_path(cr);
}

void wrench(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, c - 3, c - 3);
  // The y axis points down, so a negative angle lifts the +x end: the head at local x = 22 lands
  // up and right of the middle, leaving the lower right corner free for the count.
  cairo_rotate(cr, -pi / 4);
  solid(cr, [](cairo_t* p) {
    rrect_c(p, 0, 0, 44, 9, 4.5);
    // Without a new sub-path cairo_arc would join the handle to the circle with a straight line.
    cairo_new_sub_path(p);
    cairo_arc(p, 22, 0, 10, 0, 2 * pi);
  }, 5);
  // jaw opening, cut back to the backing
  rrect_c(cr, 28, 0, 12, 7, 1.5);
  set(cr, ink);
  // The jaw is ink laid over the white head, so it has to come after solid().
  cairo_fill(cr);
  cairo_restore(cr);
}

// The nose points along +x before rotation. The edge is given as 4 / s because the scale applies
// to the stroke too, so it stays 4 units wide at any s.
void rocket_shape(cairo_t* cr, double x, double y, double angle, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, s, s);
  solid(cr, [](cairo_t* p) {
    cairo_move_to(p, -14, -5);
    cairo_line_to(p, 6, -5);
    cairo_curve_to(p, 12, -5, 16, -2, 18, 0);
    cairo_curve_to(p, 16, 2, 12, 5, 6, 5);
    cairo_line_to(p, -14, 5);
    cairo_line_to(p, -19, 11);
    cairo_line_to(p, -20, -11);
    cairo_line_to(p, -14, -5);
    cairo_close_path(p);
  }, 4 / s);
  cairo_restore(cr);
}

void car_side(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // Body and wheels run the same way round, so under the default winding rule their overlap stays
  // filled. Dividing the edge by s cancels the scale, as in rocket_shape.
  solid(cr, [](cairo_t* p) {
    cairo_move_to(p, -20, 4);
    cairo_line_to(p, -20, -3);
    cairo_line_to(p, -12, -4);
    cairo_line_to(p, -6, -11);
    cairo_line_to(p, 7, -11);
    cairo_line_to(p, 13, -4);
    cairo_line_to(p, 20, -2);
    cairo_line_to(p, 20, 4);
    cairo_close_path(p);
    cairo_new_sub_path(p);
    cairo_arc(p, -11, 5, 5, 0, 2 * pi);
    cairo_new_sub_path(p);
    cairo_arc(p, 11, 5, 5, 0, 2 * pi);
  }, 4 / s);
  cairo_restore(cr);
}

// Frame number and power-up id are the same for symbols, so icon_frame passes the frame on
// unshifted. An id without a case of its own falls into default and gets the puddle.
void symbol(cairo_t* cr, int id) {
  switch (id) {
    case 5: text(cr, "+1%", c, c, 23); break;
    case 6: text(cr, "+2%", c, c, 23); break;
    case 7: text(cr, "+5%", c, c, 23); break;
    case 8:
      wrench(cr);
      text(cr, "1", c + 17, c + 16, 19);
      break;
    case 9:
      wrench(cr);
      text(cr, "2+", c + 15, c + 16, 17);
      break;
    case 10:
      solid(cr, [](cairo_t* p) { heart_path(p, c, c, 22); });
      // White on white: the sign is readable only through the dark edge that text() gives it. The
      // digits on the shields work the same way.
      text(cr, "+", c, c - 2, 26);
      break;
    case 11:
      solid(cr, shield_path);
      text(cr, "5", c, c, 26);
      break;
    case 14:
      solid(cr, shield_path);
      text(cr, "1", c, c, 26);
      break;
    case 12:  // hover: a car floating over its shadow
      solid(cr, [](cairo_t* p) { ellipse(p, c, c + 22, 18, 4); }, 3);
      car_side(cr, c, c + 2, 1.0);
      // The car's wheels end at c + 12 and the shadow begins near c + 18, so the two short strokes
      // sit in the gap between them. The other strokes form an upward arrow above the roof.
      line(cr, [](cairo_t* p) {
        for (double x : {c - 10, c + 10}) {
          cairo_move_to(p, x, c + 14);
          cairo_line_to(p, x, c + 17);
        }
        cairo_move_to(p, c, c - 16);
        cairo_line_to(p, c, c - 26);
        cairo_move_to(p, c - 5, c - 21);
        cairo_line_to(p, c, c - 26);
        cairo_line_to(p, c + 5, c - 21);
      }, 3);
      break;
    case 13:  // jump: an arc over a hump
      line(cr, [](cairo_t* p) {
        cairo_move_to(p, c - 24, c + 14);
        cairo_curve_to(p, c - 14, c - 26, c + 14, c - 26, c + 22, c + 6);
      }, 5);
      // The arrowhead follows the arc so that it covers the arc's round end at c + 6.
      solid(cr, [](cairo_t* p) {
        cairo_move_to(p, c + 14, c + 2);
        cairo_line_to(p, c + 28, c + 2);
        cairo_line_to(p, c + 22, c + 16);
        cairo_close_path(p);
      }, 3.5);
      solid(cr, [](cairo_t* p) {
        cairo_move_to(p, c - 12, c + 24);
        cairo_curve_to(p, c - 6, c + 14, c + 6, c + 14, c + 12, c + 24);
        cairo_close_path(p);
      }, 3.5);
      break;
    case 15:  // every vehicle targeted
      line(cr, [](cairo_t* p) {
        cairo_new_sub_path(p);
        cairo_arc(p, c, c, 19, 0, 2 * pi);
        // Four ticks a quarter turn apart cross the ring of radius 19, running from 10 to 27 and
        // leaving the middle free for the dot. For i = 1 the tick goes straight down from (40, 50)
        // to (40, 67).
        for (int i = 0; i < 4; ++i) {
          const double a = i * pi / 2;
          cairo_move_to(p, c + std::cos(a) * 10, c + std::sin(a) * 10);
          cairo_line_to(p, c + std::cos(a) * 27, c + std::sin(a) * 27);
        }
      }, 4);
      solid(cr, [](cairo_t* p) { cairo_arc(p, c, c, 4, 0, 2 * pi); }, 3);
      break;
    case 16:  // bus
      solid(cr, [](cairo_t* p) {
        rounded_rect(p, c - 26, c - 15, 52, 26, 5);
        cairo_new_sub_path(p);
        cairo_arc(p, c - 15, c + 12, 5.5, 0, 2 * pi);
        cairo_new_sub_path(p);
        cairo_arc(p, c + 15, c + 12, 5.5, 0, 2 * pi);
      }, 4);
      set(cr, ink);
      // A pitch of 11.5 with windows 8.5 wide leaves bars of 3. The last window ends at c + 21,
      // inside the body's end at c + 26.
      for (int i = 0; i < 4; ++i) rounded_rect(cr, c - 22 + i * 11.5, c - 11, 8.5, 8, 1.5);
      cairo_fill(cr);
      break;
    case 17:  // semi-truck
      solid(cr, [](cairo_t* p) {
        rounded_rect(p, c - 30, c - 16, 38, 24, 3);
        cairo_new_sub_path(p);
        // The box ends at c + 8 and the cab starts at c + 11. The 4-unit edge reaches 2 into that
        // gap from both sides, so it closes into a dark seam.
        cairo_move_to(p, c + 11, c + 8);
        cairo_line_to(p, c + 11, c - 12);
        cairo_line_to(p, c + 22, c - 12);
        cairo_line_to(p, c + 29, c - 2);
        cairo_line_to(p, c + 29, c + 8);
        cairo_close_path(p);
        for (double x : {c - 22, c - 10, c + 20}) {
          cairo_new_sub_path(p);
          cairo_arc(p, x, c + 11, 5, 0, 2 * pi);
        }
      }, 4);
      set(cr, ink);
      rounded_rect(cr, c + 15, c - 9, 8, 6, 1.5);
      cairo_fill(cr);
      break;
    case 18:  // steel ball on its zigzag
      line(cr, [](cairo_t* p) {
        cairo_move_to(p, c - 28, c + 14);
        cairo_line_to(p, c - 16, c - 8);
        cairo_line_to(p, c - 4, c + 14);
        cairo_line_to(p, c + 4, c);
      }, 3.5);
      // The zigzag ends 10 units from the ball's centre, inside its radius of 13, so drawing the
      // ball second hides the line's end.
      solid(cr, [](cairo_t* p) { cairo_arc(p, c + 12, c - 6, 13, 0, 2 * pi); }, 4);
      cairo_arc(cr, c + 8, c - 10, 4, 0, 2 * pi);
      set(cr, hex(0xb9c0ca));
      cairo_fill(cr);
      break;
    case 19: {  // jet
      cairo_save(cr);
      cairo_translate(cr, c + 2, c);
      cairo_rotate(cr, -pi / 4);
      // The outline is in larger design units: the nose at 188 becomes 28.2 after scaling, and the
      // edge of 28 becomes 4.2.
      cairo_scale(cr, 0.15, 0.15);
      const double pts[][2] = {{188, 0}, {60, -20}, {20, -40}, {-40, -150}, {-78, -150}, {-62, -34},
                               {-130, -28}, {-150, -92}, {-176, -92}, {-176, 92}, {-150, 92}, {-130, 28},
                               {-62, 34}, {-78, 150}, {-40, 150}, {20, 40}, {60, 20}};
      solid(cr, [&](cairo_t* p) {
        for (auto& q : pts) cairo_line_to(p, q[0], q[1]);
        cairo_close_path(p);
      }, 28);
      cairo_restore(cr);
      break;
    }
    case 20:  // homing missile with a curving trail
      line(cr, [](cairo_t* p) {
        cairo_move_to(p, c - 28, c + 22);
        cairo_curve_to(p, c - 8, c + 22, c - 16, c - 2, c - 2, c - 6);
      }, 3);
      // The trail ends inside the missile's body, so the missile has to be drawn over it.
      rocket_shape(cr, c + 10, c - 10, -pi / 5, 1.1);
      break;
    case 21:  // straight rocket
      line(cr, [](cairo_t* p) {
        cairo_move_to(p, c - 30, c - 6);
        cairo_line_to(p, c - 18, c - 6);
        cairo_move_to(p, c - 30, c + 6);
        cairo_line_to(p, c - 18, c + 6);
      }, 3);
      rocket_shape(cr, c + 6, c, 0, 1.3);
      break;
    case 22:  // three rockets fanned out
      rocket_shape(cr, c + 6, c - 16, -0.35, 0.85);
      rocket_shape(cr, c + 10, c, 0, 0.85);
      rocket_shape(cr, c + 6, c + 16, 0.35, 0.85);
      break;
    case 23:  // shockwave rings
      line(cr, [](cairo_t* p) {
        // With its dark edge a ring is 7 wide, so the outermost reaches 31.5, just inside the
        // rim's opening of 32. The gaps left between the dark edges are 2 and 1.
        for (double r : {11.0, 20.0, 28.0}) {
          cairo_new_sub_path(p);
          cairo_arc(p, c, c, r, 0, 2 * pi);
        }
      }, 3);
      solid(cr, [](cairo_t* p) { cairo_arc(p, c, c, 5, 0, 2 * pi); }, 3);
      break;
    case 24:  // spin and a small slow-down
      line(cr, [](cairo_t* p) { cairo_arc(p, c, c - 4, 17, pi * 0.15, pi * 1.75); }, 4.5);
      solid(cr, [](cairo_t* p) {
        // Repeats the end angle, radius and centre of the arc above so that the arrowhead sits on
        // its end, near (52, 24). Change them together.
        const double a = pi * 1.75;
        const double x = c + std::cos(a) * 17, y = c - 4 + std::sin(a) * 17;
        cairo_move_to(p, x - 8, y - 5);
        cairo_line_to(p, x + 7, y - 7);
        cairo_line_to(p, x + 2, y + 8);
        cairo_close_path(p);
      }, 3);
      text(cr, "-1", c + 2, c + 20, 17);
      break;
    case 25:  // dizzy spiral and swapped arrows
      line(cr, [](cairo_t* p) {
        for (int i = 0; i <= 60; ++i) {
          // The angle reaches 18 radians, nearly three turns, while the radius grows from 2 to
          // 21.2. The first cairo_line_to acts as a move because line() has cleared the path.
          const double a = i * 0.3, r = 2 + i * 0.32;
          cairo_line_to(p, c - 6 + std::cos(a) * r, c + std::sin(a) * r);
        }
      }, 3.5);
      line(cr, [](cairo_t* p) {
        cairo_move_to(p, c + 22, c - 22);
        cairo_line_to(p, c + 22, c + 4);
        cairo_move_to(p, c + 17, c - 1);
        cairo_line_to(p, c + 22, c + 4);
        cairo_line_to(p, c + 27, c - 1);
      }, 3);
      break;
    case 26:  // a heavy slow-down: broken heart and -5
      solid(cr, [](cairo_t* p) { heart_path(p, c - 9, c - 6, 14); }, 4);
      line(cr, [](cairo_t* p) {
        cairo_move_to(p, c - 9, c - 13);
        cairo_line_to(p, c - 13, c - 5);
        cairo_line_to(p, c - 6, c - 1);
        cairo_line_to(p, c - 10, c + 6);
      }, 1.2);
      // Drawn in the free corner below and right of the heart, which was shifted up and left to
      // make room.
      text(cr, "-5", c + 14, c + 14, 20);
      break;
    case 27: text(cr, "?", c, c, 42); break;
    default:  // 28: slide on a puddle
      solid(cr, [](cairo_t* p) {
        cairo_move_to(p, c - 8, c - 24);
        cairo_curve_to(p, c - 2, c - 12, c + 6, c - 4, c + 6, c + 4);
        cairo_curve_to(p, c + 6, c + 14, c - 22, c + 14, c - 22, c + 4);
        cairo_curve_to(p, c - 22, c - 4, c - 14, c - 12, c - 8, c - 24);
        cairo_close_path(p);
      }, 4);
      line(cr, [](cairo_t* p) {
        cairo_move_to(p, c + 14, c - 16);
        cairo_line_to(p, c + 14, c + 22);
        cairo_move_to(p, c + 8, c + 16);
        cairo_line_to(p, c + 14, c + 22);
        cairo_line_to(p, c + 20, c + 16);
      }, 3.5);
      break;
  }
}

// Kind backings: instant, protective, attack, gamble.
const Rgb backing_hi[4] = {hex(0x5fe6ff), hex(0x5fd86a), hex(0xffd23f), hex(0xff5a4a)};
// Outer gradient colours, in the same order as backing_hi. Both tables are indexed by frame - 1,
// so frame 1 takes entry 0.
const Rgb backing_lo[4] = {hex(0x1f5fd0), hex(0x13762b), hex(0xe0781a), hex(0x8e1616)};

void icon_frame(cairo_t* cr, int frame) {
  if (frame == 0) {
    // rim: a metal ring with a highlight, open in the middle
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, c, c, 38, 0, 2 * pi);
    // Keeps the two circles apart. Both run the same way round, so it is the even-odd rule that
    // leaves the middle open.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, 32, 0, 2 * pi);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, c - 38, 0, c + 38);
    stop(p, 0, hex(0xffffff));
    stop(p, 0.5, hex(0xc7ccd4));
    stop(p, 1, hex(0x7d8591));
    fill_pattern(cr, p);
    // Drops the two-circle path so that the outer and inner edges can be outlined separately, at
    // 2.5 and 2.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 38, 0, 2 * pi);
    outline(cr, 2.5);
    cairo_arc(cr, c, c, 32, 0, 2 * pi);
    outline(cr, 2);
    return;
  }
  if (frame <= 4) {
    // The radius of 36 lies between the rim's 32 and 38, so the rim covers the edge of the disc.
    cairo_arc(cr, c, c, 36, 0, 2 * pi);
    // The gradient starts up and to the left of the middle, which puts the bright spot off centre
    // as if lit from there.
    cairo_pattern_t* p = cairo_pattern_create_radial(c - 10, c - 12, 2, c, c, 36);
    stop(p, 0, backing_hi[frame - 1]);
    stop(p, 1, backing_lo[frame - 1]);
    fill_pattern(cr, p);
    cairo_new_path(cr);
    ellipse(cr, c, c - 18, 22, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    return;
  }
  symbol(cr, frame);
}

// The 29 frames are one rim, four backings and 24 symbols. A new symbol needs a case in symbol()
// and a higher count here.
assetgen::Registrar reg([] {
  assetgen::sprites().push_back({"pwrup_icons", size, size, c, c, 29, icon_frame});
});

}  // namespace
