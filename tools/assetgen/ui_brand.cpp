// The game's logo, the main-menu sign with its three faces, the studio's logos (Quorafox
// Studio, the game's maker) and the mascot robot with its tap hint.
#include "ui_draw.h"

namespace {

using namespace ui;

// "Velquora" in the display face with a thick outline, a warm gradient and a speed swoosh.
void game_logo(cairo_t* cr, double cx, double cy, double width) {
  const char* name = "Velquora";
  display_font(cr, 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr, name, &e);
  const double size = 100 * width / e.width;
  display_font(cr, size);
  cairo_text_extents(cr, name, &e);
  const double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
  // swoosh under the word
  cairo_move_to(cr, cx - width * 0.55, cy + e.height * 0.55);
  cairo_curve_to(cr, cx - width * 0.1, cy + e.height * 0.85, cx + width * 0.3, cy + e.height * 0.3,
                 cx + width * 0.58, cy + e.height * 0.45);
  cairo_curve_to(cr, cx + width * 0.3, cy + e.height * 0.55, cx - width * 0.1, cy + e.height * 1.1,
                 cx - width * 0.55, cy + e.height * 0.55);
  fill(cr, hex(0xe2413b));
  outline(cr, std::max(2.0, size * 0.04));
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, name);
  set(cr, ink);
  cairo_set_line_width(cr, size * 0.16);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  fill_v(cr, cy - e.height / 2, cy + e.height / 2, hex(0xfff0a0), hex(0xf08a24));
  cairo_new_path(cr);
  // gloss on the upper half of the letters
  cairo_save(cr);
  cairo_rectangle(cr, cx - width, cy - e.height / 2 - 4, 2 * width, e.height * 0.45);
  cairo_clip(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, name);
  set(cr, white, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The sign of the main menu: a large freeway sign board with the logo and a picture per face.
void menu_sign(cairo_t* cr, int face) {
  const double w = 404, h = 493;
  const Rgb board = face == 0 ? hex(0x1f8f4e) : face == 1 ? hex(0x2f6fc4) : hex(0x7a45c2);
  rounded_rect(cr, 6, 8, w - 12, h - 14, 30);
  fill(cr, darker(board, 0.5));
  cairo_new_path(cr);
  rounded_rect(cr, 6, 4, w - 12, h - 14, 30);
  fill_v(cr, 4, h - 10, lighter(board, 0.2), darker(board, 0.15));
  outline(cr, 4);
  rounded_rect(cr, 20, 18, w - 40, h - 42, 20);
  set(cr, white);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // bolts
  for (auto [bx, by] : {std::pair{34.0, 32.0}, {w - 34, 32.0}, {34.0, h - 40}, {w - 34, h - 40}}) {
    circle(cr, bx, by, 6);
    fill(cr, hex(0xd7dde6));
    outline(cr, 2);
  }
  game_logo(cr, w / 2, face == 0 ? 130 : 104, face == 0 ? 320 : 260);
  const double cx = w / 2, cy = face == 0 ? 320 : 300;
  if (face == 0) {
    // a car racing along a bit of freeway
    rounded_rect(cr, 52, 240, w - 104, 160, 16);
    fill(cr, hex(0x4a5160));
    outline(cr, 3);
    for (int i = 0; i < 5; ++i) {
      rounded_rect(cr, 66 + i * 60, 316, 34, 8, 3);
      fill(cr, white);
      cairo_new_path(cr);
    }
    for (double yy : {252.0, 382.0}) {
      cairo_rectangle(cr, 60, yy, w - 120, 6);
      fill(cr, hex(0xf5c12e));
      cairo_new_path(cr);
    }
    tiny_car(cr, cx + 10, 286, 58, 26, hex(0xe2413b));
    tiny_car(cr, cx - 70, 356, 48, 22, hex(0x2f7fd8));
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, cx - 80 - i * 8, 276 + i * 10);
      cairo_line_to(cr, cx - 56 - i * 8, 276 + i * 10);
      set(cr, white, 0.8);
      cairo_set_line_width(cr, 4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  } else if (face == 1) {
    // shops: a shopping bag full of tokens beside a car
    cairo_move_to(cr, cx - 90, cy - 50);
    cairo_line_to(cr, cx + 30, cy - 50);
    cairo_line_to(cr, cx + 40, cy + 90);
    cairo_line_to(cr, cx - 100, cy + 90);
    cairo_close_path(cr);
    fill_v(cr, cy - 50, cy + 90, hex(0xffb35a), hex(0xd8701a));
    outline(cr, 3.5);
    cairo_new_path(cr);
    cairo_arc(cr, cx - 30, cy - 50, 32, pi, 2 * pi);
    set(cr, ink);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    token_coin(cr, cx - 30, cy + 20, 34);
    token_coin(cr, cx + 80, cy + 60, 30);
    token_coin(cr, cx + 100, cy + 10, 26);
    token_coin(cr, cx + 70, cy - 30, 22);
  } else {
    // more: challenges flag, trophy and a gear round a plus
    circle(cr, cx, cy + 10, 70);
    fill(cr, hex(0x4b2a86));
    outline(cr, 3.5);
    small_icon(cr, 1, cx - 70, cy - 60, 90);
    small_icon(cr, 8, cx + 75, cy - 55, 90);
    small_icon(cr, 6, cx + 80, cy + 80, 80);
    small_icon(cr, 15, cx - 80, cy + 80, 80);
    cairo_move_to(cr, cx - 34, cy + 10);
    cairo_line_to(cr, cx + 34, cy + 10);
    cairo_move_to(cr, cx, cy - 24);
    cairo_line_to(cr, cx, cy + 44);
    set(cr, ink);
    cairo_set_line_width(cr, 22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, white);
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
  }
}

// The studio's emblem: a geometric fox head in orange and cream.
void fox(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, r / 50.0, r / 50.0);
  const double lw = 4;
  // ears
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, s * 14, -26);
    cairo_line_to(cr, s * 40, -48);
    cairo_line_to(cr, s * 42, -8);
    cairo_close_path(cr);
    fill(cr, hex(0xf07a1e));
    outline(cr, lw);
    cairo_move_to(cr, s * 22, -26);
    cairo_line_to(cr, s * 36, -38);
    cairo_line_to(cr, s * 36, -16);
    cairo_close_path(cr);
    fill(cr, hex(0x3a2418));
    cairo_new_path(cr);
  }
  // head
  cairo_move_to(cr, 0, 46);
  cairo_line_to(cr, -46, -6);
  cairo_curve_to(cr, -40, -32, -20, -34, 0, -32);
  cairo_curve_to(cr, 20, -34, 40, -32, 46, -6);
  cairo_close_path(cr);
  fill_v(cr, -34, 46, hex(0xffa04a), hex(0xe0641a));
  outline(cr, lw);
  // cheeks
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, 0, 46);
    cairo_line_to(cr, s * 46, -6);
    cairo_line_to(cr, s * 12, 8);
    cairo_close_path(cr);
    fill(cr, hex(0xfff1dc));
    outline(cr, lw * 0.7);
    circle(cr, s * 15, -6, 5);
    fill(cr, ink);
    cairo_new_path(cr);
  }
  circle(cr, 0, 40, 6);
  fill(cr, ink);
  cairo_new_path(cr);
  cairo_restore(cr);
}

void studio_word(cairo_t* cr, const char* s, double x, double cy, double size, Rgb c) {
  display_font(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s, &e);
  cairo_move_to(cr, x - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, s);
  set(cr, ink);
  cairo_set_line_width(cr, size * 0.14);
  cairo_stroke_preserve(cr);
  set(cr, c);
  cairo_fill(cr);
}

// The mascot: a friendly round robot. Face parts are separate images placed by the game.
void mascot_body(cairo_t* cr) {
  const double cx = 150;
  // antenna
  cairo_move_to(cr, cx, 34);
  cairo_line_to(cr, cx, 8 + 10);
  set(cr, ink);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  circle(cr, cx, 14, 10);
  fill(cr, hex(0xff5a5a));
  outline(cr, 3);
  // arms
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + s * 70, 250);
    cairo_curve_to(cr, cx + s * 120, 260, cx + s * 130, 300, cx + s * 120, 330);
    set(cr, ink);
    cairo_set_line_width(cr, 20);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, hex(0xa9b3c2));
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    circle(cr, cx + s * 120, 334, 15);
    fill(cr, hex(0xf5c12e));
    outline(cr, 3);
  }
  // torso
  rounded_rect(cr, cx - 82, 214, 164, 150, 40);
  fill_v(cr, 214, 364, hex(0xeef3f8), hex(0xa9b6c8));
  outline(cr, 3.5);
  rounded_rect(cr, cx - 42, 246, 84, 60, 14);
  fill(cr, hex(0x2a3a55));
  outline(cr, 3);
  for (int i = 0; i < 3; ++i) {
    circle(cr, cx - 22 + i * 22, 276, 8);
    fill(cr, i == 0 ? hex(0x7be36b) : i == 1 ? hex(0xf5c12e) : hex(0xff5a5a));
    outline(cr, 2);
  }
  // neck
  rounded_rect(cr, cx - 22, 196, 44, 24, 6);
  fill(cr, hex(0x8a93a3));
  outline(cr, 3);
  // head
  rounded_rect(cr, cx - 110, 32, 220, 170, 60);
  fill_v(cr, 32, 202, hex(0xf6f9fc), hex(0xb4c0d0));
  outline(cr, 4);
  // face screen, behind the eyes and mouth (centre of the eyes 54 px above the origin)
  rounded_rect(cr, cx - 88, 56, 176, 136, 44);
  fill_v(cr, 56, 192, hex(0x2a3a55), hex(0x17223a));
  outline(cr, 3);
  rounded_rect(cr, cx - 76, 62, 110, 22, 11);
  set(cr, white, 0.12);
  cairo_fill(cr);
  // ear bolts
  for (double s : {-1.0, 1.0}) {
    rounded_rect(cr, cx + s * 118 - 12, 96, 24, 44, 10);
    fill(cr, hex(0xf5c12e));
    outline(cr, 3);
  }
}

const assetgen::Registrar reg([] {
  // Origin (202, 221): the sign's corners sit 202 px left and right, 221 above and 272 below.
  add("menu_sign", 404, 493, 202, 221, 3, [](cairo_t* cr, int f) { menu_sign(cr, f); });
  add("logo_velquora", 600, 220, 300, 110, 1, [](cairo_t* cr, int) { game_logo(cr, 300, 100, 540); });
  // The studio's splash logo for the logo screen.
  add("logo_studio", 560, 360, 280, 180, 1, [](cairo_t* cr, int) {
    fox(cr, 280, 130, 100);
    display_font(cr, 64);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "QUORAFOX", &e);
    studio_word(cr, "QUORAFOX", 280 - e.width / 2, 270, 64, hex(0xffa04a));
    display_font(cr, 30);
    cairo_text_extents(cr, "STUDIO", &e);
    studio_word(cr, "STUDIO", 280 - e.width / 2, 322, 30, white);
  });
  // The header link: large when at least 154 px are free at the right, else the emblem alone.
  add("logo_studio_large", 152, 44, 76, 22, 1, [](cairo_t* cr, int) {
    fox(cr, 22, 23, 19);
    studio_word(cr, "QUORAFOX", 46, 16, 17, hex(0xffa04a));
    studio_word(cr, "STUDIO", 46, 33, 11, white);
  });
  add("logo_studio_small", 44, 44, 22, 22, 1, [](cairo_t* cr, int) { fox(cr, 22, 23, 19); });
  // Mascot: the origin is 2 px above the mouth; eyebrows go 96 px above it, eyes 54 px.
  add("mascot_body", 300, 380, 150, 170, 1, [](cairo_t* cr, int) { mascot_body(cr); });
  add("mascot_eyebrows", 150, 30, 75, 15, 1, [](cairo_t* cr, int) {
    for (double s : {-1.0, 1.0}) {
      cairo_move_to(cr, 75 + s * 22, 18);
      cairo_curve_to(cr, 75 + s * 34, 8, 75 + s * 50, 8, 75 + s * 60, 16);
      set(cr, ink);
      cairo_set_line_width(cr, 12);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke_preserve(cr);
      set(cr, hex(0x7fd3ff));
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
    }
  });
  // 0 open, 1 closed (blinking)
  add("mascot_eyes", 150, 60, 75, 30, 2, [](cairo_t* cr, int f) {
    for (double s : {-1.0, 1.0}) {
      const double x = 75 + s * 40;
      if (f == 0) {
        rounded_rect(cr, x - 17, 6, 34, 48, 17);
        fill(cr, hex(0x7fd3ff));
        outline(cr, 3);
        circle(cr, x + 5, 20, 6);
        fill(cr, white);
        cairo_new_path(cr);
      } else {
        cairo_move_to(cr, x - 16, 30);
        cairo_curve_to(cr, x - 8, 40, x + 8, 40, x + 16, 30);
        set(cr, hex(0x7fd3ff));
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      }
    }
  });
  // 0 closed smile; 1 to 3 open shapes the talking steps through
  add("mascot_mouth", 100, 50, 50, 25, 4, [](cairo_t* cr, int f) {
    if (f == 0) {
      cairo_move_to(cr, 24, 20);
      cairo_curve_to(cr, 36, 32, 64, 32, 76, 20);
      set(cr, hex(0x7fd3ff));
      cairo_set_line_width(cr, 7);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      return;
    }
    const double hw = f == 1 ? 14 : f == 2 ? 24 : 18;
    const double hh = f == 1 ? 8 : f == 2 ? 12 : 19;
    cairo_save(cr);
    cairo_translate(cr, 50, 25);
    cairo_scale(cr, hw, hh);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    fill(cr, hex(0x7fd3ff));
    outline(cr, 3);
    cairo_save(cr);
    cairo_translate(cr, 50, 25 + hh * 0.35);
    cairo_scale(cr, hw * 0.55, hh * 0.45);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    fill(cr, hex(0x2a78d4));
    cairo_new_path(cr);
  });
  // The blinking hint that a tap goes on: a finger tapping, 0 up and 1 pressed with rings.
  add("tap_hint", 112, 112, 56, 56, 2, [](cairo_t* cr, int f) {
    const double dy = f == 1 ? 8 : 0;
    if (f == 1) {
      for (double r : {16.0, 28.0}) {
        circle(cr, 44, 34, r);
        set(cr, white, 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
      }
    }
    cairo_move_to(cr, 36, 30 + dy);
    cairo_line_to(cr, 36, 74 + dy);
    cairo_curve_to(cr, 30, 68 + dy, 20, 66 + dy, 18, 74 + dy);
    cairo_curve_to(cr, 26, 86 + dy, 34, 100 + dy, 44, 106);
    cairo_line_to(cr, 84, 106);
    cairo_curve_to(cr, 90, 94, 90, 80 + dy, 88, 66 + dy);
    cairo_curve_to(cr, 86, 58 + dy, 76, 58 + dy, 74, 64 + dy);
    cairo_curve_to(cr, 72, 56 + dy, 62, 54 + dy, 60, 62 + dy);
    cairo_curve_to(cr, 58, 52 + dy, 50, 52 + dy, 50, 58 + dy);
    cairo_line_to(cr, 50, 30 + dy);
    cairo_curve_to(cr, 50, 20 + dy, 36, 20 + dy, 36, 30 + dy);
    cairo_close_path(cr);
    fill(cr, white);
    outline(cr, 3.5);
  });
});

}  // namespace
