// The audio facade on SDL's own audio device, for builds without OpenAL Soft (Windows). Like
// OpenalAudio it mirrors what RecordedAudio decides; the mixing OpenAL would do is done here:
// one 16-bit mono buffer per sound, loaded with its group, resampled by the playing pitch, its
// gain the heard one (voice, emitter, exponent distance) and panned by the emitter's side of
// the listener. Without a sound device everything still runs, silently.
#pragma once

#include "platform/recorded_audio.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

class SdlAudio final : public RecordedAudio {
 public:
  enum class Device { system, none };
  static constexpr int mix_rate = 48000;

  // Device::none opens nothing: tests mix by hand.
  explicit SdlAudio(SoundBank bank, Device device = Device::system);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool has_device() const { return device_ != 0; }
  int loaded_buffers() const;

  // What the mixer plays a voice with; nullopt for a voice it has no buffer for.
  struct Mix {
    double gain = 0;            // heard gain
    double left = 0, right = 0; // equal-power pan factors
    double step = 0;            // source frames per output frame
    bool loop = false, paused = false, finished = false;
  };
  std::optional<Mix> mix_state(engine::SoundHandle voice) const;

  // Adds `frames` interleaved stereo frames at mix_rate to `out` (cleared first), as the device
  // callback does; gain changes are ramped over the block.
  void mix(float* out, int frames);

 protected:
  void voice_started(const Voice& v) override;
  void voice_stopped(const Voice& v) override;
  void voice_changed(const Voice& v) override;
  void group_changed(int group, bool loaded) override;
  void listener_changed() override;

 private:
  struct Pcm {
    std::vector<std::int16_t> samples;
    int rate = mix_rate;
  };
  struct Playing {
    std::shared_ptr<const Pcm> pcm;
    double cursor = 0;
    double played_gain = -1;  // the gain the last block ended on; below 0 = none yet
    Mix mix;
  };

  std::uint32_t device_ = 0;
  int device_rate_ = mix_rate;
  mutable std::mutex mutex_;  // the device's callback thread reads what the game's thread sets
  std::map<int, std::shared_ptr<const Pcm>> buffers_;
  std::map<engine::SoundHandle, Playing> playing_;

  void load_buffers(int group);
  Mix mix_for(const Voice& v, const Pcm& pcm) const;
  static void callback(void* self, std::uint8_t* stream, int bytes);
};

}  // namespace platform
