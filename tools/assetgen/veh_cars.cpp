// The 43 catalogue cars, cheapest first. Each row is one model's proportions and trim; the kit in
// veh_car.cpp turns it into the five layers (shadow, body, details, brake, hazard).
#include "registry.h"
#include "veh_car.h"

#include <array>
#include <string_view>

namespace {

using namespace veh;

// clang-format off
const std::array<CarLook, 43> models = {{
  // i5000: tiny city hatch
  {.key = "7", .width = 186, .height = 92, .nose = 0.88, .tail = 0.9, .cap_f = 34, .cap_r = 18, .sq_f = 2.6, .sq_r = 4,
   .tyre_l = 30, .cab_r = -0.66, .cab_f = 0.22, .ws = 24, .rw = 10},
  // Clever: two-seat microcar, engine under the boot floor
  {.key = "8", .width = 180, .height = 94, .nose = 0.9, .tail = 0.95, .cap_f = 44, .cap_r = 14, .sq_f = 2.4, .sq_r = 5,
   .axle_f = 0.6, .axle_r = -0.66, .tyre_l = 30, .cab_r = -0.72, .cab_f = 0.3, .cab_w = 0.86, .ws = 26, .rw = 10,
   .extras = louvres | side_stripe, .stripe = 0x3a3f4a},
  // Smally: round retro city car with a canvas sunroof
  {.key = "9", .width = 182, .height = 94, .nose = 0.8, .tail = 0.86, .cap_f = 46, .cap_r = 36, .sq_f = 2.2, .sq_r = 2.4,
   .tyre_l = 30, .cab_r = -0.52, .cab_f = 0.16, .cab_w = 0.82, .ws = 22, .rw = 12, .extras = sunroof | chrome},
  // Squary: boxy little wagon
  {.key = "14", .width = 194, .height = 98, .nose = 0.97, .tail = 0.98, .cap_f = 18, .cap_r = 12, .sq_f = 6, .sq_r = 7,
   .cab_r = -0.8, .cab_f = 0.3, .cab_w = 0.9, .ws = 22, .rw = 8, .extras = side_stripe, .stripe = 0x2d313a},
  // Comfy: the plain family saloon (its silhouette is shared by the service cars)
  {.key = "10", .width = 196, .height = 100, .nose = 0.88, .tail = 0.9, .cap_f = 34, .cap_r = 26, .sq_f = 3, .sq_r = 3.5,
   .cab_r = -0.45, .cab_f = 0.18, .ws = 26, .rw = 16},
  // oK: funky compact hatch
  {.key = "11", .width = 200, .height = 96, .nose = 0.84, .tail = 0.88, .cap_f = 40, .cap_r = 24, .sq_f = 2.6, .sq_r = 3,
   .waist = 0.04, .cab_r = -0.64, .cab_f = 0.18, .ws = 24, .rw = 12, .extras = side_stripe},
  // Ragtime: vintage tourer with mudguards and a folding top
  {.key = "12", .width = 204, .height = 94, .nose = 0.72, .tail = 0.92, .cap_f = 30, .cap_r = 14, .sq_f = 2.5, .sq_r = 4,
   .axle_f = 0.6, .axle_r = -0.58, .tyre_l = 32, .tyre_w = 12, .poke = 12, .cab_r = -0.5, .cab_f = 0.0, .cab_w = 0.92,
   .ws = 14, .rw = 6, .sw = 4, .roof = soft_top, .extras = fenders | chrome},
  // NiceView: hatch with a panoramic glass roof
  {.key = "16", .width = 210, .height = 98, .nose = 0.86, .tail = 0.9, .cap_f = 38, .cap_r = 20, .sq_f = 2.8, .sq_r = 4,
   .cab_r = -0.62, .cab_f = 0.22, .cab_w = 0.86, .ws = 24, .rw = 10, .roof = glass_roof},
  // Party: open convertible with a loud stripe
  {.key = "17", .width = 208, .height = 98, .nose = 0.86, .tail = 0.9, .cap_f = 36, .cap_r = 24, .sq_f = 2.6, .sq_r = 3,
   .cab_r = -0.5, .cab_f = 0.16, .cab_w = 0.84, .ws = 22, .roof = open_top, .extras = center_stripe | flowers,
   .stripe = 0xff5fa8},
  // Worlde: estate car with roof rails
  {.key = "40", .width = 232, .height = 100, .nose = 0.86, .tail = 0.96, .cap_f = 38, .cap_r = 14, .sq_f = 2.8, .sq_r = 5,
   .cab_r = -0.78, .cab_f = 0.12, .ws = 26, .rw = 10, .extras = roof_rack},
  // May: round-shouldered retro coupe
  {.key = "19", .width = 206, .height = 98, .nose = 0.72, .tail = 0.8, .cap_f = 60, .cap_r = 50, .sq_f = 2, .sq_r = 2,
   .fender = 4, .cab_r = -0.36, .cab_f = 0.14, .cab_w = 0.76, .ws = 18, .rw = 12, .extras = chrome},
  // LionRally: rally hatch with a lamp pod and a hood scoop
  {.key = "15", .width = 206, .height = 98, .nose = 0.9, .tail = 0.92, .cap_f = 34, .cap_r = 18, .sq_f = 3, .sq_r = 4,
   .fender = 2, .cab_r = -0.64, .cab_f = 0.16, .ws = 24, .rw = 10,
   .extras = rally_lamps | scoop | spoiler | twin_stripes},
  // Jenny: soft, friendly saloon
  {.key = "20", .width = 212, .height = 100, .nose = 0.86, .tail = 0.88, .cap_f = 44, .cap_r = 30, .sq_f = 2.5, .sq_r = 2.8,
   .waist = 0.03, .cab_r = -0.42, .cab_f = 0.16, .ws = 26, .rw = 16, .extras = chrome | sunroof},
  // Heppy: rear-engined flower-power van
  {.key = "37", .width = 214, .height = 102, .nose = 0.94, .tail = 0.95, .cap_f = 22, .cap_r = 16, .sq_f = 4, .sq_r = 5,
   .axle_f = 0.66, .axle_r = -0.62, .cab_r = -0.88, .cab_f = 0.72, .cab_w = 0.88, .ws = 18, .rw = 8,
   .extras = split_screen | flowers | louvres, .stripe = 0xfff07a},
  // GeGe: hot hatch with a red pinstripe
  {.key = "18", .width = 208, .height = 98, .nose = 0.88, .tail = 0.92, .cap_f = 34, .cap_r = 16, .sq_f = 3, .sq_r = 4.5,
   .fender = 2, .cab_r = -0.66, .cab_f = 0.16, .ws = 24, .rw = 10, .extras = side_stripe | spoiler | exhausts,
   .stripe = 0xd22b2b},
  // Bigold: long chrome-laden cruiser with tail fins
  {.key = "47", .width = 252, .height = 104, .nose = 0.86, .tail = 1.06, .cap_f = 40, .cap_r = 12, .sq_f = 3, .sq_r = 2.2,
   .waist = 0.04, .cab_r = -0.3, .cab_f = 0.12, .cab_w = 0.8, .ws = 26, .rw = 18, .extras = chrome | side_stripe,
   .stripe = 0xdfe3ea},
  // Explorer: square SUV with rack, bull bar and a spare on the bonnet
  {.key = "41", .width = 236, .height = 104, .nose = 0.95, .tail = 0.97, .cap_f = 22, .cap_r = 14, .sq_f = 5, .sq_r = 6,
   .tyre_l = 38, .tyre_w = 16, .poke = 4, .cab_r = -0.8, .cab_f = 0.18, .cab_w = 0.88, .ws = 24, .rw = 8,
   .extras = roof_rack | bull_bar | spare_wheel},
  // Helpful: compact delivery van
  {.key = "21", .width = 222, .height = 102, .nose = 0.9, .tail = 0.98, .cap_f = 30, .cap_r = 8, .sq_f = 2.8, .sq_r = 6,
   .cab_r = 0.3, .cab_f = 0.66, .cab_w = 0.9, .ws = 20, .rw = 4, .extras = cargo_box | side_stripe, .stripe = 0xf4f4f4,
   .box_f = 0.3},
  // MidLine: everyday mid-size saloon
  {.key = "23", .width = 222, .height = 100, .nose = 0.9, .tail = 0.92, .cap_f = 38, .cap_r = 24, .sq_f = 3, .sq_r = 3.5,
   .cab_r = -0.44, .cab_f = 0.16, .ws = 26, .rw = 16, .extras = exhausts},
  // Movement: removal lorry with a big box
  {.key = "27", .width = 250, .height = 104, .nose = 0.92, .tail = 1.0, .cap_f = 26, .cap_r = 6, .sq_f = 4, .sq_r = 8,
   .axle_f = 0.66, .axle_r = -0.6, .tyre_l = 38, .tyre_w = 16, .poke = 4, .cab_r = 0.3, .cab_f = 0.76, .cab_w = 0.92,
   .ws = 18, .rw = 4, .extras = cargo_box, .box_f = 0.28},
  // Richy: rear-engined sports coupe with a ducktail
  {.key = "13", .width = 214, .height = 98, .nose = 0.78, .tail = 0.9, .cap_f = 48, .cap_r = 26, .sq_f = 2.4, .sq_r = 3,
   .fender = 3, .cab_r = -0.5, .cab_f = 0.12, .cab_w = 0.78, .ws = 22, .rw = 12,
   .extras = louvres | spoiler | exhausts},
  // Scepter: executive saloon
  {.key = "22", .width = 232, .height = 100, .nose = 0.9, .tail = 0.92, .cap_f = 40, .cap_r = 26, .sq_f = 3.2, .sq_r = 3.5,
   .cab_r = -0.38, .cab_f = 0.14, .cab_w = 0.82, .ws = 26, .rw = 18, .extras = chrome | side_stripe, .stripe = 0xdfe3ea},
  // Wasp: muscle coupe with black twin stripes
  {.key = "28", .width = 226, .height = 98, .nose = 0.92, .tail = 0.94, .cap_f = 30, .cap_r = 18, .sq_f = 3.5, .sq_r = 4,
   .fender = 2, .cab_r = -0.4, .cab_f = 0.08, .cab_w = 0.8, .ws = 22, .rw = 14,
   .extras = twin_stripes | scoop | spoiler | exhausts, .stripe = 0x23262e},
  // Boss: full-size pickup with a light bar
  {.key = "25", .width = 244, .height = 104, .nose = 0.95, .tail = 0.98, .cap_f = 24, .cap_r = 10, .sq_f = 4.5, .sq_r = 6,
   .tyre_l = 38, .tyre_w = 16, .poke = 4, .cab_r = -0.1, .cab_f = 0.3, .cab_w = 0.88, .ws = 22, .rw = 8,
   .extras = pickup_bed | light_bar, .box_f = -0.14},
  // LongLine: long wood-trimmed estate
  {.key = "44", .width = 252, .height = 100, .nose = 0.88, .tail = 0.96, .cap_f = 40, .cap_r = 14, .sq_f = 3, .sq_r = 5,
   .cab_r = -0.8, .cab_f = 0.1, .ws = 26, .rw = 10, .extras = side_stripe | chrome | roof_rack, .stripe = 0x9b6a3c},
  // OldGold: rear-engined vintage roadster
  {.key = "34", .width = 212, .height = 96, .nose = 0.74, .tail = 0.8, .cap_f = 50, .cap_r = 44, .sq_f = 2.2, .sq_r = 2.2,
   .fender = 3, .cab_r = -0.36, .cab_f = 0.06, .cab_w = 0.8, .ws = 16, .roof = open_top,
   .extras = chrome | roundel | louvres, .number = "9"},
  // Duke: big-block muscle car
  {.key = "43", .width = 240, .height = 102, .nose = 0.94, .tail = 0.95, .cap_f = 26, .cap_r = 16, .sq_f = 4, .sq_r = 5,
   .fender = 2, .cab_r = -0.36, .cab_f = 0.06, .cab_w = 0.8, .ws = 22, .rw = 14,
   .extras = scoop | roundel | exhausts | chrome, .number = "01"},
  // Fast44: GT racer with a wing
  {.key = "42", .width = 230, .height = 98, .nose = 0.8, .tail = 0.92, .cap_f = 44, .cap_r = 20, .sq_f = 2.6, .sq_r = 4,
   .waist = 0.04, .fender = 3, .cab_r = -0.34, .cab_f = 0.12, .cab_w = 0.76, .ws = 24, .rw = 12,
   .extras = roundel | wing | twin_stripes | vents, .number = "44"},
  // Luxury: long-bonnet luxury saloon
  {.key = "46", .width = 254, .height = 102, .nose = 0.9, .tail = 0.92, .cap_f = 38, .cap_r = 28, .sq_f = 3.5, .sq_r = 3.5,
   .cab_r = -0.44, .cab_f = 0.04, .cab_w = 0.82, .ws = 26, .rw = 18, .extras = chrome | sunroof | side_stripe,
   .stripe = 0xdfe3ea},
  // Wrenche: workhorse jeep with canvas top and flared arches
  {.key = "36", .width = 226, .height = 104, .nose = 0.97, .tail = 0.98, .cap_f = 16, .cap_r = 12, .sq_f = 6, .sq_r = 6,
   .fender = 3, .tyre_l = 38, .tyre_w = 16, .poke = 5, .cab_r = -0.78, .cab_f = 0.14, .cab_w = 0.9, .ws = 16, .rw = 6,
   .sw = 5, .roof = soft_top, .extras = spare_wheel | bull_bar | rally_lamps},
  // Broken: tired rear-engined sports car, rust and tape
  {.key = "26", .width = 222, .height = 98, .nose = 0.8, .tail = 0.88, .cap_f = 44, .cap_r = 24, .sq_f = 2.6, .sq_r = 3,
   .fender = 2, .cab_r = -0.46, .cab_f = 0.12, .cab_w = 0.78, .ws = 22, .rw = 12,
   .extras = rust | taped | louvres | exhausts},
  // Drago: hot rod with an open blower and fat rear wheels
  {.key = "33", .width = 246, .height = 100, .nose = 0.62, .tail = 0.86, .cap_f = 50, .cap_r = 16, .sq_f = 2.2, .sq_r = 3,
   .axle_f = 0.66, .axle_r = -0.6, .tyre_l = 32, .tyre_w = 14, .rear_tyre = 1.45, .poke = 25,
   .cab_r = -0.62, .cab_f = -0.12, .cab_w = 0.98, .ws = 12, .roof = open_top, .extras = open_wheels | blower},
  // Elegant: smooth mid-engined grand tourer
  {.key = "24", .width = 232, .height = 98, .nose = 0.72, .tail = 0.9, .cap_f = 56, .cap_r = 22, .sq_f = 2.4, .sq_r = 3,
   .waist = 0.05, .fender = 3, .cab_r = -0.24, .cab_f = 0.28, .cab_w = 0.72, .ws = 24, .rw = 10,
   .extras = vents | louvres | side_stripe, .stripe = 0xdfe3ea},
  // Mayday: dune buggy with a roll cage
  {.key = "38", .width = 214, .height = 102, .nose = 0.72, .tail = 0.9, .cap_f = 34, .cap_r = 14, .sq_f = 2.6, .sq_r = 4,
   .axle_f = 0.62, .axle_r = -0.6, .tyre_l = 40, .tyre_w = 18, .rear_tyre = 1.1, .poke = 22,
   .cab_r = -0.5, .cab_f = 0.22, .cab_w = 0.98, .ws = 12, .roof = open_top,
   .extras = open_wheels | roll_cage | rally_lamps},
  // SMS QUM: electric crossover with a bubble canopy and a glowing stripe
  {.key = "32", .width = 236, .height = 100, .nose = 0.8, .tail = 0.9, .cap_f = 46, .cap_r = 22, .sq_f = 2.6, .sq_r = 3.5,
   .cab_r = -0.56, .cab_f = 0.24, .cab_w = 0.8, .roof = canopy, .extras = center_stripe | louvres,
   .stripe = 0x48e0ff},
  // Monster: monster truck
  {.key = "45", .width = 252, .height = 104, .nose = 0.95, .tail = 0.98, .cap_f = 22, .cap_r = 10, .sq_f = 4, .sq_r = 6,
   .axle_f = 0.58, .axle_r = -0.58, .tyre_l = 62, .tyre_w = 24, .poke = 27, .cab_r = -0.16, .cab_f = 0.34,
   .cab_w = 0.94, .ws = 12, .rw = 5, .sw = 4, .extras = open_wheels | pickup_bed | light_bar, .box_f = -0.2},
  // 1616: wedge-nosed supercar
  {.key = "39", .width = 236, .height = 98, .nose = 0.55, .tail = 0.96, .cap_f = 30, .cap_r = 12, .sq_f = 6, .sq_r = 5,
   .fender = 3, .cab_r = -0.28, .cab_f = 0.26, .cab_w = 0.7, .ws = 28, .rw = 10, .extras = vents | wing | louvres},
  // 3858: classic endurance racer
  {.key = "30", .width = 230, .height = 96, .nose = 0.7, .tail = 0.84, .cap_f = 52, .cap_r = 30, .sq_f = 2.2, .sq_r = 2.4,
   .fender = 5, .cab_r = -0.34, .cab_f = -0.04, .cab_w = 0.62, .ws = 14, .roof = open_top,
   .extras = roundel | center_stripe, .number = "38"},
  // Wind: long-tail aero supercar
  {.key = "31", .width = 240, .height = 98, .nose = 0.6, .tail = 0.9, .cap_f = 70, .cap_r = 20, .sq_f = 2.2, .sq_r = 4,
   .waist = 0.08, .fender = 4, .cab_r = -0.28, .cab_f = 0.22, .cab_w = 0.66, .roof = canopy, .extras = vents | wing},
  // ElHierro: hypercar
  {.key = "35", .width = 244, .height = 100, .nose = 0.65, .tail = 0.94, .cap_f = 56, .cap_r = 14, .sq_f = 2.6, .sq_r = 5,
   .waist = 0.06, .fender = 4, .cab_r = -0.22, .cab_f = 0.24, .cab_w = 0.66, .ws = 24, .rw = 10,
   .extras = twin_stripes | wing | vents | louvres, .stripe = 0x23262e},
  // VenJun: fighter-canopy hypercar
  {.key = "29", .width = 246, .height = 98, .nose = 0.5, .tail = 0.9, .cap_f = 80, .cap_r = 18, .sq_f = 2.2, .sq_r = 4,
   .waist = 0.1, .fender = 5, .cab_r = -0.3, .cab_f = 0.24, .cab_w = 0.56, .roof = canopy,
   .extras = wing | vents | center_stripe, .stripe = 0xffd23f},
  // Hydro: hydrogen streamliner, wheels hidden
  {.key = "49", .width = 250, .height = 96, .nose = 0.45, .tail = 0.7, .cap_f = 90, .cap_r = 50, .sq_f = 2, .sq_r = 2,
   .tyre_l = 30, .tyre_w = 10, .poke = 1, .cab_r = -0.16, .cab_f = 0.3, .cab_w = 0.58, .roof = canopy,
   .extras = twin_stripes | vents, .stripe = 0x5fd4ff},
  // F1erra: open-wheel formula racer
  {.key = "48", .width = 260, .height = 100, .nose = 0.3, .tail = 0.6, .cap_f = 60, .cap_r = 20, .sq_f = 2.2, .sq_r = 3,
   .axle_f = 0.56, .axle_r = -0.62, .tyre_l = 44, .tyre_w = 22, .rear_tyre = 1.05, .poke = 26, .roof = no_cabin,
   .extras = open_wheels | formula},
}};
// clang-format on

}  // namespace

const CarLook& veh::catalogue_look(const char* key) {
  for (const CarLook& m : models)
    if (std::string_view(m.key) == key) return m;
  return models[0];
}

namespace {

assetgen::Registrar reg([] {
  for (const CarLook& m : models) {
    assetgen::sprites().push_back({m.key, m.width, m.height, m.width / 2.0, m.height / 2.0, 5,
                                   [m](cairo_t* cr, int frame) { car_frame(cr, m, frame); }});
  }
});

}  // namespace
