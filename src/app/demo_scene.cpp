/*
 * Runs a small traffic scene that needs no input. setup_demo_scene creates one demo_spawner, which
 * starts the road layer scrolling and then, from a timer it sets again after every car, creates
 * demo_car instances beyond the right edge. A car drives left, eases from lane to lane on its own
 * timer, and removes itself on contact with another car or once well past the left edge.
 */
#include "app/demo_scene.h"

#include "engine/kinds.h"

#include <string>

namespace app {

namespace {

// The y a car settles at in each lane, 120 apart; demo_car::lane indexes this table and must stay
// within 0 to 3.
constexpr double lanes[] = {182, 302, 422, 542};

class demo_car : public engine::Instance {
  VELQUORA_KIND(demo_car)
 public:
  enum timer_id { change_lane = 0 };
  int lane = 0;
  int hits = 0;

  void on_create() override {
    auto& w = world();
    sprite = w.assets().sprite(std::to_string(w.random().irandom_range(7, 49)));
    image_index = 1;
    image_blend = w.random().choose({255, 65535, 16711680, 8421504, 16777215});
    set_hspeed(-w.random().random_range(4, 9));
    lane = w.random().irandom_range(0, 3);
    y = lanes[lane];
    set_timer(change_lane, engine::seconds(w.random().random_range(0.5, 2.0)));
  }
  void on_timer(int n) override {
    if (n != change_lane) return;
    // Adding 3 modulo 4 is one step back without a negative remainder. The ends wrap: from lane 0
    // it gives lane 3, so that car crosses the whole road.
    lane = (lane + (world().random().irandom(1) ? 1 : 3)) % 4;
    set_timer(change_lane, engine::seconds(1.5));
  }
  void on_step() override {
    const double target = lanes[lane];
    // Covers a tenth of the remaining distance each step: 120 away moves 12, then 10.8. The tilt
    // below follows what is left, so it fades as the car arrives.
    y += (target - y) * 0.1;
    image_angle = (target - y) * -0.05;
    if (x < -300) remove();
  }
  void on_draw(engine::Canvas& c) override {
    if (!sprite) return;
    for (int f = 0; f < sprite->frame_count() && f < 3; ++f)
      c.sprite(*sprite, f, x, y, image_xscale, image_yscale, image_angle, f == 1 ? image_blend : engine::c_white, 1);
  }
  bool wants_collisions() const override { return true; }
  bool collides_with(const engine::Instance& o) const override { return dynamic_cast<const demo_car*>(&o) != nullptr; }
  void on_collision(engine::Instance& other) override {
    ++hits;
    world().particles().effect(engine::Particles::Effect::firework, (x + other.x) / 2, (y + other.y) / 2, false, 65535, true);
    world().particles().effect(engine::Particles::Effect::smoke, x, y, true, 8421504, true);
    remove();
  }
  void fields(engine::Fields& f) override {
    f("lane", lane);
    f("hits", hits);
  }
};
VELQUORA_REGISTER_KIND(demo_car)

class demo_spawner : public engine::Instance {
  VELQUORA_KIND(demo_spawner)
 public:
  enum timer_id { spawn = 0 };
  int spawned = 0;
  void on_create() override {
    auto& road = world().layers()[0];
    road.image = 0;
    road.visible = true;
    road.hspeed = -10;
    set_timer(spawn, 1);
  }
  void on_timer(int n) override {
    if (n != spawn) return;
    world().create<demo_car>(world().view_width() + 150, 0);
    ++spawned;
    set_timer(spawn, engine::seconds(0.6));
  }
  void on_draw_screen(engine::Canvas& c) override {
    engine::TextStyle s;
    s.font = "display";
    s.size = 32;
    s.color = engine::c_white;
    c.text("VELQUORA", 24, 20, s);
    s.font = "text";
    s.size = 18;
    c.text("runtime demo: " + std::to_string(world().count<demo_car>()) + " cars, " +
               std::to_string(world().particles().particle_count()) + " particles",
           24, 60, s);
  }
  void fields(engine::Fields& f) override { f("spawned", spawned); }
};
VELQUORA_REGISTER_KIND(demo_spawner)

}  // namespace

void setup_demo_scene(engine::World& world) { world.create<demo_spawner>(0, 0); }

}  // namespace app
