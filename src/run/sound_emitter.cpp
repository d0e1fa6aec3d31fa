/*
 * Creates moving sound emitters at full gain and reads the effects setting. No handle is kept
 * here, so the caller must hold on to it.
 */
#include "run/sound_emitter.h"

#include "state/game.h"

namespace game {

bool sound_on(engine::World& w) { return state(w).soundfx > 0; }

engine::EmitterHandle make_emitter(engine::World& w, double x, double y, double vx, double vy) {
  auto& a = w.audio();
  const engine::EmitterHandle e = a.create_emitter();
  a.emitter_falloff(e, 500, 1000, 1);
  a.emitter_position(e, x, y, 0);
  a.emitter_velocity(e, vx, vy, 0);
  a.emitter_gain(e, 1);
  return e;
}

}  // namespace game
