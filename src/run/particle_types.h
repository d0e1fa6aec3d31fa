// Every particle type of a run, one row each. Kinds make their types from these rows with
// engine::particle_type() when they create their particle systems; where a row's speed is a
// share of something known only then (the run speed, the road layer's speed), the row holds
// the factor and the kind passes the speed. Colours given per instance (a pickup's kind, a
// light's colour) replace a row's placeholder colour.
#pragma once

#include "engine/particles.h"
#include "run/effect_particles.h"
#include "state/ids.h"

namespace game::particle_rows {

using engine::Blend;
using Row = engine::ParticleRow;
namespace ps = particle_sprite;

inline constexpr int dark_grey = rgb(64, 64, 64), grey = rgb(128, 128, 128), red = rgb(255, 0, 0),
                     dark_red = rgb(128, 0, 0), yellow = rgb(255, 255, 0), orange = rgb(255, 128, 64),
                     white = engine::c_white, black = engine::c_black;

// Columns: sprite, size {min, max}, size growth per frame, orientation {min, max}, its turn per
// frame, colours (1-3, ramped over the life), opacities (1-3), blend, life {min, max} in frames,
// speed {min, max}, its change per frame, direction {min, max}; then, when not the default:
// turned along the motion, size wiggle, gravity, gravity's direction.

// The player car's smoke: one type, refitted for the smoke of damage (the speed a share of the
// run speed; colours by health) and for the smoke of the wreck.
inline constexpr Row player_damage_smoke = {ps::smoke, {0.2, 0.4}, 0.1,  {0, 360}, 2, {white},        {0.25, 1, 0}, Blend::normal,   {30, 60},   {0.5, 1},   0,   {180, 180}};
inline constexpr Row player_wreck_smoke  = {ps::smoke, {0.4, 0.8}, 0.15, {0, 360}, 2, {black, grey},  {0.25, 1, 0}, Blend::normal,   {15, 60},   {0.1, 1},   0.1, {0, 360},   false, 0.1};

// The player car's explosion: flash, smoke, fire, sparks.
inline constexpr Row player_blast[4] = {
    {ps::flash, {2, 2},     0.25,   {0, 0}, 0, {yellow, red},  {0.7, 0},     Blend::additive, {30, 30},   {0, 0},     0,   {180, 180}},
    {ps::smoke, {1, 2},     0.1,    {0, 0}, 0, {dark_grey},    {1, 0},       Blend::normal,   {100, 130}, {15, 20},   -5,  {0, 360},   false, 0, 0.05, 270},
    {ps::smoke, {0.5, 2},   0.02,   {0, 0}, 0, {orange},       {1, 0},       Blend::additive, {50, 100},  {15, 20},   -3,  {0, 360},   false, 0, 0.05, 270},
    {ps::spark, {0.2, 0.2}, -0.001, {0, 0}, 0, {red, yellow},  {1, 0},       Blend::additive, {60, 120},  {3, 8},     0,   {0, 360},   true},
};

// A traffic vehicle's explosion: flame, dark smoke, fire, engine smoke; speeds are shares of
// the run speed at the blast.
inline constexpr Row car_blast[4] = {
    {ps::spark, {0.1, 0.2}, 0,    {0, 0},   0, {red, yellow},  {1, 0},       Blend::additive, {50, 100},  {1, 1.2},   0,   {180, 180}, true},
    {ps::smoke, {0.2, 0.8}, 0.1,  {0, 180}, 0, {dark_grey},    {1, 0},       Blend::normal,   {100, 130}, {1, 1.2},   0,   {180, 180}, false, 0, 0.1, 180},
    {ps::smoke, {0.5, 2},   0.02, {0, 360}, 0, {orange},       {1, 0},       Blend::additive, {50, 100},  {1, 1.2},   0,   {180, 180}, false, 0, 0.1, 180},
    {ps::smoke, {0.4, 0.8}, 0.15, {0, 360}, 1, {black, grey},  {1, 0},       Blend::normal,   {15, 60},   {1.1, 1.3}, 0.5, {175, 185}, false, 0.1},
};

// The emergency lights' flashes (colours per light; the speed is set at each flash).
inline constexpr Row service_car_flash   = {ps::light_flash, {2, 2}, 0.05, {0, 0}, 0, {white},   {0.8},        Blend::additive, {24, 24},   {0, 0},     0,   {180, 180}};
inline constexpr Row service_truck_flash = {ps::light_flash, {2, 2}, 0.05, {0, 0}, 0, {white},   {0.5, 0.7},   Blend::additive, {24, 24},   {0, 0},     0,   {180, 180}};

// A pickup's burst: stars in its kind's colours, and a flash that leaves at the road speed - 1.
inline constexpr Row pickup_star         = {ps::star,  {0.5, 1.5}, 0.05, {0, 360}, 5, {white},        {1, 0},       Blend::normal,   {30, 90},   {4, 16},    0,   {175, 185}};
inline constexpr Row pickup_flash        = {ps::flash, {2, 4},     0.25, {0, 0},   0, {white},        {0.7, 0},     Blend::additive, {60, 60},   {1, 1},     0,   {180, 180}};

// The power-ups' smoke: the puffs of the jump, the hover and the steel ball drift at half the
// run speed, the rest with the road layer (its speed is negative, so direction 0 drifts left).
inline constexpr Row puff_smoke          = {ps::smoke, {0.1, 0.2}, 0.1,  {0, 360}, 1, {white, grey},  {1, 0},       Blend::normal,   {60, 60},   {0.5, 0.5}, 0,   {180, 180}};
inline constexpr Row jet_smoke           = {ps::smoke, {0.4, 1},   0.1,  {0, 360}, 1, {white, grey},  {1, 0},       Blend::normal,   {60, 60},   {1.1, 1.1}, 0,   {0, 0}};
inline constexpr Row rocket_smoke        = {ps::smoke, {0.1, 0.2}, 0.1,  {0, 360}, 1, {white, grey},  {1, 0},       Blend::normal,   {60, 60},   {1.1, 1.1}, 0,   {0, 0}};
inline constexpr Row change_car_smoke    = {ps::smoke, {1.2, 1.2}, 0.1,  {0, 360}, 1, {white},        {1, 0},       Blend::normal,   {60, 60},   {2, 2},     0,   {0, 0}};

// The shockwave's shards and the repair symbol's flash.
inline constexpr Row shockwave_shard     = {ps::shard, {0.1, 0.2}, 0.05, {0, 360}, 0, {red, dark_red}, {0, 1, 0},   Blend::additive, {60, 60},   {0, 0},     0,   {0, 0}};
inline constexpr Row repair_flash        = {ps::flash, {0.1, 0.2}, 0.1,  {0, 0},   0, {white, dark_grey}, {1, 0},   Blend::additive, {90, 90},   {0, 0},     0,   {0, 0}};

}  // namespace game::particle_rows
