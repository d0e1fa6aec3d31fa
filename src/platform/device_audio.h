// The audio facade on the system's sound device: OpenAL Soft where the build has it, SDL's own
// audio on Windows. Both play what RecordedAudio decides.
#pragma once

#include "engine/audio.h"
#include "platform/sound_bank.h"

#include <memory>

namespace platform {

std::unique_ptr<engine::Audio> make_device_audio(SoundBank bank);

}  // namespace platform
