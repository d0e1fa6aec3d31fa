// Particle and sound helpers the effect objects share. Each effect owns its particle system
// and types and frees them on removal.
#pragma once

#include "engine/world.h"

namespace game {

using engine::rgb;

// Effects over the cars; their smoke over the effects.
inline constexpr double effect_depth = -50;
inline constexpr double effect_smoke_depth = -1100;

// A system with its types, freed together.
struct owned_particles {
  int system = -1;
  int types[3] = {-1, -1, -1};
  int emitter = -1;
  void create(engine::World& world, double depth);
  int add_type(engine::World& world, const engine::ParticleType& t);
  void free(engine::World& world);
  bool exists() const { return system >= 0; }
};

// An effect voice at the sound volume, at full gain at once; -1 with sound effects off.
engine::SoundHandle play_effect_voice(engine::World& world, int sound, double priority, bool loop);

// The road layer's speed (negative: scrolling left).
double layer0_speed(engine::World& world);

}  // namespace game
