// The parametric car: one description per model, drawn as the five layers every catalogue car has
// (shadow, paintable body, untinted details, brake lights, hazard lights). Coordinates are centred
// on the car with the front at +x.
#pragma once

#include "veh_draw.h"

#include <cairo.h>

#include <cstdint>

namespace veh {

// A smooth rounded outline from x0 (rear) to x1 (front): a tapering side profile closed by
// superellipse caps (exponent 2 is elliptical, larger is squarer).
struct Blob {
  double x0 = -50, x1 = 50, hw = 20, cy = 0;
  double nose = 1, tail = 1;      // half-width factor reached at the front / rear end
  double cap_f = 16, cap_r = 16;  // length of the end caps
  double sq_f = 3, sq_r = 3;
  double waist = 0;               // pinch at the middle, fraction of hw
  double fender = 0;              // bulge over the axles, pixels
  double axle_f = 0.6, axle_r = -0.6;  // axle positions, fraction of the half length

  double half(double x) const;
  void path(cairo_t* cr) const;
};

enum Roof { hard_roof, glass_roof, open_top, soft_top, canopy, no_cabin };

enum Extra : uint32_t {
  twin_stripes = 1u << 0,
  side_stripe = 1u << 1,
  scoop = 1u << 2,
  spoiler = 1u << 3,
  wing = 1u << 4,
  roof_rack = 1u << 5,
  spare_wheel = 1u << 6,
  pickup_bed = 1u << 7,
  cargo_box = 1u << 8,
  light_bar = 1u << 9,
  fenders = 1u << 10,  // separate mudguards and running boards of a vintage car
  roundel = 1u << 11,
  rust = 1u << 12,
  flowers = 1u << 13,
  sunroof = 1u << 14,
  exhausts = 1u << 15,
  open_wheels = 1u << 16,
  blower = 1u << 17,
  roll_cage = 1u << 18,
  vents = 1u << 19,
  bull_bar = 1u << 20,
  louvres = 1u << 21,
  chrome = 1u << 22,
  formula = 1u << 23,  // nose cone, side pods, front and rear wings
  rally_lamps = 1u << 24,
  center_stripe = 1u << 25,
  split_screen = 1u << 26,
  taped = 1u << 27,
  roof_unit = 1u << 28,  // air conditioning box and hatches of a coach roof
};

struct CarLook {
  const char* key = "";
  int width = 200, height = 100;  // sprite size; the car itself keeps a margin for soft edges
  // body outline, in fractions where noted
  double nose = 0.9, tail = 0.92, cap_f = 30, cap_r = 22, sq_f = 3, sq_r = 3.5;
  double waist = 0, fender = 0;
  double axle_f = 0.62, axle_r = -0.62;
  double tyre_l = 34, tyre_w = 14, rear_tyre = 1.0, poke = 3;
  // cabin: fractions of the half length, width as a fraction of the body's half width
  double cab_r = -0.45, cab_f = 0.2, cab_w = 0.84;
  double ws = 26, rw = 14, sw = 7;  // windshield depth, rear window depth, side window width
  Roof roof = hard_roof;
  uint32_t extras = 0;
  uint32_t stripe = 0xf4f4f4;  // stripe and decal colour
  double box_f = 0.1;          // front of the cargo box or bed, fraction of the half length
  const char* number = "";     // racing number on the roundel
  int pillars = 1;             // door pillars across the side windows

  double len() const;
  double half_w() const;  // half width of the body without the tyres
  Blob body() const;
};

void car_shadow(cairo_t* cr, const CarLook& c);
void car_body(cairo_t* cr, const CarLook& c);
void car_details(cairo_t* cr, const CarLook& c);
void car_brake(cairo_t* cr, const CarLook& c);
void car_hazard(cairo_t* cr, const CarLook& c);
// Frame 0..4 of a catalogue car, with the origin moved to the sprite's centre.
void car_frame(cairo_t* cr, const CarLook& c, int frame);

// A catalogue model's description, by sprite key ("10"); the service cars are liveried Comfys.
const CarLook& catalogue_look(const char* key);

// Light positions (one side, y < 0), shared by the detail, brake and hazard layers.
struct LightSpots {
  double head_x, head_y, tail_x, tail_y;
};
LightSpots light_spots(const CarLook& c);

// Draws `draw` into an image of the sprite's size and multiplies its colours by `tint`, as the
// runtime's tinting does; used for liveries that are painted once and never tinted again.
void draw_tinted(cairo_t* cr, int width, int height, Rgb tint, const std::function<void(cairo_t*)>& draw);

}  // namespace veh
