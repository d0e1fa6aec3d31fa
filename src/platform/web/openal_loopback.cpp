// Web Audio's OpenAL has no loopback device: such a session stays silent and renders nothing.
#include "platform/openal_audio.h"

namespace platform {

OpenalAudio::OpenalAudio(SoundBank bank, Loopback) : RecordedAudio(std::move(bank)) {}

bool OpenalAudio::render(float*, int) { return false; }

}  // namespace platform
