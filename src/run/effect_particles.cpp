#include "run/effect_particles.h"

#include "state/game.h"

namespace game {

engine::ParticleType effect_smoke(engine::World& world, double size_min, double size_max, double size_incr,
                                  double speed, double direction) {
  engine::ParticleType t;
  t.sprite = world.assets().sprite(140);
  t.size_min = size_min;
  t.size_max = size_max;
  t.size_incr = size_incr;
  t.orient_min = 0;
  t.orient_max = 360;
  t.orient_incr = 1;
  t.colors[0] = engine::c_white;
  t.colors[1] = rgb(128, 128, 128);
  t.color_count = 2;
  t.alphas[0] = 1;
  t.alphas[1] = 0;
  t.alpha_count = 2;
  t.life_min = t.life_max = engine::F;
  t.speed_min = t.speed_max = speed;
  t.dir_min = t.dir_max = direction;
  return t;
}

void owned_particles::create(engine::World& world, double depth) {
  if (system < 0) system = world.particles().system_create(depth);
}

int owned_particles::add_type(engine::World& world, const engine::ParticleType& t) {
  for (int& slot : types)
    if (slot < 0) return slot = world.particles().type_create(t);
  return -1;
}

void owned_particles::free(engine::World& world) {
  auto& p = world.particles();
  if (system >= 0) p.system_destroy(system);
  for (int& t : types)
    if (t >= 0) p.type_destroy(t), t = -1;
  system = emitter = -1;
}

engine::SoundHandle play_effect_voice(engine::World& world, int sound, double priority, bool loop) {
  const auto& s = state(world);
  if (s.soundfx <= 0) return -1;
  const engine::SoundHandle h = world.audio().play(sound, priority, loop, false);
  world.audio().set_gain(h, s.soundfx / 10.0, 0);
  return h;
}

double layer0_speed(engine::World& world) { return world.layers()[0].hspeed; }

}  // namespace game
