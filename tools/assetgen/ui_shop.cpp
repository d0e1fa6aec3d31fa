// Boxes, plates, cards and pictures of the shops, the garage, the game-over page and the main
// menu's stat row: the pieces that hold figures, cars and prices.
#include "ui_draw.h"

namespace {

using namespace ui;

// A dark translucent box with a light rim: holds figures over busy backgrounds.
void glass_box(cairo_t* cr, double x, double y, double w, double h, double r, double a = 0.88) {
  soft_shadow(cr, x + 2, y + 4, w - 4, h - 4, r, 4, 0.3);
  rounded_rect(cr, x, y, w, h, r);
  fill_v(cr, y, y + h, hex(0x27406a), hex(0x13233f), a);
  outline(cr, 3);
  rounded_rect(cr, x + 4, y + 4, w - 8, h - 8, std::max(2.0, r - 4));
  set(cr, white, 0.18);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// The stat icons; frame numbers are listed in the catalogue.
void stat_icon(cairo_t* cr, int f, double c, double s) {
  const double u = s / 56.0;
  cairo_save(cr);
  cairo_translate(cr, c, c);
  cairo_scale(cr, u, u);
  switch (f) {
    case 0:
      token_coin(cr, 0, 0, 24);
      break;
    case 1:
      cairo_rotate(cr, -pi / 2);
      tiny_car(cr, 0, 0, 24, 14, hex(0xe2413b));
      break;
    case 2: {  // level: a star badge
      star_path(cr, 0, 1, 26, 0.5);
      fill_v(cr, -26, 26, hex(0x9ee7ff), hex(0x2a8ad4));
      outline(cr, 2.5);
      break;
    }
    case 3: {  // record: a laurel-less cup with a crown line
      small_icon(cr, 8, 0, 0, 56);
      break;
    }
    case 4: {  // health: a heart
      cairo_move_to(cr, 0, 22);
      cairo_curve_to(cr, -34, 2, -18, -28, 0, -10);
      cairo_curve_to(cr, 18, -28, 34, 2, 0, 22);
      cairo_close_path(cr);
      fill_v(cr, -24, 22, hex(0xff8a8a), hex(0xd92b2b));
      outline(cr, 2.5);
      break;
    }
    case 5: {  // agility: a steering wheel
      circle(cr, 0, 0, 22);
      set(cr, ink);
      cairo_set_line_width(cr, 10);
      cairo_stroke_preserve(cr);
      set(cr, hex(0xd7dde6));
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      for (double a : {pi / 2, pi * 7 / 6, -pi / 6}) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 20 * std::cos(a), 20 * std::sin(a));
      }
      set(cr, ink);
      cairo_set_line_width(cr, 8);
      cairo_stroke_preserve(cr);
      set(cr, hex(0xd7dde6));
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      circle(cr, 0, 0, 7);
      fill(cr, hex(0xe2413b));
      outline(cr, 2);
      break;
    }
    case 6: {  // power-up slots: three stacked rounded slots
      for (int i = 0; i < 3; ++i) {
        rounded_rect(cr, -20, -24 + i * 17, 40, 13, 4);
        fill(cr, i == 0 ? hex(0xf5c12e) : hex(0xd7dde6));
        outline(cr, 2.5);
      }
      break;
    }
    case 7: {  // plus
      cairo_move_to(cr, -16, 0);
      cairo_line_to(cr, 16, 0);
      cairo_move_to(cr, 0, -16);
      cairo_line_to(cr, 0, 16);
      set(cr, ink);
      cairo_set_line_width(cr, 14);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke_preserve(cr);
      set(cr, hex(0x7be36b));
      cairo_set_line_width(cr, 8);
      cairo_stroke(cr);
      break;
    }
    default:
      break;
  }
  cairo_restore(cr);
}

// A light frame with a clear middle, 4 px inside the sheet's edge: the swatch or the preview car
// drawn under it shows through the hole.
void open_frame(cairo_t* cr, double w, double h, double border, double outer_r, double inner_r) {
  const double in = 4 + border, in_w = w - 8 - 2 * border, in_h = h - 8 - 2 * border;
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  rounded_rect(cr, 4, 4, w - 8, h - 8, outer_r);
  rounded_rect(cr, in, in, in_w, in_h, inner_r);
  fill_v(cr, 4, h - 4, hex(0xf5f7fa), hex(0xa9b3c2));
  outline(cr, 3);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  rounded_rect(cr, in, in, in_w, in_h, inner_r);
  outline(cr, 2);
}

void lock_icon(cairo_t* cr) {
  cairo_move_to(cr, 18, 38);
  cairo_line_to(cr, 18, 26);
  cairo_arc(cr, 36, 26, 18, pi, 2 * pi);
  cairo_line_to(cr, 54, 38);
  set(cr, ink);
  cairo_set_line_width(cr, 13);
  cairo_stroke_preserve(cr);
  set(cr, hex(0xc9d1dc));
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  rounded_rect(cr, 8, 36, 56, 40, 8);
  fill_v(cr, 36, 76, hex(0xffe070), hex(0xd99a1a));
  outline(cr, 3);
  circle(cr, 36, 52, 6);
  fill(cr, ink);
  cairo_new_path(cr);
  cairo_rectangle(cr, 33.5, 54, 5, 12);
  fill(cr, ink);
  cairo_new_path(cr);
}

// The shop hub's picture buttons: a framed card with a big picture, by the page it opens.
void shop_picture(cairo_t* cr, int f) {
  const double w = 256, h = 200;
  const Rgb colours[9] = {hex(0x2f7fd8), hex(0xd8463c), hex(0x35b04a), hex(0xe79a1e), grey,
                          hex(0x8a5cd0), grey, grey, hex(0x3a9fa8)};
  const Rgb c = colours[f];
  soft_shadow(cr, 10, 12, w - 20, h - 20, 22, 5, 0.35);
  rounded_rect(cr, 8, 6, w - 16, h - 16, 22);
  fill_v(cr, 6, h - 10, lighter(c, 0.3), darker(c, 0.25));
  outline(cr, 3);
  rounded_rect(cr, 16, 14, w - 32, h - 32, 16);
  set(cr, white, 0.85);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  const double cx = w / 2, cy = h / 2 - 2;
  switch (f) {
    case 0:  // dealership: a car with a price tag
      tiny_car(cr, cx - 8, cy + 6, 64, 34, hex(0xf5f7fa));
      rounded_rect(cr, cx + 30, cy - 58, 56, 34, 8);
      fill(cr, gold);
      outline(cr, 2.5);
      token_coin(cr, cx + 58, cy - 41, 12);
      break;
    case 1: {  // paint shop: a spray can and drops
      rounded_rect(cr, cx - 30, cy - 36, 48, 90, 10);
      fill_v(cr, cy - 36, cy + 54, hex(0xff8a80), hex(0xc62828));
      outline(cr, 3);
      rounded_rect(cr, cx - 18, cy - 56, 24, 22, 5);
      fill(cr, hex(0xd7dde6));
      outline(cr, 3);
      const Rgb drops[3] = {hex(0x3c8be0), hex(0xf5c12e), hex(0x35b04a)};
      for (int i = 0; i < 3; ++i) {
        circle(cr, cx + 42, cy - 40 + i * 34, 13);
        fill(cr, drops[i]);
        outline(cr, 2.5);
      }
      break;
    }
    case 2: {  // power-up store: a bolt in a ring
      circle(cr, cx, cy, 58);
      fill(cr, hex(0x1a3a22));
      outline(cr, 3);
      cairo_move_to(cr, cx + 10, cy - 50);
      cairo_line_to(cr, cx - 28, cy + 6);
      cairo_line_to(cr, cx - 2, cy + 6);
      cairo_line_to(cr, cx - 14, cy + 50);
      cairo_line_to(cr, cx + 28, cy - 8);
      cairo_line_to(cr, cx + 2, cy - 8);
      cairo_close_path(cr);
      fill(cr, hex(0xfff27a));
      outline(cr, 3);
      break;
    }
    case 3:  // token page: a heap of coins
      token_coin(cr, cx - 40, cy + 24, 30);
      token_coin(cr, cx + 40, cy + 24, 30);
      token_coin(cr, cx, cy + 30, 30);
      token_coin(cr, cx - 18, cy - 10, 30);
      token_coin(cr, cx + 22, cy - 22, 34);
      break;
    case 5: {  // free tokens: a gift box with a coin
      rounded_rect(cr, cx - 48, cy - 18, 96, 70, 6);
      fill(cr, hex(0xe2413b));
      outline(cr, 3);
      rounded_rect(cr, cx - 56, cy - 38, 112, 24, 6);
      fill(cr, hex(0xff6a5a));
      outline(cr, 3);
      rounded_rect(cr, cx - 10, cy - 38, 20, 90, 2);
      fill(cr, gold);
      outline(cr, 2.5);
      token_coin(cr, cx, cy - 58, 20);
      break;
    }
    case 8: {  // freeway shop: a road in perspective with a flag
      cairo_move_to(cr, cx - 20, cy - 60);
      cairo_line_to(cr, cx + 20, cy - 60);
      cairo_line_to(cr, cx + 80, cy + 64);
      cairo_line_to(cr, cx - 80, cy + 64);
      cairo_close_path(cr);
      fill(cr, hex(0x4a5160));
      outline(cr, 3);
      for (int i = 0; i < 4; ++i) {
        const double t0 = i / 4.0 + 0.04, t1 = t0 + 0.12;
        cairo_move_to(cr, cx - 2 - 4 * t0, cy - 60 + 124 * t0);
        cairo_line_to(cr, cx + 2 + 4 * t0, cy - 60 + 124 * t0);
        cairo_line_to(cr, cx + 2 + 4 * t1, cy - 60 + 124 * t1);
        cairo_line_to(cr, cx - 2 - 4 * t1, cy - 60 + 124 * t1);
        cairo_close_path(cr);
        fill(cr, white);
        cairo_new_path(cr);
      }
      break;
    }
    default:  // unused pictures keep the blank card
      break;
  }
}

// Social buttons: round badges with a generic glyph per network, no trademarked marks.
void social(cairo_t* cr, int f) {
  const Rgb colours[8] = {hex(0x3b5bb5), hex(0xd44638), hex(0x2aa3ef), hex(0x3b5bb5),
                          hex(0xd44638), hex(0x2aa3ef), hex(0x2a3140), hex(0xe52d27)};
  const double c = 60;
  soft_shadow(cr, 12, 14, 96, 96, 48, 4, 0.35);
  circle(cr, c, c, 48);
  fill_v(cr, 12, 108, lighter(colours[f], 0.25), darker(colours[f], 0.2));
  outline(cr, 3);
  const char* glyph[8] = {"f", "g+", "t", "f", "g+", "t", "", ""};
  if (f == 6) {  // a game-community badge: a pad
    rounded_rect(cr, c - 30, c - 16, 60, 32, 16);
    fill(cr, white);
    outline(cr, 2.5);
    circle(cr, c - 14, c, 5);
    circle(cr, c + 14, c - 4, 4);
    circle(cr, c + 14, c + 6, 4);
    fill(cr, colours[f]);
    cairo_new_path(cr);
  } else if (f == 7) {  // a video channel: a play screen
    rounded_rect(cr, c - 30, c - 20, 60, 40, 12);
    fill(cr, white);
    outline(cr, 2.5);
    cairo_move_to(cr, c - 8, c - 11);
    cairo_line_to(cr, c + 12, c);
    cairo_line_to(cr, c - 8, c + 11);
    cairo_close_path(cr);
    fill(cr, colours[f]);
    cairo_new_path(cr);
  } else {
    label(cr, glyph[f], c, c, 52, 70, white, 2);
  }
  // the follow row (3..7) carries a small plus, the share row (0..2) a share mark
  if (f < 3) {
    circle(cr, c + 34, c + 34, 14);
    fill(cr, gold);
    outline(cr, 2);
    small_icon(cr, 14, c + 34, c + 34, 20);
  } else {
    circle(cr, c + 34, c + 34, 14);
    fill(cr, hex(0x35b04a));
    outline(cr, 2);
    label(cr, "+", c + 34, c + 33, 22, 20, white, 1.5);
  }
}

const assetgen::Registrar reg([] {
  // 0 token, 1 car, 2 level, 3 record, 4 health, 5 agility, 6 power-up slots, 7 plus
  add("icons_stat", 56, 56, 28, 28, 8, [](cairo_t* cr, int f) { stat_icon(cr, f, 28, 56); });
  // The experience bar: an empty track; its fill (white, up to 253 px) starts 4 px from the
  // left edge and is drawn by the game.
  add("level_bar", 261, 28, 0, 14, 1, [](cairo_t* cr, int) {
    rounded_rect(cr, 1.5, 1.5, 258, 25, 10);
    fill(cr, hex(0x0f1a2e), 0.85);
    outline(cr, 3);
  });
  add("token_box", 232, 52, 0, 26, 1, [](cairo_t* cr, int) { glass_box(cr, 3, 3, 226, 46, 20); });
  add("details_box_car", 404, 300, 202, 150, 1, [](cairo_t* cr, int) { glass_box(cr, 4, 4, 396, 292, 24); });
  add("details_box_items", 404, 180, 202, 90, 1, [](cairo_t* cr, int) { glass_box(cr, 4, 4, 396, 172, 24); });
  add("box_medium", 288, 208, 144, 104, 1, [](cairo_t* cr, int) { glass_box(cr, 4, 4, 280, 200, 22); });
  add("tokens_box", 256, 72, 128, 36, 1, [](cairo_t* cr, int) {
    glass_box(cr, 4, 4, 248, 64, 22);
    token_coin(cr, 218, 36, 20);
  });
  // The statistics panel of the game-over page, stretched in height as it opens.
  add("stats_panel", 448, 64, 224, 32, 1, [](cairo_t* cr, int) { glass_box(cr, 4, 4, 440, 56, 18); });
  add("challenge_popup_shadow", 640, 112, 320, 56, 1, [](cairo_t* cr, int) {
    soft_shadow(cr, 30, 24, 580, 64, 32, 18, 0.55);
    rounded_rect(cr, 28, 22, 584, 68, 34);
    fill(cr, hex(0x0f1a2e), 0.55);
    cairo_new_path(cr);
  });
  // Card buttons and the news badge: 0 to buy (green), 1 owned (blue), 2 highlighted (light,
  // takes dark text).
  add("plate", 226, 96, 113, 48, 3, [](cairo_t* cr, int f) {
    const Rgb c = f == 0 ? hex(0x35b04a) : f == 1 ? hex(0x2f7fd8) : hex(0xf3e6a6);
    plate(cr, 4, 6, 218, 84, 22, c);
  });
  // The game-over news badge `unlock_goods`, colours as `plate`; it shows frame 2.
  add("unlock_goods", 360, 72, 180, 36, 3, [](cairo_t* cr, int f) {
    const Rgb c = f == 0 ? hex(0x35b04a) : f == 1 ? hex(0x2f7fd8) : hex(0xf3e6a6);
    plate(cr, 4, 4, 352, 64, 24, c);
  });
  // The save-life offer: a red sign hanging from a post, a heart with a plus and its price.
  add("save_life", 300, 150, 150, 75, 1, [](cairo_t* cr, int) {
    plate(cr, 4, 4, 292, 142, 26, hex(0xd8463c));
    const double hx = 150, hy = 50;
    cairo_move_to(cr, hx, hy + 30);
    cairo_curve_to(cr, hx - 52, hy + 2, hx - 26, hy - 36, hx, hy - 14);
    cairo_curve_to(cr, hx + 26, hy - 36, hx + 52, hy + 2, hx, hy + 30);
    cairo_close_path(cr);
    fill_v(cr, hy - 30, hy + 30, white, hex(0xffd6d6));
    outline(cr, 3);
    cairo_move_to(cr, hx - 12, hy - 1);
    cairo_line_to(cr, hx + 12, hy - 1);
    cairo_move_to(cr, hx, hy - 13);
    cairo_line_to(cr, hx, hy + 11);
    set(cr, hex(0xd8463c));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    token_coin(cr, 104, 112, 17);
    label(cr, "1000", 170, 112, 34, 110, white, 3);
  });
  // Dealership and garage cards: a cap (drawn flipped for the bottom) and a body strip that is
  // stretched in height between them; origin at the top centre.
  add("card_cap", 256, 16, 128, 0, 1, [](cairo_t* cr, int) {
    cairo_move_to(cr, 4, 18);
    cairo_line_to(cr, 4, 16);
    cairo_arc(cr, 20, 16, 14.5, pi, 3 * pi / 2);
    cairo_arc(cr, 236, 16, 14.5, 3 * pi / 2, 2 * pi);
    cairo_line_to(cr, 252, 18);
    fill(cr, hex(0x223a63), 0.92);
    outline(cr, 3);
  });
  add("card_body", 256, 16, 128, 0, 1, [](cairo_t* cr, int) {
    cairo_rectangle(cr, 4, 0, 248, 16);
    fill_v(cr, 0, 16, hex(0x223a63), hex(0x1d3358), 0.92);
    cairo_new_path(cr);
    set(cr, ink);
    cairo_rectangle(cr, 2.5, 0, 3, 16);
    cairo_rectangle(cr, 250.5, 0, 3, 16);
    cairo_fill(cr);
  });
  add("badge_new", 104, 52, 52, 26, 1, [](cairo_t* cr, int) {
    rounded_rect(cr, 4, 6, 96, 40, 12);
    fill_v(cr, 6, 46, hex(0xff7a5a), hex(0xd42b2b));
    outline(cr, 3);
    label(cr, "NEW", 52, 26, 24, 76, white, 2);
  });
  add("lock_icon", 72, 84, 36, 48, 1, [](cairo_t* cr, int) { lock_icon(cr); });
  // Paint shop: the frame over a colour swatch (its middle is clear) and over the preview car.
  add("swatch_frame", 112, 112, 56, 56, 1, [](cairo_t* cr, int) {
    open_frame(cr, 112, 112, 10, 20, 12);
    rounded_rect(cr, 18, 18, 60, 20, 8);
    set(cr, white, 0.3);
    cairo_fill(cr);
  });
  add("preview_frame", 360, 200, 180, 100, 1, [](cairo_t* cr, int) { open_frame(cr, 360, 200, 12, 26, 16); });
  // Power-up store: the category tabs in the categories' colours, joined to the content area
  // on their right; the info box is stretched in width, origin at its top left.
  add("pwrup_tab", 96, 112, 52, 56, 3, [](cairo_t* cr, int f) {
    const Rgb c = f == 0 ? hex(0x0e624a) : f == 1 ? hex(0xc67318) : hex(0x8d1a1a);
    cairo_move_to(cr, 96, 4);
    cairo_line_to(cr, 22, 4);
    cairo_arc_negative(cr, 22, 22, 18, 3 * pi / 2, pi);
    cairo_line_to(cr, 4, 90);
    cairo_arc_negative(cr, 22, 90, 18, pi, pi / 2);
    cairo_line_to(cr, 96, 108);
    fill_v(cr, 4, 108, lighter(c, 0.2), c);
    outline(cr, 3);
    const int kinds[3] = {1, 2, 3};
    for (int i = 0; i < kinds[f]; ++i) star_path(cr, 50, 30 + i * 26, 11);
    fill(cr, white);
    outline(cr, 2);
  });
  add("info_box", 16, 96, 0, 0, 1, [](cairo_t* cr, int) {
    cairo_rectangle(cr, 0, 0, 16, 96);
    fill_v(cr, 0, 96, hex(0x12294b), hex(0x0c1c36), 0.92);
    cairo_new_path(cr);
    set(cr, gold);
    cairo_rectangle(cr, 0, 0, 16, 4);
    cairo_rectangle(cr, 0, 92, 16, 4);
    cairo_fill(cr);
  });
  // The freeway preview's name strip, stretched across the view, origin at its left middle.
  add("shadow_strip", 16, 72, 0, 36, 1, [](cairo_t* cr, int) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 72);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  });
  // The freeway switcher of the play hub: its title sits 64 px above the centre, the arrows 32
  // below, the name plate (plate frame 2) 144 below.
  add("switch_panel", 352, 208, 176, 104, 1, [](cairo_t* cr, int) {
    glass_box(cr, 4, 4, 344, 200, 26);
    rounded_rect(cr, 86, 60, 180, 100, 14);
    fill(cr, hex(0x0a1426), 0.7);
    outline(cr, 2.5);
    cairo_move_to(cr, 176, 72);
    cairo_line_to(cr, 176, 148);
    set(cr, white, 0.8);
    cairo_set_line_width(cr, 4);
    double dashes[] = {10, 8};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  });
  add("button_shop_game", 256, 200, 128, 100, 9, [](cairo_t* cr, int f) { shop_picture(cr, f); });
  add("button_social", 120, 120, 60, 60, 8, [](cairo_t* cr, int f) { social(cr, f); });
});

}  // namespace
