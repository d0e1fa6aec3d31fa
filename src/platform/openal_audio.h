// The audio facade on OpenAL Soft. What plays, and how loud, is decided by RecordedAudio (the
// headless twin this class derives from); here every decision is mirrored onto OpenAL: one
// source per voice, emitters' settings copied onto their voices' sources, one buffer per sound,
// loaded with its group. Without a sound device everything still runs, silently.
#pragma once

#include "platform/recorded_audio.h"

#include <map>
#include <optional>
#include <string>

namespace platform {

class OpenalAudio final : public RecordedAudio {
 public:
  // device: an OpenAL device name, nullptr for the default one.
  explicit OpenalAudio(SoundBank bank, const char* device = nullptr);
  ~OpenalAudio() override;
  OpenalAudio(const OpenalAudio&) = delete;
  OpenalAudio& operator=(const OpenalAudio&) = delete;

  bool has_device() const { return context_ != nullptr; }

  // What OpenAL was told, for tests (no OpenAL header outside the platform layer).
  struct SourceState {
    bool playing = false, paused = false, looping = false, relative = false;
    double gain = 0, pitch = 0;
    double x = 0, y = 0, z = 0;
    double reference = 0, maximum = 0, rolloff = 0;
    int buffer_bits = 0, buffer_channels = 0, buffer_bytes = 0;
  };
  std::optional<SourceState> source_state(engine::SoundHandle voice) const;
  int loaded_buffers() const { return static_cast<int>(buffers_.size()); }
  bool exponent_distance_model() const;

 protected:
  void voice_started(const Voice& v) override;
  void voice_stopped(const Voice& v) override;
  void voice_changed(const Voice& v) override;
  void group_changed(int group, bool loaded) override;
  void listener_changed() override;

 private:
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::map<int, unsigned> buffers_;                // sound -> AL buffer
  std::map<engine::SoundHandle, unsigned> sources_;  // voice -> AL source

  void load_buffers(int group);
  void free_buffers(int group);
  void apply(const Voice& v, unsigned source);
};

}  // namespace platform
