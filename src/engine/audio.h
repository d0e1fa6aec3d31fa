// The sound facade the game plays through. OpenAL Soft implements it in the platform layer; the
// headless twin records every call so tests can assert what was heard.
#pragma once

#include <string>
#include <vector>

namespace engine {

using SoundHandle = int;   // one playing voice; -1 = none
using EmitterHandle = int; // a positional source; -1 = none

// One started voice, as the recording twin keeps it (and `sounds` prints it).
struct SoundStart {
  int sound = -1;
  bool music = false;
  double priority = 0;
  bool loop = false;
  EmitterHandle emitter = -1;
};

class Audio {
 public:
  virtual ~Audio() = default;

  // Starts a sound by asset number. When every channel is busy the voice with the lowest
  // priority is stolen, or the new one is refused (returns -1) if it is the lowest itself.
  virtual SoundHandle play(int sound, double priority, bool loop, bool music) = 0;
  // Plays on a positional emitter: the voice follows the emitter's position and settings.
  virtual SoundHandle play_on(EmitterHandle emitter, int sound, double priority, bool loop) = 0;
  virtual void stop(SoundHandle voice) = 0;
  virtual void stop_all() = 0;
  virtual bool is_playing(SoundHandle voice) const = 0;
  // Gain 0..1, reached linearly over fade_ms (0 = at once).
  virtual void set_gain(SoundHandle voice, double gain, double fade_ms) = 0;
  virtual double gain(SoundHandle voice) const = 0;
  virtual void set_pitch(SoundHandle voice, double pitch) = 0;
  virtual double pitch(SoundHandle voice) const = 0;
  virtual void pause_all() = 0;
  virtual void resume_all() = 0;
  // One voice carries on where it was paused (after pause_all: the music through a pause).
  virtual void resume(SoundHandle voice) = 0;
  virtual void set_channel_count(int channels) = 0;
  virtual int channel_count() const = 0;

  // The two effect groups: their sounds can only play while the group is loaded.
  virtual void load_group(int group) = 0;
  virtual void unload_group(int group) = 0;
  virtual bool group_loaded(int group) const = 0;

  // Positional emitters, exponent-distance model without clamping:
  // gain = (distance / reference) ^ (-rolloff).
  virtual EmitterHandle create_emitter() = 0;
  virtual void free_emitter(EmitterHandle emitter) = 0;
  virtual void emitter_position(EmitterHandle emitter, double x, double y, double z) = 0;
  virtual void emitter_velocity(EmitterHandle emitter, double vx, double vy, double vz) = 0;
  virtual void emitter_gain(EmitterHandle emitter, double gain) = 0;
  virtual void emitter_pitch(EmitterHandle emitter, double pitch) = 0;
  virtual void emitter_falloff(EmitterHandle emitter, double reference, double maximum, double rolloff) = 0;
  virtual void listener_position(double x, double y, double z) = 0;
  virtual void listener_velocity(double vx, double vy, double vz) = 0;
  // Orientation as "at" and "up" vectors.
  virtual void listener_orientation(double ax, double ay, double az, double ux, double uy, double uz) = 0;

  // Advances fades; the runtime calls it once per frame (1/60 s).
  virtual void update_frame() = 0;

  // Every voice started since the last call (both implementations keep this log).
  virtual std::vector<SoundStart> take_started() = 0;
};

}  // namespace engine
