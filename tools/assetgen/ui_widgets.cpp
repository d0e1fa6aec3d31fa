// Buttons, arrows, page framing, message-box tiles and the main menu's header pieces.
// Buttons look like freeway direction signs: green boards with a white inner rule.
#include "ui_draw.h"

namespace {

using namespace ui;

constexpr Rgb sign_face = hex(0x1f8f4e);
constexpr Rgb page_top = hex(0x2a5d9f);
constexpr Rgb page_bottom = hex(0x163661);

// The board outline; with `arrow` its left end is a point, like a sign showing the way back.
void sign_path(cairo_t* cr, double x, double y, double w, double h, double r, bool arrow) {
  if (!arrow) {
    rounded_rect(cr, x, y, w, h, r);
    return;
  }
  const double tip = h * 0.5;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + tip, y);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_line_to(cr, x + tip, y + h);
  cairo_line_to(cr, x + 3, y + h / 2 + 4);
  cairo_curve_to(cr, x - 1, y + h / 2 + 1, x - 1, y + h / 2 - 1, x + 3, y + h / 2 - 4);
  cairo_close_path(cr);
}

void sign_board(cairo_t* cr, double w, double h, Rgb face, bool arrow, bool pressed) {
  const double x = 6, y = 4, bw = w - 12, bh = h - 14, r = 14;
  const double lift = pressed ? 3 : 0;
  sign_path(cr, x, y + 6, bw, bh, r, arrow);
  fill(cr, darker(face, 0.5));
  cairo_new_path(cr);
  sign_path(cr, x, y + lift, bw, bh, r, arrow);
  fill_v(cr, y, y + bh, lighter(face, pressed ? 0.05 : 0.22), darker(face, pressed ? 0.2 : 0.1));
  cairo_new_path(cr);
  // the white rule inside the edge
  cairo_save(cr);
  cairo_translate(cr, x + bw / 2, y + lift + bh / 2);
  cairo_scale(cr, (bw - 14) / bw, (bh - 14) / bh);
  sign_path(cr, -bw / 2, -bh / 2, bw, bh, r - 3, arrow);
  cairo_restore(cr);
  set(cr, white, 0.95);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (!pressed) {
    rounded_rect(cr, x + bw * 0.12, y + 9, bw * 0.8, bh * 0.28, 8);
    set(cr, white, 0.14);
    cairo_fill(cr);
  }
  sign_path(cr, x, y + lift, bw, bh + 6 - lift, r, arrow);
  outline(cr, 3);
}

// The tiled page frame: the edge is a steel rail along the tile's left side.
void border_tile(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, 18, 32);
  fill_h(cr, 0, 18, hex(0x0e1f38), hex(0x3e78c0));
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, 8, 32);
  fill_h(cr, 0, 8, hex(0x5b6578), hex(0xd7dde6));
  cairo_new_path(cr);
  set(cr, ink);
  cairo_rectangle(cr, 8, 0, 2, 32);
  cairo_rectangle(cr, 17, 0, 1.5, 32);
  cairo_fill(cr);
  set(cr, white, 0.25);
  cairo_rectangle(cr, 10, 0, 1.5, 32);
  cairo_fill(cr);
}

// Top-left corner joining the left rail to the top rail with a bolt.
void corner_tile(cairo_t* cr) {
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 32, 0);
  cairo_line_to(cr, 32, 18);
  cairo_arc_negative(cr, 32, 32, 14, -pi / 2, pi);
  cairo_line_to(cr, 0, 32);
  cairo_close_path(cr);
  fill_v(cr, 0, 32, hex(0xd7dde6), hex(0x5b6578));
  outline(cr, 2);
  circle(cr, 10, 10, 5);
  fill(cr, hex(0xf5c12e));
  outline(cr, 1.5);
}

void msgbox_edge(cairo_t* cr) {
  // the top edge strip of the message board: a wooden frame with a light lip
  cairo_rectangle(cr, 0, 0, 32, 16);
  fill_v(cr, 0, 16, hex(0xc88b4f), hex(0x7d5127));
  cairo_new_path(cr);
  set(cr, ink);
  cairo_rectangle(cr, 0, 0, 32, 2.5);
  cairo_rectangle(cr, 0, 15, 32, 2);
  cairo_fill(cr);
  set(cr, hex(0x5a3a1a), 0.6);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 0, 7);
  cairo_curve_to(cr, 10, 5, 20, 9, 32, 7);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, 17, 32, 6);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
}

void msgbox_corner(cairo_t* cr) {
  // an L of the wooden frame, squared off outside because the board fills behind it
  cairo_move_to(cr, 0, 4);
  cairo_arc(cr, 4, 4, 4, pi, 3 * pi / 2);
  cairo_line_to(cr, 32, 0);
  cairo_line_to(cr, 32, 16);
  cairo_line_to(cr, 16, 16);
  cairo_line_to(cr, 16, 32);
  cairo_line_to(cr, 0, 32);
  cairo_close_path(cr);
  fill_v(cr, 0, 32, hex(0xd79a5c), hex(0x7d5127));
  cairo_new_path(cr);
  set(cr, ink);
  cairo_rectangle(cr, 0, 0, 32, 2.5);
  cairo_rectangle(cr, 0, 0, 2.5, 32);
  cairo_rectangle(cr, 16, 15, 16, 2);
  cairo_rectangle(cr, 15, 15, 2, 17);
  cairo_fill(cr);
  circle(cr, 8.5, 8.5, 3.5);
  fill(cr, hex(0xd7dde6));
  outline(cr, 1.5);
}

void header_bar(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h - 6);
  fill_v(cr, 0, h - 6, hex(0x2d3748), hex(0x151b27));
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, h - 6, w, 3);
  fill(cr, hex(0xf5c12e));
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, h - 3, w, 3);
  fill(cr, ink);
  cairo_new_path(cr);
}

const assetgen::Registrar reg([] {
  // 0 plain sign, 1 sign pointing left (drawn mirrored it points right), 2 plain sign pressed,
  // 3 the popup board of the same shape in night blue.
  add("button", 464, 96, 232, 48, 4, [](cairo_t* cr, int f) {
    if (f == 3) sign_board(cr, 464, 96, hex(0x24407a), false, false);
    else sign_board(cr, 464, 96, sign_face, f == 1, f == 2);
  });
  // The round plate under every small icon; frame 1 pressed.
  add("button_mini", 104, 104, 52, 52, 2, [](cairo_t* cr, int f) {
    const bool pressed = f == 1;
    circle(cr, 52, 56, 44);
    fill(cr, darker(sign_face, 0.5));
    cairo_new_path(cr);
    circle(cr, 52, 52 + (pressed ? 3 : 0), 44);
    fill_v(cr, 8, 96, lighter(sign_face, pressed ? 0.05 : 0.25), darker(sign_face, 0.15));
    outline(cr, 3);
    circle(cr, 52, 52 + (pressed ? 3 : 0), 37);
    set(cr, white, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    circle(cr, 52, 56, 44);
    outline(cr, 3);
  });
  // 0 the BACK plate (arrow at its left, the label goes 24 px right of centre), 1 the token
  // plate of the shops.
  add("button_med", 208, 80, 104, 40, 2, [](cairo_t* cr, int f) {
    sign_board(cr, 208, 80, f == 0 ? hex(0xd8463c) : hex(0xe79a1e), false, false);
    if (f == 0) {
      small_icon(cr, 13, 44, 34, 38);
    } else {
      token_coin(cr, 70, 34, 20);
      token_coin(cr, 104, 34, 20);
      token_coin(cr, 138, 34, 20);
      label(cr, "+", 168, 31, 34, 40, white, 3);
    }
  });
  // The hold-to-scroll and paging arrow, pointing right at angle 0.
  add("arrow", 88, 88, 44, 44, 1, [](cairo_t* cr, int) {
    auto path = [&](double dy) {
      cairo_move_to(cr, 14, 26 + dy);
      cairo_line_to(cr, 44, 26 + dy);
      cairo_line_to(cr, 44, 10 + dy);
      cairo_line_to(cr, 80, 44 + dy);
      cairo_line_to(cr, 44, 78 + dy);
      cairo_line_to(cr, 44, 62 + dy);
      cairo_line_to(cr, 14, 62 + dy);
      cairo_close_path(cr);
    };
    path(4);
    fill(cr, darker(gold, 0.5));
    cairo_new_path(cr);
    path(0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_v(cr, 10, 78, hex(0xffe070), hex(0xf0a020));
    outline(cr, 3);
  });
  // Page framing: all tiles have their origin at the top left; the runtime stretches or tiles
  // them. The panel's look changes only along y, so it stretches to any width.
  add("page_panel", 16, 256, 0, 0, 1, [](cairo_t* cr, int) {
    cairo_rectangle(cr, 0, 0, 16, 256);
    fill_v(cr, 0, 256, page_top, page_bottom);
    cairo_new_path(cr);
  });
  add("page_panel_overlay", 128, 128, 0, 0, 1, [](cairo_t* cr, int) {
    cairo_pattern_t* p = cairo_pattern_create_radial(64, 40, 8, 64, 64, 96);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.14);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.03);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.22);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  });
  add("page_title_bar", 16, 96, 0, 0, 1, [](cairo_t* cr, int) {
    cairo_rectangle(cr, 0, 0, 16, 96);
    fill_v(cr, 0, 96, hex(0x12294b), hex(0x1d3f6f));
    cairo_new_path(cr);
  });
  // Uniform along x, so it tiles or stretches across.
  add("page_separator", 16, 32, 0, 0, 1, [](cairo_t* cr, int) {
    cairo_rectangle(cr, 0, 4, 16, 24);
    fill_v(cr, 4, 28, hex(0xffe070), hex(0xd99a1a));
    cairo_new_path(cr);
    set(cr, ink);
    cairo_rectangle(cr, 0, 2, 16, 3);
    cairo_rectangle(cr, 0, 27, 16, 3);
    cairo_fill(cr);
    set(cr, white, 0.35);
    cairo_rectangle(cr, 0, 7, 16, 3);
    cairo_fill(cr);
  });
  add("page_border", 32, 32, 0, 0, 1, [](cairo_t* cr, int) { border_tile(cr); });
  add("page_corner", 32, 32, 0, 0, 1, [](cairo_t* cr, int) { corner_tile(cr); });
  // Message box: background and gloss stretched over the board, edge strips rotated into place
  // (the tile shows the top edge), corners mirrored (the tile is the top-left one).
  add("msgbox_bg", 32, 32, 0, 0, 1, [](cairo_t* cr, int) {
    cairo_rectangle(cr, 0, 0, 32, 32);
    fill_v(cr, 0, 32, hex(0x2a5d9f), hex(0x1f4a85));
    cairo_new_path(cr);
  });
  add("msgbox_overlay", 32, 32, 0, 0, 1, [](cairo_t* cr, int) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 32);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.04);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.18);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  });
  add("msgbox_edge", 32, 32, 0, 0, 1, [](cairo_t* cr, int) { msgbox_edge(cr); });
  add("msgbox_corner", 32, 32, 0, 0, 1, [](cairo_t* cr, int) { msgbox_corner(cr); });
  add("msg_button", 288, 96, 144, 48, 1,
      [](cairo_t* cr, int) { sign_board(cr, 288, 96, sign_face, false, false); });
  // Behind a settings value: a dark rounded track between the two arrows.
  add("selector_bar", 256, 64, 128, 32, 1, [](cairo_t* cr, int) {
    rounded_rect(cr, 4, 6, 248, 52, 26);
    fill_v(cr, 6, 58, hex(0x0f2342), hex(0x1d3f6f), 0.85);
    outline(cr, 3);
  });
  // The main menu header: stretched along the top of the view, origin at its top left.
  add("topbar", 16, 56, 0, 0, 1, [](cairo_t* cr, int) { header_bar(cr, 16, 56); });
  // The details button at the top left; frame 1 pressed (details showing).
  add("button_topbar", 88, 88, 44, 44, 2, [](cairo_t* cr, int f) {
    plate(cr, 6, 4, 76, 80, 16, hex(0x3b4a63), f == 1);
  });
});

}  // namespace
