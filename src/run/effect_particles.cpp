/*
 * Gives each effect its own particle system with up to three types, starts effect sounds at the
 * player's volume and reads the road's speed.
 */
#include "run/effect_particles.h"

#include "state/game.h"

namespace game {

void owned_particles::create(engine::World& world, double depth) {
  if (system < 0) system = world.particles().system_create(depth);
}

int owned_particles::add_type(engine::World& world, const engine::ParticleType& t) {
  for (int& slot : types)
    if (slot < 0) return slot = world.particles().type_create(t);
  // All three slots are taken, so nothing is created and the caller gets -1 instead of an id.
  return -1;
}

void owned_particles::free(engine::World& world) {
  auto& p = world.particles();
  if (system >= 0) p.system_destroy(system);
  for (int& t : types)
    if (t >= 0) p.type_destroy(t), t = -1;
  // With the ids back at -1, a second free does nothing and create can build a new system.
  system = emitter = -1;
}

engine::SoundHandle play_effect_voice(engine::World& world, int sound, double priority, bool loop) {
  const auto& s = state(world);
  if (s.soundfx <= 0) return -1;
  const engine::SoundHandle h = world.audio().play(sound, priority, loop, false);
  // The setting counts in tenths: soundfx 7 plays at gain 0.7.
  world.audio().set_gain(h, s.soundfx / 10.0, 0);
  return h;
}

double layer0_speed(engine::World& world) { return world.layers()[0].hspeed; }

}  // namespace game
