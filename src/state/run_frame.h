// The run's shared frame: lanes, the road band, the touch split and the speed read-out.
#pragma once

#include "engine/instance.h"

#include <cmath>
#include <string>

namespace game {

inline constexpr double lanes[4] = {182, 302, 422, 542};
inline constexpr double road_top = 116;
inline constexpr double road_bottom = 600;
inline constexpr double player_x = 240;
// Touches that start left of this belong to the power-up slots.
inline constexpr double touch_split = 128;
// Vehicles removed left of this have been passed.
inline constexpr double avoided_line = 128;
inline constexpr double start_speed = 10;

// Clamps a centre y so a body of this half height stays on the road.
inline double clamp_to_road(double y, double half_height) {
  const double lo = road_top + half_height, hi = road_bottom - half_height;
  return y < lo ? lo : (y > hi ? hi : y);
}

// One pixel counts as 2.353 cm; "mph" converts the km/h value, anything else stays km/h.
inline int speed_readout(double speed, const std::string& unit) {
  double kmh = 2.353 * engine::F * speed * 0.036;
  if (unit == "mph") kmh *= 0.621371;
  return static_cast<int>(std::lround(kmh));
}

}  // namespace game
