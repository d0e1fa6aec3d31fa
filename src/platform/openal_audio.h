// The audio facade on OpenAL Soft. What plays, and how loud, is decided by RecordedAudio (the
// headless twin this class derives from); here every decision is mirrored onto OpenAL: one
// source per voice, emitters' settings copied onto their voices' sources. Effects get one buffer
// each, decoded whole the first time one plays while its group is loaded; music (the sounds
// outside the two groups) is streamed: each music voice's source plays a short queue of buffers
// that the game's frame refills from the file, looping in the decoder, so a track is never held
// whole. No thread of its own: the web has none. Without a sound device everything still runs,
// silently.
#pragma once

#include "platform/ogg_sound.h"
#include "platform/recorded_audio.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class OpenalAudio final : public RecordedAudio {
 public:
  // Queued per music voice: 8 x 4096 samples, 0.74 s at 44.1 kHz, enough to ride out a frame
  // that takes half a second. A refill decodes one buffer (about every sixth frame).
  static constexpr int stream_buffers = 8;
  static constexpr int stream_samples = 4096;

  // device: an OpenAL device name, nullptr for the default one.
  explicit OpenalAudio(SoundBank bank, const char* device = nullptr);
  // A loopback device that mixes mono float samples at `rate` only when render() asks: exact,
  // repeatable output for tests. has_device() is false where the extension is missing.
  struct Loopback {
    int rate = 44100;
  };
  OpenalAudio(SoundBank bank, Loopback loopback);
  ~OpenalAudio() override;
  OpenalAudio(const OpenalAudio&) = delete;
  OpenalAudio& operator=(const OpenalAudio&) = delete;

  bool has_device() const { return context_ != nullptr; }
  // Mixes the next `count` samples of a loopback device; false on any other device.
  bool render(float* out, int count);

  void update_frame() override;

  // What OpenAL was told, for tests (no OpenAL header outside the platform layer).
  struct SourceState {
    bool playing = false, paused = false, looping = false, relative = false;
    double gain = 0, pitch = 0;
    double x = 0, y = 0, z = 0;
    double reference = 0, maximum = 0, rolloff = 0;
    int buffer_bits = 0, buffer_channels = 0, buffer_bytes = 0;
    int queued_buffers = 0;
    int stream_bytes = 0;  // all of a music voice's buffers: what it holds of its track
  };
  std::optional<SourceState> source_state(engine::SoundHandle voice) const;
  // Effect buffers held (those played since their group loaded); streamed music holds none.
  int loaded_buffers() const { return static_cast<int>(buffers_.size()); }
  bool exponent_distance_model() const;

 protected:
  void voice_started(const Voice& v) override;
  void voice_stopped(const Voice& v) override;
  void voice_changed(const Voice& v) override;
  void group_changed(int group, bool loaded) override;
  void listener_changed() override;

 private:
  struct Stream {
    std::unique_ptr<OggStream> file;
    std::array<unsigned, stream_buffers> buffers{};
    bool loop = false;
    bool done = false;  // the file has given its last sample
  };

  std::optional<Listener> sent_listener_;  // what the device was last told
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  bool loopback_ = false;
  std::map<int, unsigned> buffers_;                  // sound -> AL buffer
  std::map<engine::SoundHandle, unsigned> sources_;  // voice -> AL source
  std::map<engine::SoundHandle, Stream> streams_;    // music voice -> its decoder and queue
  std::vector<int16_t> piece_;                       // one buffer's worth, reused by every refill
  std::set<std::string> reported_;                   // files already named in a message
  std::set<int> undecodable_;                        // effects whose file failed, until their group reloads

  // Takes the device (closing it when no context can be made current on it); attributes as
  // alcCreateContext takes them, none for the device's own.
  void open(void* device, const int* attributes = nullptr);
  // The decoded effect's buffer, decoding it now if it is not yet; 0 when it cannot be had.
  unsigned effect_buffer(int sound);
  void free_buffers(int group);
  void apply(const Voice& v, unsigned source);
  bool streamed(int sound) const;
  void start_stream(const Voice& v, unsigned source);
  bool fill(Stream& s, unsigned buffer);
  void refill(engine::SoundHandle voice, Stream& s);
  void report(const std::string& message);
};

}  // namespace platform
