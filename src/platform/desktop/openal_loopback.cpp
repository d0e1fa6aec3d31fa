// The loopback device of OpenAL Soft (ALC_SOFT_loopback): exact, repeatable samples for the
// audio tests. Web Audio's OpenAL has no such extension.
#include "platform/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace platform {

namespace {

ALCdevice* as_device(void* p) { return static_cast<ALCdevice*>(p); }

}  // namespace

OpenalAudio::OpenalAudio(SoundBank bank, Loopback loopback) : RecordedAudio(std::move(bank)) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return;
  auto open_loopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!open_loopback) return;
  ALCdevice* dev = open_loopback(nullptr);
  if (!dev) return;
  // Mono float output with nothing after the mix, so rendered samples can be compared exactly.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,            loopback.rate,
                               ALC_HRTF_SOFT,            ALC_FALSE,
#ifdef ALC_OUTPUT_LIMITER_SOFT
                               ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,
#endif
                               0};
  open(dev, attributes);
  loopback_ = has_device();
}

bool OpenalAudio::render(float* out, int count) {
  if (!loopback_ || count < 0) return false;
  static const auto render_samples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!render_samples) return false;
  render_samples(as_device(device_), out, count);
  return true;
}

}  // namespace platform
