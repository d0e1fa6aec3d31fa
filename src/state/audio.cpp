/*
 * Starts a sound and sets its gain to a tenth of the matching setting, so 7 gives 0.7. Only a
 * music handle is stored; an effect's is dropped.
 */
#include "state/audio.h"

#include "state/game.h"

namespace game {

void play_audio(engine::World& world, bool music, int sound, double priority, bool loop) {
  auto& s = state(world);
  auto& audio = world.audio();
  if (music) {
    if (s.music <= 0) return;
    const engine::SoundHandle h = audio.play(sound, priority, loop, true);
    s.musicid = h;
    audio.set_gain(h, s.music / 10.0, 0);
    return;
  }
  if (s.soundfx <= 0) return;
  const engine::SoundHandle h = audio.play(sound, priority, loop, false);
  audio.set_gain(h, 0, 0);
  audio.set_gain(h, s.soundfx / 10.0, 10);
}

}  // namespace game
