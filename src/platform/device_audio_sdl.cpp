/*
 * Builds the audio facade on SDL's audio, moving the sound bank into it.
 */
#include "platform/device_audio.h"
#include "platform/sdl_audio.h"

namespace platform {

std::unique_ptr<engine::Audio> make_device_audio(SoundBank bank) { return std::make_unique<SdlAudio>(std::move(bank)); }

}  // namespace platform
