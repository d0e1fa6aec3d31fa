// Every sound of the game starts here, so the two volume settings of global_state govern all
// of it: a volume of 0 means the sound is never started, not started silent.
#pragma once

#include "engine/world.h"

namespace game {

// Music starts at full gain (music / 10) and its handle lands in musicid; an effect starts silent
// and rises to soundfx / 10 over 10 ms so it never clicks in. A volume of 0 plays nothing and
// leaves musicid alone. Playing music does not stop the track already playing.
void play_audio(engine::World& world, bool music, int sound, double priority, bool loop);

}  // namespace game
