// The small-icon sheet: white pictograms with a dark outline, drawn over the small round buttons,
// the value selectors and popups. Its frame numbers are the small buttons' types.
#include "ui_draw.h"

namespace ui {

namespace {

// Fills the current path white and outlines it, the look of every pictogram.
void ink_fill(cairo_t* cr, double lw) {
  fill(cr, white);
  outline(cr, lw);
}

// Strokes the current path twice, dark at lw + 5 and then white at lw, which leaves a dark edge of
// 2.5 units on each side: with lw 4 the dark line is 9 wide. The first stroke must preserve the
// path for the second, and the second empties it.
void bar_stroke(cairo_t* cr, double lw) {
  set(cr, ink);
  cairo_set_line_width(cr, lw + 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  set(cr, white);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
}

// Adds a gear rim and its hole to the current path without painting. Each tooth takes four of the
// 32 vertices, two at r and two at 0.76 r, 11.25 degrees apart. The starting offset puts the first
// pair at -5.625 and +5.625 degrees, so the first tooth is centred on angle 0.
void gear(cairo_t* cr, double cx, double cy, double r) {
  const int teeth = 8;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = i * pi / (teeth * 2) - pi / (teeth * 4);
    const double rr = (i % 4 < 2) ? r : r * 0.76;
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  // A fresh subpath keeps the arc from being joined to the rim by a line. The arc runs against the
  // direction of the teeth, so the hole stays open under the winding rule as well as under
  // even-odd.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, r * 0.32, 2 * pi, 0);
  cairo_close_path(cr);
}

}  // namespace

// Moves the origin to (cx, cy) and scales the grid to s, so the cases use fixed coordinates around
// 0. s must be above zero, since it becomes both the scale and a divisor. The path is not part of
// what cairo_save keeps, so each case ends with it empty, by a stroke or by cairo_new_path.
void small_icon(cairo_t* cr, int index, double cx, double cy, double s) {
  const double u = s / 64.0;  // pictograms are designed on a 64 grid
  const double lw = 3.0 * std::max(0.6, u);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, u, u);
  // The scale applies to line widths too, so the width is divided back into grid units. At s = 64,
  // u is 1 and l is 3; at s = 32, u is 0.5, lw stops at its floor of 1.8 and l is 3.6, which the
  // scale turns back into 1.8.
  const double l = lw / u;
  switch (index) {
    case 0: {  // cross: the "off" mark drawn over other icons
      cairo_move_to(cr, -22, -22);
      cairo_line_to(cr, 22, 22);
      cairo_move_to(cr, 22, -22);
      cairo_line_to(cr, -22, 22);
      set(cr, ink);
      cairo_set_line_width(cr, 17);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke_preserve(cr);
      set(cr, red);
      cairo_set_line_width(cr, 10);
      cairo_stroke(cr);
      break;
    }
    case 1: {  // challenges: a chequered flag on a pole
      cairo_move_to(cr, -18, 26);
      cairo_line_to(cr, -18, -24);
      bar_stroke(cr, 5);
      // The cloth, filled and then the clip its chequers are drawn in.
      const auto cloth = [cr] {
        cairo_move_to(cr, -16, -24);
        cairo_curve_to(cr, -4, -30, 8, -18, 22, -24);
        cairo_line_to(cr, 22, 0);
        cairo_curve_to(cr, 8, 6, -4, -6, -16, 0);
        cairo_close_path(cr);
      };
      cloth();
      ink_fill(cr, l);
      cairo_save(cr);
      // Outlining emptied the path, so the cloth is built again for the clip. The save and restore
      // around it keep the clip from cutting off later drawing.
      cloth();
      cairo_clip(cr);
      set(cr, ink);
      // The odd cells of a grid of 5 columns and 3 rows are inked. The columns span 5 * 7.6 = 38,
      // from -16 to 22, the full width of the cloth, and the clip trims the top row to the waving
      // edge.
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 5; ++i)
          if ((i + j) % 2) cairo_rectangle(cr, -16 + i * 7.6, -30 + j * 10, 7.6, 10);
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    }
    case 2: {  // video quality: a screen with a sparkle
      rounded_rect(cr, -26, -20, 52, 34, 5);
      ink_fill(cr, l);
      rounded_rect(cr, -20, -14, 40, 22, 3);
      fill(cr, hex(0x3c8be0));
      // The fill keeps the screen's path, which would otherwise be filled white together with the
      // star.
      cairo_new_path(cr);
      star_path(cr, 6, -4, 8, 0.35, 4);
      fill(cr, white);
      cairo_new_path(cr);
      cairo_move_to(cr, -10, 24);
      cairo_line_to(cr, 10, 24);
      cairo_move_to(cr, 0, 15);
      cairo_line_to(cr, 0, 23);
      bar_stroke(cr, 4);
      break;
    }
    case 3: {  // speedometer: a dial with a needle
      cairo_arc(cr, 0, 8, 28, pi, 2 * pi);
      cairo_close_path(cr);
      ink_fill(cr, l);
      set(cr, ink);
      cairo_set_line_width(cr, 2.5);
      // Seven ticks 30 degrees apart run from radius 22 to 27, just inside the rim at 28.
      for (int i = 0; i <= 6; ++i) {
        const double a = pi + i * pi / 6;
        cairo_move_to(cr, 22 * std::cos(a), 8 + 22 * std::sin(a));
        cairo_line_to(cr, 27 * std::cos(a), 8 + 27 * std::sin(a));
      }
      cairo_stroke(cr);
      cairo_move_to(cr, 0, 8);
      cairo_line_to(cr, 14, -10);
      set(cr, red);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      circle(cr, 0, 8, 4.5);
      fill(cr, ink);
      cairo_new_path(cr);
      break;
    }
    case 4: {  // sound effects: a speaker with waves
      cairo_move_to(cr, -26, -8);
      cairo_line_to(cr, -14, -8);
      cairo_line_to(cr, 0, -22);
      cairo_line_to(cr, 0, 22);
      cairo_line_to(cr, -14, 8);
      cairo_line_to(cr, -26, 8);
      cairo_close_path(cr);
      ink_fill(cr, l);
      // An arc is joined by a line to the current point if there is one, so each wave starts from
      // an empty path.
      cairo_new_path(cr);
      cairo_arc(cr, 2, 0, 12, -pi / 4, pi / 4);
      bar_stroke(cr, 4);
      cairo_new_path(cr);
      cairo_arc(cr, 2, 0, 22, -pi / 4, pi / 4);
      bar_stroke(cr, 4);
      break;
    }
    case 5: {  // music: two joined quavers
      cairo_move_to(cr, -10, 16);
      cairo_line_to(cr, -10, -20);
      cairo_line_to(cr, 20, -26);
      cairo_line_to(cr, 20, 10);
      bar_stroke(cr, 5);
      cairo_move_to(cr, -8, -20);
      cairo_line_to(cr, 20, -26);
      cairo_line_to(cr, 20, -16);
      cairo_line_to(cr, -8, -10);
      cairo_close_path(cr);
      ink_fill(cr, l);
      for (auto [hx, hy] : {std::pair{-17.0, 17.0}, {13.0, 11.0}}) {  // the heads, oval
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_scale(cr, 1.3, 1);
        circle(cr, 0, 0, 7);
        // The stretch is undone before painting, so it shapes the head, 9.1 by 7, but not the
        // width of its outline.
        cairo_restore(cr);
        ink_fill(cr, l);
        cairo_new_path(cr);
      }
      break;
    }
    case 6: {  // settings: a gear
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      gear(cr, 0, 0, 27);
      ink_fill(cr, l);
      cairo_new_path(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      break;
    }
    case 7: {  // home: a house
      cairo_move_to(cr, 0, -26);
      cairo_line_to(cr, 28, -2);
      cairo_line_to(cr, 20, -2);
      cairo_line_to(cr, 20, 24);
      cairo_line_to(cr, -20, 24);
      cairo_line_to(cr, -20, -2);
      cairo_line_to(cr, -28, -2);
      cairo_close_path(cr);
      ink_fill(cr, l);
      cairo_new_path(cr);
      rounded_rect(cr, -7, 6, 14, 18, 2);
      fill(cr, hex(0xf08a24));
      outline(cr, l * 0.8);
      break;
    }
    case 8: {  // achievements: a trophy cup, the general achievements symbol
      cairo_move_to(cr, -18, -24);
      cairo_line_to(cr, 18, -24);
      cairo_curve_to(cr, 18, 0, 8, 8, 0, 8);
      cairo_curve_to(cr, -8, 8, -18, 0, -18, -24);
      cairo_close_path(cr);
      fill(cr, gold);
      outline(cr, l);
      for (double sx : {-1.0, 1.0}) {
        cairo_new_path(cr);
        // The right handle sweeps from -90 to 90 degrees and the left from 90 to 270, so both
        // bulge away from the cup.
        cairo_arc(cr, sx * 20, -14, 8, sx > 0 ? -pi / 2 : pi / 2, sx > 0 ? pi / 2 : 3 * pi / 2);
        bar_stroke(cr, 3.5);
      }
      cairo_new_path(cr);
      rounded_rect(cr, -5, 6, 10, 12, 2);
      fill(cr, gold);
      outline(cr, l);
      rounded_rect(cr, -15, 17, 30, 9, 3);
      fill(cr, gold);
      outline(cr, l);
      star_path(cr, 0, -11, 8);
      fill(cr, white);
      cairo_new_path(cr);
      break;
    }
    case 9: {  // details and statistics: a bar chart
      const double hs[3] = {20, 34, 48};
      for (int i = 0; i < 3; ++i) {
        // Each top is measured up from y = 24, so the bars share a base line: the tops lie at 4,
        // -10 and -24.
        rounded_rect(cr, -24 + i * 17, 24 - hs[i], 13, hs[i], 3);
        ink_fill(cr, l);
      }
      cairo_move_to(cr, -28, 26);
      cairo_line_to(cr, 28, 26);
      bar_stroke(cr, 3);
      break;
    }
    case 10: {  // language: a globe
      circle(cr, 0, 0, 26);
      fill(cr, hex(0x3c8be0));
      outline(cr, l);
      set(cr, white);
      cairo_set_line_width(cr, 3);
      cairo_save(cr);
      cairo_scale(cr, 0.45, 1);
      circle(cr, 0, 0, 26);
      cairo_restore(cr);
      cairo_stroke(cr);
      cairo_move_to(cr, -26, 0);
      cairo_line_to(cr, 26, 0);
      cairo_move_to(cr, 0, -26);
      cairo_line_to(cr, 0, 26);
      cairo_move_to(cr, -22, -13);
      cairo_line_to(cr, 22, -13);
      cairo_move_to(cr, -22, 13);
      cairo_line_to(cr, 22, 13);
      cairo_stroke(cr);
      // The equator and the axis end on the rim, so the outline is drawn again to cover their
      // ends.
      circle(cr, 0, 0, 26);
      outline(cr, l);
      break;
    }
    case 11: {  // play
      cairo_move_to(cr, -14, -24);
      cairo_line_to(cr, 24, 0);
      cairo_line_to(cr, -14, 24);
      cairo_close_path(cr);
      ink_fill(cr, l);
      break;
    }
    case 12: {  // pause
      rounded_rect(cr, -20, -24, 14, 48, 4);
      ink_fill(cr, l);
      rounded_rect(cr, 6, -24, 14, 48, 4);
      ink_fill(cr, l);
      break;
    }
    case 13: {  // back: an arrow pointing left
      cairo_move_to(cr, -26, 0);
      cairo_line_to(cr, -4, -22);
      cairo_line_to(cr, -4, -9);
      cairo_line_to(cr, 24, -9);
      cairo_line_to(cr, 24, 9);
      cairo_line_to(cr, -4, 9);
      cairo_line_to(cr, -4, 22);
      cairo_close_path(cr);
      ink_fill(cr, l);
      break;
    }
    case 14: {  // share: three joined nodes
      cairo_move_to(cr, 16, -18);
      cairo_line_to(cr, -16, 0);
      cairo_line_to(cr, 16, 18);
      bar_stroke(cr, 4);
      for (auto [x, y] : {std::pair{16.0, -18.0}, {-16.0, 0.0}, {16.0, 18.0}}) {
        circle(cr, x, y, 9);
        ink_fill(cr, l);
        cairo_new_path(cr);
      }
      break;
    }
    case 15: {  // information
      circle(cr, 0, 0, 26);
      fill(cr, hex(0x3c8be0));
      outline(cr, l);
      circle(cr, 0, -13, 5);
      fill(cr, white);
      cairo_new_path(cr);
      rounded_rect(cr, -4.5, -4, 9, 22, 3);
      fill(cr, white);
      cairo_new_path(cr);
      break;
    }
    case 16: {  // none: an empty slot with a slash, for no power-up held
      // Ring and slash in light grey inside a dark edge.
      const auto grey_stroke = [cr] {
        set(cr, ink);
        cairo_set_line_width(cr, 13);
        cairo_stroke_preserve(cr);
        set(cr, hex(0xd0d6e0));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
      };
      // The ring is finished before the slash is stroked, so the slash keeps its dark edge where
      // the two meet.
      circle(cr, 0, 0, 24);
      grey_stroke();
      cairo_move_to(cr, -16, 16);
      cairo_line_to(cr, 16, -16);
      grey_stroke();
      break;
    }
    // An index outside 0 to 16 draws nothing and still reaches the restore below.
    default:
      break;
  }
  cairo_restore(cr);
}

namespace {

const assetgen::Registrar reg([] {
  // A size of 64 in a cell of 72 leaves 4 px on each side. The frame number is the icon index, so
  // a new case also needs small_icon_count raised.
  add("icons_small", 72, 72, 36, 36, small_icon_count,
      [](cairo_t* cr, int f) { small_icon(cr, f, 36, 36, 64); });
});

}  // namespace

}  // namespace ui
