// Side and depth layers of the freeways (layers 1 and 2 at top video quality) and the own images
// that combine road and layers for the lower qualities (11 railroads, 24 deep space, 29 in the sky).
// Heights follow where the layer set-up places them, so each strip reaches the edge of the view.
#include "fwy_common.h"
#include "fwy_layers.h"
#include "registry.h"

namespace fwy {
namespace {

constexpr double W = road_w;

// 1: forest canopy drawn in front; the same strip sits at y -16 and y 608, so the trees stay
// within rows 16..112, the part visible in both places.
void draw_forest_canopy(cairo_t* cr) {
  wrap(cr, W, [&] {
    Lcg rng(1001);
    for (int i = 0; i < 8; ++i) {
      const double x = i * 128 + rng.range(0, 60), r = rng.range(36, 46);
      canopy(cr, x, 64 + rng.range(-6, 6), r, mix(hex(0x2f7d33), hex(0x4f9e3c), rng.next()), 1100 + i);
    }
    for (int i = 0; i < 6; ++i) {
      const double x = i * 170.67 + rng.range(40, 90), r = rng.range(24, 30);
      canopy(cr, x, 64 + rng.range(-20, 20), r, mix(hex(0x4b9a3a), hex(0x7cc04f), rng.next()), 1200 + i);
    }
  });
}

// 3: sand blown by the wind; stretched 4x and 8x and repeated down the whole view.
constexpr int sand_w = 256, sand_h = 240;
void draw_sand_drift(cairo_t* cr) {
  Lcg rng(3001);
  for (int i = 0; i < 70; ++i) {
    const double x = rng.range(0, sand_w), y = rng.range(0, sand_h);
    const double len = rng.range(6, 26), th = rng.range(1, 2.6), a = rng.range(0.08, 0.24);
    for (double dx : {-1.0 * sand_w, 0.0, 1.0 * sand_w})
      for (double dy : {-1.0 * sand_h, 0.0, 1.0 * sand_h}) {
        cairo_save(cr);
        cairo_translate(cr, x + dx, y + dy);
        cairo_scale(cr, len, th);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        set(cr, i % 3 ? hex(0xf7dfae) : hex(0xe0b574), a);
        cairo_fill(cr);
      }
  }
}

void waves(cairo_t* cr, double y0, double y1, uint32_t seed, int count) {
  wrap(cr, W, [&] {
    Lcg rng(seed);
    for (int i = 0; i < count; ++i) {
      const double x = rng.range(0, W), y = rng.range(y0 + 6, y1 - 8), l = rng.range(16, 40);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + l * 0.3, y - 5, x + l * 0.7, y - 5, x + l, y);
      stroke(cr, hex(0xd4efff), 2.5, 0.8);
    }
  });
}

void boat(cairo_t* cr, double x, double y, double s, Rgb hull) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // Wake behind the boat.
  cairo_move_to(cr, -20, 0);
  cairo_line_to(cr, -70, -12);
  cairo_move_to(cr, -20, 0);
  cairo_line_to(cr, -70, 12);
  stroke(cr, hex(0xe8f6ff), 3, 0.8);
  cairo_move_to(cr, -22, -10);
  cairo_line_to(cr, 14, -10);
  cairo_curve_to(cr, 26, -10, 34, 0, 34, 0);
  cairo_curve_to(cr, 34, 0, 26, 10, 14, 10);
  cairo_line_to(cr, -22, 10);
  cairo_close_path(cr);
  fill_ink(cr, hull, 2.5);
  rounded_rect(cr, -12, -6, 18, 12, 3);
  fill_ink(cr, hex(0xf4f4ee), 2);
  cairo_restore(cr);
}

// 5 and 6: the river under the bridge, drawn over the road image's water with parallax.
void draw_river_top(cairo_t* cr) {
  vgrad(cr, 0, 0, W, 96, hex(0x3391d8), hex(0x2a7cc4));
  waves(cr, 0, 88, 5001, 34);
  boat(cr, 300, 40, 1.0, hex(0xe2493c));
  boat(cr, 820, 58, 0.8, hex(0xf2c230));
  vgrad(cr, 0, 80, W, 16, hex(0x0d2a4a), hex(0x0d2a4a), 0, 0.4);  // the deck's shadow
}

void draw_river_bottom(cairo_t* cr) {
  vgrad(cr, 0, 0, W, 96, hex(0x2a7cc4), hex(0x2472ba));
  waves(cr, 10, 96, 6001, 34);
  boat(cr, 560, 52, 0.9, hex(0x4cc25a));
  vgrad(cr, 0, 0, W, 16, hex(0x0d2a4a), hex(0x0d2a4a), 0.4, 0);
}

// 13 and 14: overhead line of the railway, drawn in front of the trains. `mast` is the row of the
// masts beside the track, `edge` the row of the image edge the track is centred on.
void overhead(cairo_t* cr, double mast, double edge) {
  const double dir = edge < mast ? -1 : 1;
  for (double y : {edge - dir * 6, edge - dir * 14}) hline(cr, hex(0x2a2e38), 0, W, y, 1.8);
  for (double x = 10; x < W; x += 32) {
    cairo_move_to(cr, x, edge - dir * 6);
    cairo_line_to(cr, x, edge - dir * 14);
  }
  stroke(cr, hex(0x2a2e38), 1);
  for (double x = 90; x < W; x += 256) {
    cairo_move_to(cr, x, mast);
    cairo_line_to(cr, x, edge + dir * 2);
    cairo_move_to(cr, x - 14, mast - dir * 6);
    cairo_line_to(cr, x, edge - dir * 20);
    stroke(cr, ink, 5);
    cairo_move_to(cr, x, mast);
    cairo_line_to(cr, x, edge + dir * 2);
    stroke(cr, hex(0x9aa3b0), 2.5);
    soft_shadow(cr, x + 5, mast + 6, 12, 10, 0.35);
    rounded_rect(cr, x - 8, mast - 8, 16, 16, 2);
    fill_ink(cr, hex(0x7f8896), 2.5);
    circle(cr, x, edge - dir * 14, 3.5);
    fill_ink(cr, hex(0xc9ced6), 1.5);
  }
}

void draw_overhead_top(cairo_t* cr) { overhead(cr, 62, 0); }
void draw_overhead_bottom(cairo_t* cr) { overhead(cr, 10, 72); }

void draw_railroads(cairo_t* cr) {
  draw_railroad_road(cr);
  draw_overhead_top(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, 648);
  draw_overhead_bottom(cr);
  cairo_restore(cr);
}

// 16: snowfall, transparent and seamless both ways (not placed by the layer set-up).
constexpr int snow_size = 256;
void draw_snowfall(cairo_t* cr) {
  Lcg rng(16001);
  for (int i = 0; i < 60; ++i) {
    const double x = rng.range(0, snow_size), y = rng.range(0, snow_size), r = rng.range(1.5, 4);
    for (double dx : {-1.0 * snow_size, 0.0, 1.0 * snow_size})
      for (double dy : {-1.0 * snow_size, 0.0, 1.0 * snow_size}) circle(cr, x + dx, y + dy, r);
  }
  set(cr, hex(0xffffff), 0.85);
  cairo_fill(cr);
}

// 17: snow banks with pines; the strip sits at y -45 and y 575, its middle rows 45..145 show in
// both places, and its lumpy edges face the road in both.
void draw_snow_banks(cairo_t* cr) {
  // The same lumps twice: first stroked wide for the blue rim, then filled white over it.
  const auto bank = [&] {
    Lcg rng(17001);
    for (int i = 0; i < 24; ++i) {
      const double x = i * 42.67 + rng.range(0, 20);
      circle(cr, x, 48 + rng.range(-4, 6), rng.range(14, 22));
      circle(cr, x + 20, 146 + rng.range(-6, 4), rng.range(14, 22));
    }
    cairo_rectangle(cr, -20, 48, W + 40, 98);
  };
  wrap(cr, W, [&] {
    bank();
    set(cr, hex(0xbccde3));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
  });
  wrap(cr, W, [&] {
    bank();
    set(cr, hex(0xf7fbff));
    cairo_fill(cr);
  });
  speckle(cr, 17002, 50, 140, 160, hex(0xd5e2f2), 0.8, 2, 5);
  wrap(cr, W, [&] {
    Lcg rng(17003);
    for (int i = 0; i < 7; ++i) {
      const double x = i * 146.3 + rng.range(0, 60);
      pine(cr, x, 96 + rng.range(-14, 14), rng.range(28, 38), hex(0x2d6a47), hex(0xf4f8ff));
    }
    for (int i = 0; i < 5; ++i) {
      const double x = i * 204.8 + rng.range(60, 120);
      rock(cr, x, 96 + rng.range(-20, 20), rng.range(9, 13), hex(0x8f98a6), 17100 + i);
    }
  });
}

// 19: a runway strip with its lights (not placed by the layer set-up).
void draw_runway(cairo_t* cr) {
  rect(cr, hex(0x5d626b), 0, 0, W, 128);
  speckle(cr, 19001, 0, 128, 500, hex(0x474b53), 0.4);
  rect(cr, hex(0xf4f4ee), 0, 10, W, 5);
  rect(cr, hex(0xf4f4ee), 0, 113, W, 5);
  for (double x = 24; x < W; x += 128) rect(cr, hex(0xf4f4ee), x, 60, 80, 8);
  for (double x = 0; x < W; x += 64) {
    circle(cr, x + 32, 4, 3.5);
    circle(cr, x + 32, 124, 3.5);
  }
  set(cr, hex(0xffe28a));
  cairo_fill(cr);
}

void baggage_train(cairo_t* cr, double x, double y) {
  // Carts trailing the tug to the left.
  for (int i = 1; i <= 3; ++i) {
    const double cx = x - i * 46;
    hline(cr, ink, cx + 16, cx + 30, y, 3);
    soft_shadow(cr, cx + 4, y + 5, 22, 14, 0.3);
    rounded_rect(cr, cx - 18, y - 13, 36, 26, 4);
    fill_ink(cr, hex(0xb8c0cc), 2.5);
    const Rgb bags[3] = {hex(0x3a7fd8), hex(0xe8473d), hex(0x4cc25a)};
    rounded_rect(cr, cx - 12, y - 8, 12, 9, 2);
    fill_ink(cr, bags[i % 3], 1.5);
    rounded_rect(cr, cx + 1, y - 2, 12, 9, 2);
    fill_ink(cr, bags[(i + 1) % 3], 1.5);
  }
  soft_shadow(cr, x + 4, y + 5, 24, 16, 0.3);
  rounded_rect(cr, x - 18, y - 14, 38, 28, 6);
  fill_ink(cr, hex(0xf2c230), 2.5);
  rounded_rect(cr, x - 8, y - 9, 14, 18, 3);
  fill_ink(cr, hex(0x8fd0f0), 2);
}

void cone(cairo_t* cr, double x, double y) {
  circle(cr, x, y, 6);
  fill_ink(cr, hex(0xff7a2a), 2);
  circle(cr, x, y, 2.5);
  set(cr, hex(0xffffff));
  cairo_fill(cr);
}

// 20: apron traffic in front, rows 20..116 of the view.
void draw_apron_front(cairo_t* cr) {
  for (double x = 200; x < W; x += 512) baggage_train(cr, x, 44);
  for (double x = 330; x < W; x += 256) {
    cone(cr, x, 78);
    cone(cr, x + 24, 78);
  }
  // Light masts.
  for (double x = 440; x < W; x += 512) {
    soft_shadow(cr, x + 8, 60, 20, 16, 0.3);
    circle(cr, x, 52, 14);
    fill_ink(cr, hex(0x8e96a3), 2.5);
    for (double dx : {-6.0, 6.0})
      for (double dy : {-6.0, 6.0}) circle(cr, x + dx, 52 + dy, 3.5);
    set(cr, hex(0xfff2a8));
    cairo_fill(cr);
  }
}

// 21: the terminal roof in front along the bottom; placed at y 506, its rows 0..94 lie over the
// road and hold nothing but the roof's soft shadow.
void draw_terminal_front(cairo_t* cr) {
  vgrad(cr, 0, 80, W, 34, hex(0x0d1424), hex(0x0d1424), 0, 0.3);
  rect(cr, hex(0xd9dde3), 0, 114, W, 100);
  hline(cr, ink, 0, W, 114, 3);
  for (double x = 0; x < W; x += 128) {
    rect(cr, hex(0x8fc9ec), x + 12, 132, 104, 22);
    cairo_rectangle(cr, x + 12, 132, 104, 22);
    stroke(cr, ink, 2);
    for (double gx = x + 38; gx < x + 116; gx += 26) {
      cairo_move_to(cr, gx, 132);
      cairo_line_to(cr, gx, 154);
    }
    stroke(cr, hex(0x5f7f99), 1.5);
    rect(cr, hex(0xb9bfc8), x + 20, 170, 30, 20);
    cairo_rectangle(cr, x + 20, 170, 30, 20);
    stroke(cr, ink, 2);
    circle(cr, x + 35, 180, 6);
    stroke(cr, ink, 1.5);
  }
  hline(cr, hex(0xf2c230), 0, W, 120, 3);
}

// 25: the far sky of deep space, opaque, drifting slowest.
void draw_space_far(cairo_t* cr) {
  vgrad(cr, 0, 0, W, view_h, hex(0x0c1030), hex(0x1c1242));
  speckle(cr, 25001, 0, view_h, 900, hex(0xffffff), 0.55, 0.6, 1.4);
  speckle(cr, 25002, 0, view_h, 200, hex(0xbfd4ff), 0.8, 1, 2);
  // A spiral galaxy and a ringed planet.
  cairo_save(cr);
  cairo_translate(cr, 260, 668);
  cairo_rotate(cr, -0.4);
  cairo_scale(cr, 1, 0.45);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 90);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.85, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0.3, 0.75, 0.55, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.3, 0.9, 0);
  cairo_set_source(cr, g);
  circle(cr, 0, 0, 90);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  wrap(cr, W, [&] {
    const double px = 720, py = 52, pr = 36;
    circle(cr, px, py, pr);
    cairo_pattern_t* p = cairo_pattern_create_radial(px - 18, py - 18, 6, px, py, pr);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.7, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.3, 0.3);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set(cr, ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.25);
    circle(cr, 0, 0, pr * 1.6);
    cairo_restore(cr);
    stroke(cr, hex(0xf3d9a0), 5, 0.8);
  });
}

void glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  circle(cr, x, y, r);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void twinkle(cairo_t* cr, double x, double y, double r) {
  cairo_move_to(cr, x - r, y);
  cairo_line_to(cr, x + r, y);
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x, y + r);
  stroke(cr, hex(0xffffff), 1.5, 0.9);
  circle(cr, x, y, r * 0.25);
  set(cr, hex(0xffffff));
  cairo_fill(cr);
}

// 26: nebula and near stars, repeated down the view; seamless both ways.
constexpr int nebula_h = 360;
void draw_nebula(cairo_t* cr) {
  Lcg rng(26001);
  const Rgb tints[3] = {hex(0xb04cff), hex(0x3fb6ff), hex(0xff5fa8)};
  for (int i = 0; i < 14; ++i) {
    const double x = rng.range(0, W), y = rng.range(0, nebula_h), r = rng.range(60, 140);
    const Rgb c = tints[i % 3];
    const double a = rng.range(0.12, 0.22);
    for (double dx : {-W, 0.0, W})
      for (double dy : {-1.0 * nebula_h, 0.0, 1.0 * nebula_h}) glow(cr, x + dx, y + dy, r, c, a);
  }
  for (int i = 0; i < 24; ++i) {
    const double x = rng.range(0, W), y = rng.range(0, nebula_h), r = rng.range(3, 8);
    for (double dx : {-W, 0.0, W})
      for (double dy : {-1.0 * nebula_h, 0.0, 1.0 * nebula_h}) twinkle(cr, x + dx, y + dy, r);
  }
}

void draw_deep_space(cairo_t* cr) {
  draw_space_far(cr);
  for (double y = 0; y < view_h; y += nebula_h) {
    cairo_save(cr);
    cairo_translate(cr, 0, y);
    draw_nebula(cr);
    cairo_restore(cr);
  }
  draw_space_road(cr);
}

void cloud(cairo_t* cr, double x, double y, double s, Rgb body, Rgb rim, double a, uint32_t seed) {
  Lcg rng(seed);
  double cx[7], cy[7], cr_[7];
  for (int i = 0; i < 7; ++i) {
    cx[i] = x + (i - 3) * s * 0.32 + rng.range(-4, 4);
    cy[i] = y - std::sin(pi * i / 6) * s * 0.18 + rng.range(-3, 3);
    cr_[i] = s * (0.22 + 0.14 * std::sin(pi * i / 6)) * rng.range(0.9, 1.1);
  }
  for (int i = 0; i < 7; ++i) circle(cr, cx[i], cy[i], cr_[i]);
  set(cr, rim, a);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (int i = 0; i < 7; ++i) circle(cr, cx[i], cy[i], cr_[i]);
  set(cr, body, a);
  cairo_fill(cr);
  for (int i = 1; i < 6; ++i) circle(cr, cx[i] - cr_[i] * 0.2, cy[i] - cr_[i] * 0.25, cr_[i] * 0.5);
  set(cr, hex(0xffffff), a * 0.8);
  cairo_fill(cr);
}

// 30: far sky, opaque.
void draw_sky_far(cairo_t* cr) {
  vgrad(cr, 0, 0, W, view_h, hex(0x5fb2f2), hex(0xa8dcff));
  wrap(cr, W, [&] {
    Lcg rng(30001);
    for (int i = 0; i < 14; ++i) {
      const double x = i * 73.14 + rng.range(0, 30), y = rng.range(20, 700);
      cloud(cr, x, y, rng.range(60, 110), hex(0xdff0ff), hex(0xbcdcf6), 0.7, 30100 + i);
    }
  });
}

// 31: nearer clouds, clear between them; most show above and below the road.
void draw_sky_near(cairo_t* cr) {
  wrap(cr, W, [&] {
    Lcg rng(31001);
    for (int i = 0; i < 4; ++i) {
      const double x = i * 256 + rng.range(0, 60);
      cloud(cr, x, rng.range(26, 44), rng.range(90, 130), hex(0xffffff), hex(0xb9cde8), 1, 31100 + i);
      cloud(cr, x + 128, rng.range(680, 700), rng.range(90, 130), hex(0xffffff), hex(0xb9cde8), 1, 31200 + i);
      cloud(cr, x + 40, rng.range(200, 520), rng.range(100, 150), hex(0xf4f9ff), hex(0xb9cde8), 0.9, 31300 + i);
    }
  });
}

void draw_in_the_sky(cairo_t* cr) {
  draw_sky_far(cr);
  draw_sky_near(cr);
  draw_sky_road(cr);
}

void add(const char* name, int w, int h, void (*draw)(cairo_t*)) {
  assetgen::backgrounds().push_back({name, w, h, draw});
}

assetgen::Registrar reg([] {
  add("1", road_w, 128, draw_forest_canopy);
  add("3", sand_w, sand_h, draw_sand_drift);
  add("5", road_w, 96, draw_river_top);
  add("6", road_w, 96, draw_river_bottom);
  add("11", road_w, view_h, draw_railroads);
  add("13", road_w, 72, draw_overhead_top);
  add("14", road_w, 72, draw_overhead_bottom);
  add("16", snow_size, snow_size, draw_snowfall);
  add("17", road_w, 160, draw_snow_banks);
  add("19", road_w, 128, draw_runway);
  add("20", road_w, 96, draw_apron_front);
  add("21", road_w, 214, draw_terminal_front);
  add("24", road_w, view_h, draw_deep_space);
  add("25", road_w, view_h, draw_space_far);
  add("26", road_w, nebula_h, draw_nebula);
  add("29", road_w, view_h, draw_in_the_sky);
  add("30", road_w, view_h, draw_sky_far);
  add("31", road_w, view_h, draw_sky_near);
});

}  // namespace
}  // namespace fwy
