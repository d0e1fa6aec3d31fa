// The run display: posts, boxes, the worded labels in three languages, the speed gauge, units,
// the gauge marker, the health cells and the pause button.
#include "ui_draw.h"

#include <array>

namespace {

using namespace ui;

// A vertical steel post; its look does not change along y, so it stretches cleanly in height.
void post(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 4, -2, w - 8, h + 4);
  cairo_pattern_t* p = cairo_pattern_create_linear(4, 0, w - 4, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.40, 0.47);
  cairo_pattern_add_color_stop_rgb(p, 0.35, 0.86, 0.89, 0.93);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.30, 0.33, 0.40);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  set(cr, ink);
  cairo_rectangle(cr, 2.5, -2, 2.5, h + 4);
  cairo_rectangle(cr, w - 5, -2, 2.5, h + 4);
  cairo_fill(cr);
}

// The dark glass board every run box shares.
void board(cairo_t* cr, double x, double y, double w, double h) {
  soft_shadow(cr, x + 2, y + 4, w - 4, h - 4, 14, 4, 0.35);
  rounded_rect(cr, x, y, w, h, 16);
  fill_v(cr, y, y + h, hex(0x2b3a55), hex(0x16203a), 0.92);
  outline(cr, 3);
  rounded_rect(cr, x + 5, y + 5, w - 10, h * 0.38, 11);
  set(cr, white, 0.10);
  cairo_fill(cr);
  // rivets where the posts hold the board
  for (double cx : {x + 14, x + w - 14}) {
    circle(cr, cx, y + 12, 3);
    fill(cr, hex(0xc9d1dc));
    outline(cr, 1.5);
  }
}

// The three languages: "en" 0, "it" 1, "es" 2.
const std::array<const char*, 3> points_words{"POINTS", "PUNTI", "PUNTOS"};
const std::array<const char*, 3> time_words{"TIME", "TEMPO", "TIEMPO"};
const std::array<const char*, 3> speed_words{"SPEED", "VELOCITÀ", "VELOCIDAD"};

void word_label(cairo_t* cr, const char* s, double w, double h) {
  label(cr, s, w / 2, h / 2, h * 0.78, w - 8, hex(0xffd54a), 2.0);
}

// A health cell: a rounded capsule holding a heart (full), a bolt (power-up energy) or nothing.
void health_cell(cairo_t* cr, int frame, double w, double h) {
  soft_shadow(cr, 5, 7, w - 10, h - 12, 12, 3, 0.3);
  rounded_rect(cr, 4, 4, w - 8, h - 8, 14);
  if (frame == 0) {
    fill_v(cr, 4, h - 4, hex(0x3a4458), hex(0x232a3a), 0.85);
  } else if (frame == 1) {
    fill_v(cr, 4, h - 4, hex(0x7be36b), hex(0x2f9a3c));
  } else {
    fill_v(cr, 4, h - 4, hex(0x7fd3ff), hex(0x2a78d4));
  }
  outline(cr, 3);
  if (frame > 0) {
    rounded_rect(cr, 10, 7, w - 20, (h - 8) * 0.36, 8);
    set(cr, white, 0.35);
    cairo_fill(cr);
  }
  const double cx = w / 2, cy = h / 2 + 1, s = h * 0.30;
  if (frame == 2) {
    cairo_move_to(cr, cx + s * 0.25, cy - s * 1.1);
    cairo_line_to(cr, cx - s * 0.65, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 1.1);
    cairo_line_to(cr, cx + s * 0.65, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.2);
    cairo_close_path(cr);
    fill(cr, hex(0xfff27a));
    outline(cr, 2);
    return;
  }
  cairo_move_to(cr, cx, cy + s);
  cairo_curve_to(cr, cx - s * 1.9, cy - s * 0.1, cx - s * 0.9, cy - s * 1.5, cx, cy - s * 0.55);
  cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.5, cx + s * 1.9, cy - s * 0.1, cx, cy + s);
  cairo_close_path(cr);
  if (frame == 1) {
    fill(cr, hex(0xff5a5a));
    outline(cr, 2);
  } else {
    set(cr, hex(0x5d6780), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

void pause_button(cairo_t* cr, int frame, double size) {
  const bool pressed = frame == 1;
  const double c = size / 2, r = size / 2 - 6;
  soft_shadow(cr, c - r + 2, c - r + 4, 2 * r - 4, 2 * r - 4, r, 4, 0.35);
  circle(cr, c, c + 3, r);
  fill(cr, darker(sign_blue, 0.45));
  cairo_new_path(cr);
  circle(cr, c, c + (pressed ? 2 : 0), r);
  fill_v(cr, c - r, c + r, lighter(sign_blue, pressed ? 0.0 : 0.3), darker(sign_blue, 0.2));
  outline(cr, 3);
  const double oy = pressed ? 2 : 0;
  if (frame == 2) {
    cairo_move_to(cr, c - r * 0.3, c - r * 0.42 + oy);
    cairo_line_to(cr, c + r * 0.45, c + oy);
    cairo_line_to(cr, c - r * 0.3, c + r * 0.42 + oy);
    cairo_close_path(cr);
    fill(cr, white);
    outline(cr, 2.5);
  } else {
    for (double dx : {-r * 0.22, r * 0.22}) {
      rounded_rect(cr, c + dx - r * 0.11, c - r * 0.4 + oy, r * 0.22, r * 0.8, 3);
      fill(cr, white);
      outline(cr, 2.5);
    }
  }
}

const assetgen::Registrar reg([] {
  add("hud_post", 24, 32, 12, 16, 1, [](cairo_t* cr, int) { post(cr, 24, 32); });
  // Frame 0 is the wide speed board, frame 1 the narrower points and time board.
  add("hud_box", 240, 88, 120, 44, 2, [](cairo_t* cr, int f) {
    if (f == 0) board(cr, 4, 4, 232, 82);
    else board(cr, 28, 8, 184, 74);
  });
  add("hud_label_points", 160, 24, 80, 12, 3,
      [](cairo_t* cr, int f) { word_label(cr, points_words[f], 160, 24); });
  add("hud_label_time", 160, 24, 80, 12, 3,
      [](cairo_t* cr, int f) { word_label(cr, time_words[f], 160, 24); });
  add("hud_label_speed", 200, 24, 100, 12, 3,
      [](cairo_t* cr, int f) { word_label(cr, speed_words[f], 200, 24); });
  // The gauge: a track from green to red with ticks; the marker travels 0..106 px from x = 6.
  add("hud_speedometer", 124, 20, 62, 10, 1, [](cairo_t* cr, int) {
    rounded_rect(cr, 2, 3, 120, 14, 7);
    cairo_pattern_t* p = cairo_pattern_create_linear(2, 0, 122, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.80, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.98, 0.82, 0.20);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.90, 0.22, 0.20);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, 2.5);
    set(cr, ink, 0.55);
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < 8; ++i) {
      cairo_move_to(cr, 6 + i * 106.0 / 8, 6);
      cairo_line_to(cr, 6 + i * 106.0 / 8, 14);
    }
    cairo_stroke(cr);
  });
  add("hud_speed_marker", 16, 30, 8, 15, 1, [](cairo_t* cr, int) {
    cairo_move_to(cr, 8, 27);
    cairo_line_to(cr, 2.5, 8);
    cairo_line_to(cr, 8, 3);
    cairo_line_to(cr, 13.5, 8);
    cairo_close_path(cr);
    fill(cr, white);
    outline(cr, 2);
  });
  // Units start at the gauge's left end, so the origin is their left edge.
  add("hud_unit", 52, 20, 0, 10, 2, [](cairo_t* cr, int f) {
    display_font(cr, 15);
    const char* s = f == 0 ? "mph" : "km/h";
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    cairo_move_to(cr, 2 - e.x_bearing, 10 - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s);
    set(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    set(cr, hex(0xd9e4f5));
    cairo_fill(cr);
  });
  add("hud_health", 112, 44, 56, 22, 3, [](cairo_t* cr, int f) { health_cell(cr, f, 112, 44); });
  add("button_pause", 96, 96, 48, 48, 3, [](cairo_t* cr, int f) { pause_button(cr, f, 96); });
});

}  // namespace
