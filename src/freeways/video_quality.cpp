/*
 * Copies one row of the level table to the audio and canvas devices, then rebuilds the layers
 * whether or not the level was valid.
 */
#include "freeways/video_quality.h"

#include "freeways/backgrounds.h"

namespace game {

void change_vquality(engine::World& world, int level) {
  if (level >= 0 && level <= 3) {
    const vquality_level& l = vquality_levels[level];
    world.audio().set_channel_count(l.audio_channels);
    auto& c = world.canvas();
    c.set_alpha_reference(l.alpha_reference);
    c.set_filtering(l.linear_filtering);
    c.set_vsync(l.vsync);
  }
  bgs_ultra(world, 0);
}

}  // namespace game
