// The audio facade without a sound device. It keeps the whole state of what would be heard:
// channels and stealing, groups, gains and their fades, pitch, pause, emitters and the
// listener, and when each one-shot ends (from the bank's lengths and the playing pitch).
// OpenalAudio derives from it and mirrors every change onto OpenAL, so both implementations
// decide everything in this one place.
#pragma once

#include "engine/audio.h"
#include "platform/sound_bank.h"

#include <map>
#include <vector>

namespace platform {

class RecordedAudio : public engine::Audio {
 public:
  static constexpr int default_channels = 32;
  static constexpr double frame_ms = 1000.0 / 60.0;

  struct Emitter {
    double x = 0, y = 0, z = 0;
    double vx = 0, vy = 0, vz = 0;
    double gain = 1;
    double pitch = 1;
    double reference = 1;
    double maximum = 1e30;
    double rolloff = 1;
  };
  struct Listener {
    double x = 0, y = 0, z = 0;
    double vx = 0, vy = 0, vz = 0;
    double at[3] = {0, 0, -1};
    double up[3] = {0, 1, 0};
  };
  struct Voice {
    engine::SoundHandle id = -1;
    int sound = -1;
    int group = -1;
    bool music = false;
    bool loop = false;
    double priority = 0;
    engine::EmitterHandle emitter = -1;
    double gain = 1;
    double fade_from = 1, fade_to = 1, fade_ms = 0, fade_elapsed_ms = 0;
    double pitch = 1;
    bool paused = false;
    double position = 0;  // seconds into the sound
    double length = -1;   // seconds; below 0 = never ends by itself
  };

  explicit RecordedAudio(SoundBank bank = {});
  ~RecordedAudio() override = default;

  engine::SoundHandle play(int sound, double priority, bool loop, bool music) override;
  engine::SoundHandle play_on(engine::EmitterHandle emitter, int sound, double priority, bool loop) override;
  void stop(engine::SoundHandle voice) override;
  void stop_all() override;
  bool is_playing(engine::SoundHandle voice) const override;
  void set_gain(engine::SoundHandle voice, double gain, double fade_ms) override;
  double gain(engine::SoundHandle voice) const override;
  void set_pitch(engine::SoundHandle voice, double pitch) override;
  double pitch(engine::SoundHandle voice) const override;
  void pause_all() override;
  void resume_all() override;
  void resume(engine::SoundHandle voice) override;
  void set_channel_count(int channels) override;
  int channel_count() const override;

  void load_group(int group) override;
  void unload_group(int group) override;
  bool group_loaded(int group) const override;

  engine::EmitterHandle create_emitter() override;
  void free_emitter(engine::EmitterHandle emitter) override;
  void emitter_position(engine::EmitterHandle emitter, double x, double y, double z) override;
  void emitter_velocity(engine::EmitterHandle emitter, double vx, double vy, double vz) override;
  void emitter_gain(engine::EmitterHandle emitter, double gain) override;
  void emitter_pitch(engine::EmitterHandle emitter, double pitch) override;
  void emitter_falloff(engine::EmitterHandle emitter, double reference, double maximum, double rolloff) override;
  void listener_position(double x, double y, double z) override;
  void listener_velocity(double vx, double vy, double vz) override;
  void listener_orientation(double ax, double ay, double az, double ux, double uy, double uz) override;

  void update_frame() override;
  std::vector<engine::SoundStart> take_started() override;

  // What tests look at.
  int busy_channels() const { return static_cast<int>(voices_.size()); }
  bool paused(engine::SoundHandle voice) const;
  const Voice* voice(engine::SoundHandle voice) const;
  const Emitter* emitter(engine::EmitterHandle emitter) const;
  const Listener& listener() const { return listener_; }
  // The loudness a voice reaches the listener with: its gain times its emitter's gain times the
  // exponent-distance factor (distance / reference) ^ -rolloff, unclamped in distance and capped
  // at 1 as OpenAL caps a source's gain.
  double heard_gain(engine::SoundHandle voice) const;
  // The pitch a voice plays at: its own times its emitter's.
  double playing_pitch(engine::SoundHandle voice) const;
  const SoundBank& bank() const { return bank_; }

 protected:
  // Hooks for a device that plays what this class decides; the recorder itself needs none.
  virtual void voice_started(const Voice&) {}
  virtual void voice_stopped(const Voice&) {}
  virtual void voice_changed(const Voice&) {}  // gain, pitch, pause or its emitter's settings
  virtual void group_changed(int /*group*/, bool /*loaded*/) {}
  virtual void listener_changed() {}
  const std::map<engine::SoundHandle, Voice>& voices() const { return voices_; }

 private:
  SoundBank bank_;
  std::map<engine::SoundHandle, Voice> voices_;  // busy channels, in start order
  std::map<engine::EmitterHandle, Emitter> emitters_;
  Listener listener_;
  std::vector<engine::SoundStart> started_;
  int channels_ = default_channels;
  bool group_loaded_[2] = {false, false};
  engine::SoundHandle next_voice_ = 0;
  engine::EmitterHandle next_emitter_ = 0;

  engine::SoundHandle start(int sound, double priority, bool loop, bool music, engine::EmitterHandle emitter);
  void end(std::map<engine::SoundHandle, Voice>::iterator it);
  void emitter_touched(engine::EmitterHandle emitter);
  // Changes a known emitter and lets its voices follow; an unknown one (freed, or never made)
  // is left alone.
  template <class Change>
  void change_emitter(engine::EmitterHandle emitter, Change&& change) {
    auto it = emitters_.find(emitter);
    if (it == emitters_.end()) return;
    change(it->second);
    emitter_touched(emitter);
  }
};

}  // namespace platform
