/*
 * Lowers the shared road speed once, when a child calls slow_down, then fades the two opacities
 * that the parent draws.
 */
#include "run/pwrup_slow.h"

#include "run/powerups.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"

namespace game {

namespace {
constexpr double speed_floor = 10;
}  // namespace

void pwrup_slow::slow_down(double by, double below_floors_at) {
  auto& world_ = world();
  auto& s = state(world_);
  depth = -3000;
  w = world_.view_width();
  h = world_.view_height();
  alpha = alphar = 1;
  play_audio(world_, false, sound::slow_down, 70, false);
  // With `by` 5 and the threshold 15, a speed of 18 becomes 13, while 14 goes straight to 10.
  s.speed = s.speed >= below_floors_at ? s.speed - by : speed_floor;
  apply_road_speed(world_);
}

// Counted in frames: the overlay is gone after 100, the flash after 20.
void pwrup_slow::on_step() {
  if (alpha > 0) {
    alpha -= 0.01;
    alphar -= 0.05;
  }
  // Repeated subtraction of 0.01 may leave a tiny remainder instead of zero.
  if (alpha <= 1e-9) remove();
}

}  // namespace game
