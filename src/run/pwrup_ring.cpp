/*
 * Runs the life of a ring centred on the player car. A child calls open_ring on creation for the
 * colour, growth and car handle; each step then grows the ring, lets the child pulse its colour
 * and moves it onto the car. Touches reach the child for living vehicles until it sets
 * `deactivate`, after which the ring fades and removes itself.
 */
#include "run/pwrup_ring.h"

#include "run/car_father.h"
#include "run/player_car.h"
#include "run/powerups.h"
#include "run/effect_particles.h"
#include "state/game.h"

#include <algorithm>

namespace game {

namespace {
constexpr double ring_fade = 1.0 / (0.5 * engine::F);
}  // namespace

// Near the road edges the shields knock traffic towards the edge it is nearest.
int shield_push_up(double ring_y, double vehicle_y) {
  if (ring_y <= 200) return 1;
  if (ring_y >= 520) return 0;
  // Between the edge bands the vehicle is pushed away from the ring's centre: with the ring at
  // 300, one at 280 goes up and one at 320 down. Equal heights count as up.
  return vehicle_y <= ring_y ? 1 : 0;
}

// The shockwave pushes as the player car's own collisions do: towards the middle near the edges.
int shockwave_push_up(double ring_y, double vehicle_y) {
  if (ring_y < 240) return 0;
  if (ring_y > 480) return 1;
  return vehicle_y <= ring_y ? 1 : 0;
}

void pwrup_ring::open_ring(int red, int green, int blue, double factor) {
  auto& w = world();
  vquality = state(w).vquality;
  sprite = w.assets().sprite("ring");
  depth = effect_depth;
  player_car* pc = run_player(w);
  player_id = engine::Handle<engine::Instance>(pc);
  r = red;
  g = green;
  b = blue;
  color_rise = 1;
  deactivate = 0;
  size = 0;
  const double car_w = pc && pc->sprite ? pc->sprite->width : 128;
  const double ring_w = sprite ? sprite->width : 256;
  // A car 128 wide, a ring picture 256 wide and a factor of 1.5 give a scale of 0.75: the ring
  // ends 192 wide, 1.5 car widths.
  final_size = car_w / ring_w * factor;
  step = final_size / (0.5 * engine::F);
  image_xscale = image_yscale = size;
}

void pwrup_ring::on_step() {
  if (grows_without_limit() || size < final_size) size += step;
  // The last step may overshoot, so the size is cut back to final_size.
  if (!grows_without_limit()) size = std::min(size, final_size);
  image_xscale = image_yscale = size;
  if (vquality >= 1) pulse();
  // If the car is gone, the ring stays where it last was.
  if (engine::Instance* pc = player_id.get()) {
    x = pc->x;
    y = pc->y;
  }
  if (deactivate) {
    image_alpha -= ring_fade;
    if (image_alpha <= 0) remove();
  }
}

void pwrup_ring::on_draw(engine::Canvas& c) {
  if (!sprite) return;
  if (additive()) c.set_blend(engine::Blend::additive);
  c.sprite(*sprite, 0, x, y, size, size, 0, rgb(r, g, b), std::max(0.0, image_alpha));
  // The blend mode belongs to the canvas, so it is put back for whatever is drawn next.
  if (additive()) c.set_blend(engine::Blend::normal);
}

bool pwrup_ring::collides_with(const engine::Instance& other) const {
  return dynamic_cast<const car_father*>(&other) != nullptr;
}

void pwrup_ring::on_collision(engine::Instance& other) {
  auto& v = static_cast<car_father&>(other);
  if (v.alive && !deactivate) touch(v);
}

void pwrup_ring::firework_at(const engine::Instance& v, int colour) {
  if (vquality >= 1)
    world().particles().effect(engine::Particles::Effect::firework, (x + v.x) / 2, (y + v.y) / 2, false, colour, true);
}

void pwrup_ring::fields(engine::Fields& f) {
  visit(f, "player_id", player_id);
  f("deactivate", deactivate);
  f("size", size);
  f("final_size", final_size);
  f("step", step);
  f("r", r);
  f("g", g);
  f("b", b);
  f("color_rise", color_rise);
}

}  // namespace game
