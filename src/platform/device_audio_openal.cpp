/*
 * Builds the audio facade on OpenAL, moving the sound bank into it.
 */
#include "platform/device_audio.h"
#include "platform/openal_audio.h"

namespace platform {

std::unique_ptr<engine::Audio> make_device_audio(SoundBank bank) { return std::make_unique<OpenalAudio>(std::move(bank)); }

}  // namespace platform
