// The four video-quality levels: device settings per level, and the freeway layers rebuilt for it.
#pragma once

#include "engine/world.h"

namespace game {

struct vquality_level {
  int audio_channels;
  int alpha_reference;  // 0..255: pixels below it are not drawn
  bool linear_filtering;
  bool vsync;
};

inline constexpr vquality_level vquality_levels[4] = {
    // channels  alpha ref  filtering  vsync
    {8, 64, false, false},
    {16, 32, false, false},
    {24, 16, true, true},
    {32, 1, true, true},
};

// Applies a level's device settings (a level outside 0..3 changes none) and rebuilds the freeway
// layers of `background` with the upper layers behind the objects. It does not write vquality:
// callers set the field first.
void change_vquality(engine::World& world, int level);

}  // namespace game
