// Special traffic: bus, limousine, semi-truck, trailer, service cars and trucks with their lights,
// and the bus and semi-truck the player turns into.
#include "registry.h"
#include "veh_car.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace veh;

const Rgb tyre_c = hex(0x23262d);
const Rgb dark = hex(0x2d313a);
const Rgb chrome_c = hex(0xd4d9e0);

// Passes half the width and height as the sprite's centre. The truck and trailer functions
// translate by the same halves, so what they draw around (0, 0) is centred in the frame. The draw
// function is taken by value and moved on, as it is not needed here afterwards.
void push(const std::string& name, int w, int h, int frames, std::function<void(cairo_t*, int)> draw) {
  assetgen::sprites().push_back({name, w, h, w / 2.0, h / 2.0, frames, std::move(draw)});
}

// ---------------------------------------------------------------- bus, limousine

const CarLook bus_look{.key = "bus", .width = 320, .height = 112, .nose = 0.98, .tail = 0.98, .cap_f = 16,
                       .cap_r = 10, .sq_f = 5, .sq_r = 6, .axle_f = 0.64, .axle_r = -0.5, .tyre_l = 38,
                       .tyre_w = 16, .poke = 2, .cab_r = -0.96, .cab_f = 0.95, .cab_w = 0.97, .ws = 18,
                       .rw = 8, .sw = 8, .extras = roof_unit, .pillars = 7};

// Leaves out tyre_l, tyre_w and poke, so those take the defaults of CarLook, while both bus looks
// set them. The extras are flags joined with a bitwise or.
const CarLook limo_look{.key = "limo", .width = 320, .height = 100, .nose = 0.88, .tail = 0.9, .cap_f = 44,
                        .cap_r = 28, .sq_f = 3.2, .sq_r = 3.5, .axle_f = 0.7, .axle_r = -0.7, .cab_r = -0.5,
                        .cab_f = 0.22, .cab_w = 0.82, .ws = 26, .rw = 16,
                        .extras = chrome | sunroof | side_stripe, .stripe = 0xdfe3ea, .pillars = 3};

// The player's bus rams traffic: a push bar and a bold stripe set it apart from the traffic bus.
const CarLook player_bus_look{.key = "player_bus", .width = 300, .height = 116, .nose = 0.97, .tail = 0.98,
                              .cap_f = 20, .cap_r = 10, .sq_f = 4, .sq_r = 6, .axle_f = 0.62,
                              .axle_r = -0.52, .tyre_l = 40, .tyre_w = 17, .poke = 3, .cab_r = -0.95,
                              .cab_f = 0.92, .cab_w = 0.96, .ws = 20, .rw = 8, .sw = 8,
                              .extras = roof_unit | bull_bar | twin_stripes, .stripe = 0xffd23f,
                              .pillars = 6};

// ---------------------------------------------------------------- semi-truck

struct TruckLook {
  // Names the registered sprite and is also handed to the cab's CarLook.
  const char* key;
  // Size of the whole frame, including the margin of 4 per side that truck_geom takes off.
  int width, height;
  // Length of the cab alone. truck_geom gives the trailer box what is left after the cab and a gap
  // of 16.
  double cab_len;
  // Flags copied into the extras of the cab's CarLook; 0 adds none.
  uint32_t cab_extras;
};

const TruckLook tir{"tir_truck", 512, 120, 112, 0};
const TruckLook player_tir{"player_truck", 420, 120, 104, bull_bar};

// Describes the cab as a short car, so that the car drawing code can paint it. The 8 added to the
// length is the margin that truck_geom takes off the full width: a cab of 112 gets a look 120
// wide.
CarLook cab_look(const TruckLook& t) {
  return CarLook{.key = t.key, .width = static_cast<int>(t.cab_len) + 8, .height = t.height, .nose = 0.95,
                 .tail = 0.99, .cap_f = 20, .cap_r = 6, .sq_f = 3.5, .sq_r = 8, .axle_f = 0.42, .axle_r = -0.5,
                 .tyre_l = 34, .tyre_w = 16, .poke = 3, .cab_r = -0.94, .cab_f = 0.5, .cab_w = 0.94, .ws = 20,
                 .rw = 2, .sw = 6, .extras = t.cab_extras};
}

// Positions along the truck measured from the centre of the frame, with +x towards the front.
struct TruckGeom {
  // l2 is half the truck's length and hw half the width of the box. The box runs from box_x0 to
  // box_x1, and cab_x is the centre of the cab.
  double l2, hw, box_x0, box_x1, cab_x;
};

// For the 512 by 120 truck with its cab of 112 this gives l2 = 252, hw = 53, a box from -252 to
// 124 and a cab centred on 196, so the cab's rear is at 140. That is the gap of 16 behind the cab,
// which the chassis plate later bridges.
TruckGeom truck_geom(const TruckLook& t) {
  TruckGeom g;
  g.l2 = (t.width - 8) / 2.0;
  g.hw = (t.height - 8) / 2.0 - 3;
  g.box_x0 = -g.l2;
  g.box_x1 = g.l2 - t.cab_len - 16;
  g.cab_x = g.l2 - t.cab_len / 2;
  return g;
}

// The shadow, fill, tyre cut-out, clip and outline of the box use this one path, so they stay
// aligned. It adds to the current path and paints nothing.
void box_path(cairo_t* cr, const TruckGeom& g) {
  rounded_rect(cr, g.box_x0, -g.hw, g.box_x1 - g.box_x0, 2 * g.hw, 6);
}

// Runs draw with the origin at the cab's centre, so the callback must use cab coordinates and not
// those of TruckGeom. The restore also undoes any colour or line width set inside.
void in_cab(cairo_t* cr, const TruckGeom& g, const std::function<void()>& draw) {
  cairo_save(cr);
  cairo_translate(cr, g.cab_x, 0);
  draw();
  cairo_restore(cr);
}

// Fills the current path with plain greys, leaving the colour to be applied to the finished frame.
// With the defaults the shades across the width are 0.76, 0.96, 1.0, 0.9 and 0.66.
void shaded_fill(cairo_t* cr, double hw, double lo = 0.66, double hi = 1.0) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -hw, 0, hw);
  grey_stop(p, 0, lo + 0.1);
  grey_stop(p, 0.25, hi - 0.04);
  grey_stop(p, 0.45, hi);
  grey_stop(p, 0.75, hi - 0.1);
  grey_stop(p, 1, lo);
  fill_pattern(cr, p);
}

// The truck is split into six layers that share one origin, so they line up when stacked. Box and
// cab have frames of their own because they take different colours; parts with fixed colours go
// into frame 3. Frame 4 holds the lit tail lamps, and frame 5, reached through default, the orange
// glows at the corners.
void truck_frame(cairo_t* cr, const TruckLook& t, int frame) {
  cairo_translate(cr, t.width / 2.0, t.height / 2.0);
  const TruckGeom g = truck_geom(t);
  const CarLook cab = cab_look(t);
  switch (frame) {
    case 0:
      soft_shadow(cr, [&](cairo_t* p) {
        box_path(p, g);
        // Bridges the gap between box and cab so that no slit of light shows in the shadow. For
        // the larger truck it runs from 120 to 192, well under the cab.
        rounded_rect(p, g.box_x1 - 4, -22, g.cab_x - g.box_x1, 44, 4);
        cairo_save(p);
        // Path points are transformed as they are added, so restoring the matrix afterwards leaves
        // the cab's outline where it was placed.
        cairo_translate(p, g.cab_x, 0);
        cab.body().path(p);
        cairo_restore(p);
      }, 0.45, 4);
      break;
    case 1:  // the trailer box, painted with the body colour
      box_path(cr, g);
      shaded_fill(cr, g.hw);
      outline(cr, 2.5);
      break;
    case 2:  // the cab, painted with the cab colour
      in_cab(cr, g, [&] { car_body(cr, cab); });
      break;
    case 3: {
      // rear bogie tyres peeking out under the box
      cairo_push_group(cr);
      for (int i = 0; i < 3; ++i) {
        // Three axles 40 apart with tyres 34 long leave gaps of 6. For the larger truck they stand
        // at -218, -178 and -138.
        const double x = g.box_x0 + 34 + i * 40;
        for (int side : {-1, 1}) {
          // The centre lies 5 inside the box edge and the tyre is 16 wide, so 3 units stick out.
          rrect_c(cr, x, side * (g.hw - 5), 34, 16, 4);
          set(cr, tyre_c);
          cairo_fill_preserve(cr);
          outline(cr, 1.8);
        }
      }
      // Erases the part of the tyres under the box. This frame also carries the roof details and
      // so belongs above the painted box; whole tyres would cover the paint. The source must be
      // opaque, as its alpha decides how much is removed.
      cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
      box_path(cr, g);
      cairo_set_source_rgba(cr, 0, 0, 0, 1);
      cairo_fill(cr);
      // Popping the group also restores the state saved when it was pushed, so the normal operator
      // is back before the tyres are painted.
      cairo_pop_group_to_source(cr);
      cairo_paint(cr);
      // chassis and fifth wheel in the gap between box and cab
      rounded_rect(cr, g.box_x1 - 6, -22, g.cab_x - t.cab_len / 2 + 10 - g.box_x1, 44, 4);
      set(cr, hex(0x3a3e47));
      // The plate starts 6 under the box and ends 4 past the rear of the cab, from 118 to 144 on
      // the larger truck, so no background shows at the joints.
      cairo_fill_preserve(cr);
      outline(cr, 2);
      cairo_arc(cr, g.box_x1 + 6, 0, 9, 0, 2 * pi);
      set(cr, hex(0x555a64));
      cairo_fill_preserve(cr);
      outline(cr, 1.5);
      // box roof: ribs, a seam at the doors and side marker lights
      cairo_save(cr);
      box_path(cr, g);
      // Keeps the ribs and the door seam inside the box's rounded corners. The clip lasts until
      // the restore, so the marker lights below are not cut.
      cairo_clip(cr);
      set(cr, ink, 0.18);
      cairo_set_line_width(cr, 1.6);
      lines_across(cr, g.box_x0 + 20, g.box_x1 - 8, 20, -g.hw, g.hw);
      cairo_stroke(cr);
      set(cr, ink, 0.5);
      cairo_move_to(cr, g.box_x0 + 10, -g.hw);
      cairo_line_to(cr, g.box_x0 + 10, g.hw);
      cairo_stroke(cr);
      cairo_restore(cr);
      // The number of markers follows the length of the box. The larger truck gets five per side,
      // from -192 to 88; the player's shorter one gets four, from -146 to 64.
      for (double x = g.box_x0 + 60; x < g.box_x1 - 20; x += 70)
        for (int side : {-1, 1}) {
          rrect_c(cr, x, side * (g.hw - 2.5), 7, 4, 1.5);
          set(cr, hex(0xffa51a));
          cairo_fill(cr);
        }
      // Unlit tail lamps. Frame 4 draws its lit lamps at the same place and size, so the two must
      // be changed together.
      for (int side : {-1, 1}) {
        rrect_c(cr, g.box_x0 + 4, side * (g.hw - 10), 6, 14, 2.5);
        set(cr, hex(0x8e1d26));
        cairo_fill_preserve(cr);
        outline(cr, 1.5);
      }
      // Draws the box edge again, because the ribs, markers and lamps above were painted over it.
      box_path(cr, g);
      outline(cr, 2.5);
      in_cab(cr, g, [&] {
        car_details(cr, cab);
        // exhaust stacks behind the cab
        for (int side : {-1, 1}) {
          // In cab coordinates: for a cab of 112 this is -48, which lands at 148 in the frame, 8
          // in front of the cab's rear edge. The ink circle drawn next makes the dark bore.
          cairo_arc(cr, -t.cab_len / 2 + 8, side * (g.hw - 6), 6, 0, 2 * pi);
          set(cr, chrome_c);
          cairo_fill_preserve(cr);
          outline(cr, 1.5);
          cairo_arc(cr, -t.cab_len / 2 + 8, side * (g.hw - 6), 2.5, 0, 2 * pi);
          set(cr, ink);
          cairo_fill(cr);
        }
      });
      break;
    }
    case 4:
      for (int side : {-1, 1}) {
        // The halo goes first so that the lens on top keeps a sharp edge.
        glow(cr, g.box_x0 + 5, side * (g.hw - 10), 17, hex(0xff2a2a));
        rrect_c(cr, g.box_x0 + 4, side * (g.hw - 10), 6, 14, 2.5);
        set(cr, hex(0xff5a4a));
        cairo_fill(cr);
      }
      break;
    default: {
      const LightSpots s = light_spots(cab);
      for (int side : {-1, 1}) {
        glow(cr, g.box_x0 + 5, side * (g.hw - 14), 14, hex(0xffa51a));
        // light_spots works in the cab's own coordinates, so cab_x has to be added to reach the
        // front corners of the whole truck.
        glow(cr, g.cab_x + s.head_x + 2, side * (s.head_y - 4), 14, hex(0xffa51a));
      }
    }
  }
}

// ---------------------------------------------------------------- trailer

constexpr int trailer_w = 236, trailer_h = 108;
// The body is off centre on purpose: from -114 to 82 it leaves room ahead for the drawbar, whose
// coupling ends at 115 in a frame that reaches 118.
constexpr double tr_x0 = -114, tr_x1 = 82, tr_hw = 48;

// An open V from the body to the coupling, stroked at 7 in ink and then at 4 in grey, which leaves
// an edge of 1.5. The ends start 2 units inside the body, so this has to be called before the body
// covers them.
void drawbar(cairo_t* cr) {
  cairo_move_to(cr, tr_x1 - 2, -26);
  cairo_line_to(cr, 112, -3);
  cairo_line_to(cr, 112, 3);
  cairo_line_to(cr, tr_x1 - 2, 26);
  cairo_set_line_width(cr, 7);
  set(cr, ink);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  set(cr, hex(0x5b616d));
  cairo_stroke(cr);
  cairo_arc(cr, 110, 0, 5, 0, 2 * pi);
  set(cr, hex(0x3a3e47));
  cairo_fill_preserve(cr);
  outline(cr, 1.5);
}

// Called before the body is drawn, so that the body hides the inner part of the tyres.
void trailer_wheels(cairo_t* cr) {
  for (int side : {-1, 1}) {
    rrect_c(cr, -14, side * (tr_hw + 1), 34, 12, 4);
    set(cr, tyre_c);
    cairo_fill_preserve(cr);
    outline(cr, 1.8);
  }
}

// Frame 0 is the shadow shared by both trailers, 1 the caravan, and any other the flatbed. Unlike
// the truck layers these come in their final colours, with no separate frame to tint.
void trailer_frame(cairo_t* cr, int frame) {
  cairo_translate(cr, trailer_w / 2.0, trailer_h / 2.0);
  if (frame == 0) {
    soft_shadow(cr, [](cairo_t* p) {
      rounded_rect(p, tr_x0, -tr_hw - 2, tr_x1 - tr_x0, 2 * tr_hw + 4, 12);
      cairo_move_to(p, tr_x1, -20);
      cairo_line_to(p, 112, -4);
      cairo_line_to(p, 112, 4);
      cairo_line_to(p, tr_x1, 20);
      cairo_close_path(p);
    }, 0.45, 4);
    return;
  }
  trailer_wheels(cr);
  drawbar(cr);
  if (frame == 1) {
    // caravan: cream shell with a rounded nose, a band, skylights and a roof vent
    Blob shell{.x0 = tr_x0, .x1 = tr_x1, .hw = tr_hw, .cap_f = 34, .cap_r = 12, .sq_f = 2.6, .sq_r = 5};
    shell.path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -tr_hw, 0, tr_hw);
    stop(p, 0, hex(0xd9d3c3));
    stop(p, 0.3, hex(0xf7f3e8));
    stop(p, 0.7, hex(0xece6d6));
    stop(p, 1, hex(0xc4bda9));
    fill_pattern(cr, p);
    // The clip takes over the shell path still current after the gradient fill and keeps the bands
    // within the rounded nose. It uses the path up, which is why shell.path() is called again for
    // the final outline.
    cairo_save(cr);
    cairo_clip(cr);
    set(cr, hex(0x2fa5a0));
    cairo_rectangle(cr, tr_x0, -tr_hw, tr_x1 - tr_x0, 9);
    cairo_rectangle(cr, tr_x0, tr_hw - 9, tr_x1 - tr_x0, 9);
    cairo_fill(cr);
    set(cr, hex(0xe0785a));
    // The thin stripes lie against the inner edge of the 9-unit bands: on the +y side the band
    // covers 39 to 48 and the stripe 36 to 39.
    cairo_rectangle(cr, tr_x0, -tr_hw + 9, tr_x1 - tr_x0, 3);
    cairo_rectangle(cr, tr_x0, tr_hw - 12, tr_x1 - tr_x0, 3);
    cairo_fill(cr);
    cairo_restore(cr);
    for (double x : {-70.0, 30.0}) {
      rrect_c(cr, x, 0, 34, 30, 6);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, -15, 0, 15);
      stop(g, 0, hex(0x2b3850));
      stop(g, 0.5, hex(0x6f8fb8));
      stop(g, 1, hex(0x2b3850));
      fill_pattern(cr, g);
      outline(cr, 1.8);
    }
    rrect_c(cr, -20, 0, 22, 22, 3);
    set(cr, hex(0xb9bec6));
    cairo_fill_preserve(cr);
    outline(cr, 1.6);
    // front window under the nose
    Blob win{.x0 = tr_x1 - 22, .x1 = tr_x1 - 6, .hw = 30, .cap_f = 8, .cap_r = 3, .sq_f = 2};
    win.path(cr);
    set(cr, hex(0x4a6286));
    cairo_fill_preserve(cr);
    outline(cr, 1.6);
    // The outline comes last so that it covers the ends of the bands where the clip cut them.
    shell.path(cr);
    outline(cr, 2.5);
  } else {
    // flatbed with crates and a strapped tarpaulin
    rounded_rect(cr, tr_x0, -tr_hw, tr_x1 - tr_x0, 2 * tr_hw, 5);
    set(cr, hex(0x5a5e66));
    cairo_fill_preserve(cr);
    outline(cr, 2.5);
    set(cr, hex(0x6d727b));
    cairo_set_line_width(cr, 2);
    lines_along(cr, -tr_hw + 8, tr_hw - 4, 10, tr_x0 + 4, tr_x1 - 4);
    cairo_stroke(cr);
    // Centre x, centre y, length and width of the crates. The first spans -108 to -64 along the
    // trailer and -40 to 0 across it, and the second begins at 4, leaving a gap between them.
    const double crates[][4] = {{-86, -20, 44, 40}, {-86, 22, 44, 36}, {-38, 0, 40, 82}};
    for (auto& c : crates) {
      rrect_c(cr, c[0], c[1], c[2], c[3], 3);
      set(cr, hex(0xc8924f));
      cairo_fill_preserve(cr);
      outline(cr, 2);
      set(cr, hex(0x8f6230));
      cairo_set_line_width(cr, 1.6);
      // The cross brace runs corner to corner, held 4 inside the edges so that it does not touch
      // the outline.
      cairo_move_to(cr, c[0] - c[2] / 2 + 4, c[1] - c[3] / 2 + 4);
      cairo_line_to(cr, c[0] + c[2] / 2 - 4, c[1] + c[3] / 2 - 4);
      cairo_move_to(cr, c[0] + c[2] / 2 - 4, c[1] - c[3] / 2 + 4);
      cairo_line_to(cr, c[0] - c[2] / 2 + 4, c[1] + c[3] / 2 - 4);
      cairo_stroke(cr);
    }
    rrect_c(cr, 38, 0, 70, 88, 14);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -44, 0, 44);
    stop(p, 0, hex(0x2f6e3f));
    stop(p, 0.4, hex(0x4fa163));
    stop(p, 1, hex(0x2a6238));
    fill_pattern(cr, p);
    outline(cr, 2);
    set(cr, hex(0xe8c23a));
    // The straps are 92 long over a sheet 88 wide, so they stick out 2 at both sides and look
    // wrapped around the load.
    for (double x : {20.0, 56.0}) {
      cairo_rectangle(cr, x - 2, -46, 4, 92);
    }
    cairo_fill(cr);
  }
}

// ---------------------------------------------------------------- emergency lights, flash

// Frames: 0 blue, 1 red, 2 orange. A lit lamp with its halo, drawn at each light point.
const Rgb light_colours[3] = {hex(0x2f7bff), hex(0xff2b2b), hex(0xffa21a)};

// Works from the corner of the 28 by 28 frame, so its middle is 14 and no translate is needed. The
// colour is in the halo; the core is nearly white in all three frames. The frame number indexes
// the table directly and must be 0 to 2.
void light_frame(cairo_t* cr, int frame) {
  glow(cr, 14, 14, 14, light_colours[frame], 0.95);
  ellipse(cr, 14, 14, 4.5, 4.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- service cars

const Rgb lens_blue = hex(0x254a8c), lens_red = hex(0x8c2525), lens_orange = hex(0x9c5a12);

// Lens a lies on the -y side and b on the +y side, both half_span from the centre line. The 12
// added to the housing makes it end level with the lenses: a half_span of 20 gives 52, with lenses
// from 14 to 26. The lenses are unlit here; the lit lamp is the separate service_light sprite.
void light_housing(cairo_t* cr, double x, double half_span, const Rgb& a, const Rgb& b, double width = 12) {
  rrect_c(cr, x, 0, width, 2 * half_span + 12, 4);
  set(cr, hex(0x30343d));
  cairo_fill_preserve(cr);
  outline(cr, 1.6);
  for (int side : {-1, 1}) {
    rrect_c(cr, x, side * half_span, width - 4, 12, 3);
    set(cr, side < 0 ? a : b);
    cairo_fill_preserve(cr);
    outline(cr, 1.1);
  }
}

void roof_sign(cairo_t* cr, double x, const char* text, Rgb face, Rgb letters) {
  rrect_c(cr, x, 0, 14, 40, 3);
  set(cr, face);
  cairo_fill_preserve(cr);
  outline(cr, 1.8);
  cairo_save(cr);
  cairo_translate(cr, x, 0);
  // The quarter turn makes the text run across the car. The text is centred around the shifted
  // origin, so translate and rotate have to come before the move.
  cairo_rotate(cr, pi / 2);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 10);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text, &te);
  cairo_move_to(cr, -te.width / 2 - te.x_bearing, -te.height / 2 - te.y_bearing);
  set(cr, letters);
  cairo_show_text(cr, text);
  cairo_restore(cr);
}

// Paint clipped to the body: livery bands over the base colour.
void livery(cairo_t* cr, const CarLook& c, const std::function<void()>& draw) {
  cairo_save(cr);
  c.body().path(cr);
  cairo_clip(cr);
  draw();
  cairo_restore(cr);
}

// Builds the car from the bottom up: tinted body, clipped livery, then windows and other details
// over the paint, and last the roof equipment. The frame number is the car type and indexes base
// directly, so it must stay within 0 to 5.
void service_car_frame(cairo_t* cr, int type) {
  const CarLook& c = catalogue_look("10");
  const Rgb base[6] = {hex(0xf4f6fa), hex(0x2a2e38), hex(0xd8282b), hex(0xf2a531), hex(0xf7c71b), hex(0xf4f6fa)};
  draw_tinted(cr, c.width, c.height, base[type], [&](cairo_t* t) {
    // The callback's context starts at the frame's corner, so it has to move to the centre itself.
    cairo_translate(t, c.width / 2.0, c.height / 2.0);
    car_body(t, c);
  });
  cairo_translate(cr, c.width / 2.0, c.height / 2.0);
  const double l2 = c.len() / 2;
  livery(cr, c, [&] {
    switch (type) {
      case 0:  // police: blue doors
        set(cr, hex(0x1d3f8f), 0.92);
        // The panel runs from -46 to 32 along the car.
        cairo_rectangle(cr, -46, -60, 78, 120);
        cairo_fill(cr);
        break;
      case 1:  // highway patrol: white doors on black
        set(cr, hex(0xf4f6fa), 0.92);
        cairo_rectangle(cr, -46, -60, 78, 120);
        cairo_fill(cr);
        break;
      case 2:  // fire chief: white flank stripes
        set(cr, hex(0xf4f6fa), 0.95);
        cairo_rectangle(cr, -l2, -42, 2 * l2, 6);
        cairo_rectangle(cr, -l2, 36, 2 * l2, 6);
        cairo_fill(cr);
        break;
      case 3:  // road service: chevrons on the boot
        for (int i = 0; i < 4; ++i) {
          // Four chevrons 12 apart with arms 6 wide, so stripe and gap are equal. The middle
          // points lie 24 further forward than the ends, which makes them point to the front.
          const double x = -l2 + 6 + i * 12;
          cairo_move_to(cr, x, -60);
          cairo_line_to(cr, x + 6, -60);
          cairo_line_to(cr, x + 30, 0);
          cairo_line_to(cr, x + 6, 60);
          cairo_line_to(cr, x, 60);
          cairo_line_to(cr, x + 24, 0);
          cairo_close_path(cr);
        }
        set(cr, hex(0x23262e), 0.9);
        cairo_fill(cr);
        break;
      case 4:  // taxi: chequered band
        for (int i = 0; i < 18; ++i)
          for (int row = 0; row < 2; ++row)
            if ((i + row) % 2 == 0)
              for (int side : {-1, 1}) {
                // Two rows of 8 by 5 cells, offset by one cell through the parity test. On the +y
                // side cell 0 fills 32 to 37 and cell 1 fills 37 to 42; the other side covers -42
                // to -32.
                cairo_rectangle(cr, -l2 + 20 + i * 8, side > 0 ? 32 + row * 5 : -42 + row * 5, 8, 5);
              }
        set(cr, hex(0x23262e));
        cairo_fill(cr);
        break;
      default:  // driving school: green flanks
        set(cr, hex(0x2f9e57), 0.95);
        cairo_rectangle(cr, -l2, -46, 2 * l2, 12);
        cairo_rectangle(cr, -l2, 34, 2 * l2, 12);
        cairo_fill(cr);
        break;
    }
  });
  car_details(cr, c);
  switch (type) {
    case 0:
    case 1: light_housing(cr, -11, 20, lens_blue, lens_blue); break;
    case 2:
      light_housing(cr, -15, 20, lens_red, lens_blue);
      for (int side : {-1, 1}) {
        rrect_c(cr, 90, side * 11, 5, 8, 2);
        set(cr, side < 0 ? lens_red : lens_blue);
        cairo_fill_preserve(cr);
        outline(cr, 1.1);
      }
      break;
    case 3: light_housing(cr, 1, 16, lens_orange, lens_orange, 10); break;
    case 4: roof_sign(cr, -12, "TAXI", hex(0xfff6d0), hex(0x23262e)); break;
    default: roof_sign(cr, -12, "L", hex(0xf4f6fa), hex(0xd22b2b)); break;
  }
}

// ---------------------------------------------------------------- service trucks

constexpr int struck_w = 240, struck_h = 110;
// Half length, half width and cab length shared by the service trucks. Half the frame is 120, so 4
// units stay free at front and rear. One set of measures for them all is what lets them share the
// shadow and light frames.
constexpr double st_l2 = 116, st_hw = 48, st_cab_len = 74;
constexpr double st_body_x1 = st_l2 - st_cab_len - 6;  // front of the working body

const CarLook st_cab{.key = "st_cab", .width = static_cast<int>(st_cab_len) + 8, .height = struck_h, .nose = 0.95,
                     .tail = 0.99, .cap_f = 18, .cap_r = 5, .sq_f = 3.5, .sq_r = 8, .axle_f = 0.3, .axle_r = -0.9,
                     .tyre_l = 32, .tyre_w = 15, .poke = 3, .cab_r = -0.92, .cab_f = 0.45, .cab_w = 0.94, .ws = 18,
                     .rw = 2, .sw = 5};
// Comes to 79, with the rear of the cab at 42.
constexpr double st_cab_x = st_l2 - st_cab_len / 2;

// Expects cr to be centred on the truck already. The tinted pass gives the body its colour, and
// the details follow untinted so that they keep their own colours.
void st_cab_draw(cairo_t* cr, Rgb colour) {
  draw_tinted(cr, struck_w, struck_h, colour, [&](cairo_t* t) {
    // This context starts at the frame's corner even though cr is centred, so the cab needs the
    // full offset of 120 + 79 = 199.
    cairo_translate(t, struck_w / 2.0 + st_cab_x, struck_h / 2.0);
    car_body(t, st_cab);
  });
  cairo_save(cr);
  cairo_translate(cr, st_cab_x, 0);
  car_details(cr, st_cab);
  cairo_restore(cr);
}

void body_box(cairo_t* cr, double x0, double x1, double hw, Rgb colour, double r = 6) {
  rounded_rect(cr, x0, -hw, x1 - x0, 2 * hw, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -hw, 0, hw);
  // Scales the given colour by k at each stop. The factors never exceed 1, so no channel can rise
  // above its original value, and the box comes out coloured without a tinting pass.
  auto shade = [&](double at, double k) { stop(p, at, {colour.r * k, colour.g * k, colour.b * k}); };
  shade(0, 0.78);
  shade(0.3, 1.0);
  shade(0.7, 0.92);
  shade(1, 0.7);
  fill_pattern(cr, p);
  outline(cr, 2.5);
}

// Has to run before the working body is drawn, which then covers the inner part of the tyres.
void rear_wheels(cairo_t* cr, double x) {
  for (int side : {-1, 1}) {
    rrect_c(cr, x, side * (st_hw + 0.5), 34, 15, 4);
    set(cr, tyre_c);
    cairo_fill_preserve(cr);
    outline(cr, 1.8);
  }
}

void lamp(cairo_t* cr, double x, double y, Rgb lens) {
  rrect_c(cr, x, y, 10, 10, 3);
  set(cr, lens);
  cairo_fill_preserve(cr);
  outline(cr, 1.3);
}

void cab_light_bar(cairo_t* cr, double x, double half_span, Rgb lens) {
  light_housing(cr, x, half_span, lens, lens, 10);
}

// The type is the frame number, 3 to 12, because the first three frames of the sheet are shared;
// 12 arrives through default. Wheels and chassis go down first, then the cab, the body and its
// fittings. Most bodies end at x1 + 4 = 40, so a sliver of chassis shows before the cab at 42.
void service_truck_body(cairo_t* cr, int type) {
  const double x0 = -st_l2, x1 = st_body_x1;
  rear_wheels(cr, x0 + 36);
  rear_wheels(cr, x0 + 72);
  // chassis under everything
  rounded_rect(cr, x0 + 4, -20, st_l2 * 2 - 20, 40, 4);
  set(cr, hex(0x3a3e47));
  cairo_fill_preserve(cr);
  outline(cr, 2);
  switch (type) {
    case 3: {  // ambulance
      st_cab_draw(cr, hex(0xf4f6fa));
      body_box(cr, x0, x1 + 4, st_hw, hex(0xf4f6fa), 8);
      set(cr, hex(0xd8282b));
      cairo_rectangle(cr, x0 + 2, -st_hw + 6, x1 - x0, 7);
      cairo_rectangle(cr, x0 + 2, st_hw - 13, x1 - x0, 7);
      cairo_fill(cr);
      const double cx = (x0 + x1) / 2;
      // Two bars form the cross in a single fill. They run the same way round, so the overlap in
      // the middle stays filled.
      cairo_rectangle(cr, cx - 20, -7, 40, 14);
      cairo_rectangle(cr, cx - 7, -20, 14, 40);
      cairo_fill(cr);
      for (int side : {-1, 1}) lamp(cr, -102, side * 32, lens_blue);
      cab_light_bar(cr, 58, 22, lens_blue);
      break;
    }
    case 4: {  // fire engine with a ladder
      st_cab_draw(cr, hex(0xd8282b));
      body_box(cr, x0, x1 + 4, st_hw, hex(0xd8282b), 6);
      // The ladder runs from -108 to 74, past the front of the body and over the cab, so the cab
      // has to be drawn before it.
      cairo_rectangle(cr, x0 + 8, -16, x1 - x0 + 30, 32);
      set(cr, ink);
      cairo_set_line_width(cr, 5);
      cairo_stroke_preserve(cr);
      set(cr, chrome_c);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      // The rungs take the chrome colour still set from the rails.
      lines_across(cr, x0 + 16, x1 + 36, 10, -16, 16);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      cairo_arc(cr, x0 + 30, -st_hw + 20, 11, 0, 2 * pi);
      set(cr, hex(0xe0c13a));
      cairo_fill_preserve(cr);
      outline(cr, 1.6);
      for (int side : {-1, 1}) lamp(cr, -92, side * 20, lens_blue);
      cab_light_bar(cr, 54, 20, lens_blue);
      break;
    }
    case 5: {  // tow truck with boom and hook
      st_cab_draw(cr, hex(0xf4f6fa));
      body_box(cr, x0 + 10, x1 + 4, st_hw - 2, hex(0x3c4049), 4);
      set(cr, hex(0xf2a531));
      rounded_rect(cr, x0 + 10, -st_hw + 2, x1 - x0 - 6, 8, 2);
      rounded_rect(cr, x0 + 10, st_hw - 10, x1 - x0 - 6, 8, 2);
      cairo_fill(cr);
      // The boom is centred on -56 and 110 long, so it reaches back to -111, where the round hook
      // end is drawn over it.
      rrect_c(cr, x0 + 60, 0, 110, 16, 4);
      set(cr, hex(0xf2a531));
      cairo_fill_preserve(cr);
      outline(cr, 2);
      cairo_arc(cr, x0 + 8, 0, 6, 0, 2 * pi);
      set(cr, hex(0x5b616d));
      cairo_fill_preserve(cr);
      outline(cr, 1.6);
      cab_light_bar(cr, 54, 18, lens_orange);
      break;
    }
    case 6: {  // gritter with a salt hopper
      st_cab_draw(cr, hex(0xf2a531));
      body_box(cr, x0, x1 + 4, st_hw, hex(0xf2a531), 6);
      rounded_rect(cr, x0 + 10, -st_hw + 8, x1 - x0 - 12, 2 * st_hw - 16, 5);
      set(cr, hex(0xb9bcc2));
      cairo_fill_preserve(cr);
      outline(cr, 2);
      // A constant seed, so the salt does not change from run to run of the same build.
      Lcg rng(6);
      for (int i = 0; i < 60; ++i) {
        // The ranges stay 4 inside the hopper's edges, which is more than the largest grain radius
        // of 2.4, so no grain crosses the rim.
        cairo_arc(cr, rng.range(x0 + 14, x1 - 6), rng.range(-st_hw + 12, st_hw - 12), rng.range(1, 2.4), 0, 2 * pi);
        set(cr, hex(0xe9ebee));
        cairo_fill(cr);
      }
      cab_light_bar(cr, 54, 18, lens_orange);
      break;
    }
    case 7: {  // refuse truck
      st_cab_draw(cr, hex(0xf4f6fa));
      body_box(cr, x0, x1 + 4, st_hw, hex(0x3d9a55), 10);
      set(cr, ink, 0.28);
      cairo_set_line_width(cr, 2);
      lines_across(cr, x0 + 30, x1 - 4, 14, -st_hw + 4, st_hw - 4);
      cairo_stroke(cr);
      // The loader at the tail ends at x0 + 26, just short of the first rib at x0 + 30.
      body_box(cr, x0, x0 + 26, st_hw - 2, hex(0x2f7a43), 8);
      cab_light_bar(cr, 54, 18, lens_orange);
      break;
    }
    case 8: {  // road-works truck: cones and an arrow board
      st_cab_draw(cr, hex(0xf2a531));
      body_box(cr, x0 + 30, x1 + 4, st_hw - 2, hex(0x5a5e66), 4);
      for (int i = 0; i < 3; ++i)
        for (int side : {-1, 1}) {
          const double cx = x0 + 60 + i * 26, cy = side * 24;
          // A cone seen from above: circles of radius 9, 5 and 2.5, painted from the largest down
          // so that the earlier ones remain as rings.
          cairo_arc(cr, cx, cy, 9, 0, 2 * pi);
          set(cr, hex(0xff7a1a));
          cairo_fill_preserve(cr);
          outline(cr, 1.5);
          cairo_arc(cr, cx, cy, 5, 0, 2 * pi);
          set(cr, hex(0xf4f6fa));
          cairo_fill(cr);
          cairo_arc(cr, cx, cy, 2.5, 0, 2 * pi);
          set(cr, hex(0xff7a1a));
          cairo_fill(cr);
        }
      body_box(cr, x0, x0 + 28, st_hw, hex(0xf7c71b), 4);
      set(cr, ink);
      cairo_move_to(cr, x0 + 14, -30);
      cairo_line_to(cr, x0 + 14, 30);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      // The stroke above has cleared the path, so the arrowhead is a separate filled shape. Its
      // tip at 32 lies past the shaft's end at 30, pointing to the +y side.
      cairo_move_to(cr, x0 + 7, 18);
      cairo_line_to(cr, x0 + 14, 32);
      cairo_line_to(cr, x0 + 21, 18);
      cairo_close_path(cr);
      cairo_fill(cr);
      cab_light_bar(cr, 48, 22, lens_orange);
      break;
    }
    case 9: {  // parcel van
      st_cab_draw(cr, hex(0xf4f6fa));
      body_box(cr, x0, x1 + 4, st_hw, hex(0xf4f6fa), 6);
      set(cr, hex(0x2b63c4));
      cairo_rectangle(cr, x0 + 2, -8, x1 - x0 + 2, 16);
      cairo_fill(cr);
      set(cr, hex(0xf7c71b));
      cairo_rectangle(cr, x0 + 2, -2, x1 - x0 + 2, 4);
      cairo_fill(cr);
      break;
    }
    case 10: {  // cement mixer
      st_cab_draw(cr, hex(0x2b63c4));
      ellipse(cr, (x0 + x1) / 2 - 2, 0, (x1 - x0) / 2 - 2, st_hw - 4);
      cairo_pattern_t* p = cairo_pattern_create_linear(0, -st_hw, 0, st_hw);
      stop(p, 0, hex(0x9aa1ab));
      stop(p, 0.4, hex(0xf1f2f4));
      stop(p, 1, hex(0x8a9099));
      fill_pattern(cr, p);
      outline(cr, 2.5);
      cairo_save(cr);
      // Builds the drum's outline a second time, now as a clip for the stripes. Its numbers must
      // match the ellipse filled above.
      ellipse(cr, (x0 + x1) / 2 - 2, 0, (x1 - x0) / 2 - 2, st_hw - 4);
      cairo_clip(cr);
      set(cr, hex(0xd8282b));
      cairo_set_line_width(cr, 7);
      // A stripe ends 30 further forward than it begins, which is where the next one starts, so
      // they read as one spiral. The loop begins before the drum and runs past it, leaving no bare
      // ends after clipping.
      for (double x = x0 - 20; x < x1 + 20; x += 30) {
        cairo_move_to(cr, x, -st_hw);
        cairo_curve_to(cr, x + 10, -10, x + 20, 10, x + 30, st_hw);
      }
      cairo_stroke(cr);
      cairo_restore(cr);
      break;
    }
    case 11: {  // police riot van
      st_cab_draw(cr, hex(0x1d3f8f));
      body_box(cr, x0, x1 + 4, st_hw, hex(0x1d3f8f), 6);
      for (int i = 0; i < 12; ++i) {
        for (int side : {-1, 1}) {
          // Twelve blocks of 10 run from -110 to 10. They are filled one at a time because the
          // colour alternates, with yellow on the even blocks.
          cairo_rectangle(cr, x0 + 6 + i * 10, side > 0 ? st_hw - 12 : -st_hw + 4, 10, 8);
          set(cr, i % 2 ? hex(0xf4f6fa) : hex(0xf7c71b));
          cairo_fill(cr);
        }
      }
      rrect_c(cr, (x0 + x1) / 2, 0, 60, 30, 4);
      set(cr, hex(0x2d313a));
      cairo_fill_preserve(cr);
      outline(cr, 1.6);
      cab_light_bar(cr, 54, 20, lens_blue);
      break;
    }
    default: {  // fuel tanker
      st_cab_draw(cr, hex(0xd8282b));
      // A corner radius of 42 on a half width of 46 makes the ends of the tank almost round.
      rounded_rect(cr, x0, -st_hw + 2, x1 - x0 + 4, 2 * st_hw - 4, st_hw - 6);
      cairo_pattern_t* p = cairo_pattern_create_linear(0, -st_hw, 0, st_hw);
      stop(p, 0, hex(0x8a9099));
      stop(p, 0.35, hex(0xf3f4f6));
      stop(p, 1, hex(0x7a808a));
      fill_pattern(cr, p);
      outline(cr, 2.5);
      for (double x : {x0 + 40, (x0 + x1) / 2 + 10, x1 - 26}) {
        cairo_arc(cr, x, 0, 9, 0, 2 * pi);
        set(cr, hex(0x5b616d));
        cairo_fill_preserve(cr);
        outline(cr, 1.5);
      }
      set(cr, hex(0x5b616d));
      cairo_rectangle(cr, x0 + 20, -2, x1 - x0 - 30, 4);
      cairo_fill(cr);
      break;
    }
  }
}

// Frame 0 is the shadow, 1 the lit tail lamps and 2 the orange corner glows, shared by the ten
// trucks in frames 3 to 12. The origin moves to the centre before the switch, and
// service_truck_body and st_cab_draw rely on that.
void service_truck_frame(cairo_t* cr, int frame) {
  cairo_translate(cr, struck_w / 2.0, struck_h / 2.0);
  const LightSpots s = light_spots(st_cab);
  switch (frame) {
    case 0:
      soft_shadow(cr, [](cairo_t* p) {
        // The width comes to 158, so the shadow of the body reaches 42 and meets the rear of the
        // cab without a gap.
        rounded_rect(p, -st_l2, -st_hw, st_body_x1 + st_l2 + 6, 2 * st_hw, 6);
        cairo_save(p);
        cairo_translate(p, st_cab_x, 0);
        st_cab.body().path(p);
        cairo_restore(p);
      }, 0.45, 4);
      break;
    case 1:
      for (int side : {-1, 1}) {
        glow(cr, -st_l2 + 5, side * (st_hw - 10), 17, hex(0xff2a2a));
        rrect_c(cr, -st_l2 + 4, side * (st_hw - 10), 6, 14, 2.5);
        set(cr, hex(0xff5a4a));
        cairo_fill(cr);
      }
      break;
    case 2:
      for (int side : {-1, 1}) {
        glow(cr, -st_l2 + 5, side * (st_hw - 12), 14, hex(0xffa51a));
        glow(cr, st_cab_x + s.head_x + 2, side * (s.head_y - 4), 14, hex(0xffa51a));
      }
      break;
    default: service_truck_body(cr, frame); break;
  }
}

// ---------------------------------------------------------------- flash "143"

void flash_frame(cairo_t* cr) {
  // White at all stops, with only the alpha falling from 1 in the middle to 0 at radius 32. Beyond
  // that the gradient keeps its last stop, so the corners stay transparent.
  cairo_pattern_t* p = cairo_pattern_create_radial(32, 32, 0, 32, 32, 32);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.15, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so this releases the one from creation.
  cairo_pattern_destroy(p);
}

assetgen::Registrar reg([] {
  // The draw functions keep a plain pointer to the look, which works because the looks live as
  // long as the program. They are defined above reg, so they are initialised before it.
  for (const CarLook* c : {&bus_look, &limo_look, &player_bus_look})
    push(c->key, c->width, c->height, 5, [c](cairo_t* cr, int f) { car_frame(cr, *c, f); });
  for (const TruckLook* t : {&tir, &player_tir})
    push(t->key, t->width, t->height, 6, [t](cairo_t* cr, int f) { truck_frame(cr, *t, f); });
  push("trailer", trailer_w, trailer_h, 3, trailer_frame);
  // same size as the car whose shadow and lights they borrow
  push("service_cars", catalogue_look("10").width, catalogue_look("10").height, 6, service_car_frame);
  // Three shared frames plus ten trucks. Another truck needs a case in service_truck_body and a
  // higher count here.
  push("service_trucks", struck_w, struck_h, 13, service_truck_frame);
  push("service_light", 28, 28, 3, light_frame);
  push("143", 64, 64, 1, [](cairo_t* cr, int) { flash_frame(cr); });
});

}  // namespace
