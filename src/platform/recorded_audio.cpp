/*
 * Keeps the whole state of the game's sound without a device: voices, emitters, the listener and
 * which groups are loaded. play() and play_on() both go through start(), which finds a channel or
 * refuses with -1; every voice leaves through end(). update_frame() must be called once per 60 Hz
 * frame, as it moves fades and positions on and ends voices that have run out. After a change the
 * voice_, group_ and listener_ hooks are called, so a derived class can mirror it onto a real
 * device.
 */
#include "platform/recorded_audio.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Not-a-number and infinity become silence; 1.5 becomes 1 and -0.2 becomes 0.
double clamp_gain(double g) { return std::clamp(std::isfinite(g) ? g : 0.0, 0.0, 1.0); }
// OpenAL takes only positive pitches, and beyond a few octaves nothing is audible anyway.
double clamp_pitch(double p) { return std::clamp(std::isfinite(p) ? p : 1.0, 0.01, 8.0); }

}  // namespace

RecordedAudio::RecordedAudio(SoundBank bank) : bank_(std::move(bank)) {}

engine::SoundHandle RecordedAudio::play(int sound, double priority, bool loop, bool music) {
  return start(sound, priority, loop, music, -1);
}

engine::SoundHandle RecordedAudio::play_on(engine::EmitterHandle emitter, int sound, double priority, bool loop) {
  if (!emitters_.count(emitter)) return -1;
  return start(sound, priority, loop, false, emitter);
}

engine::SoundHandle RecordedAudio::start(int sound, double priority, bool loop, bool music,
                                         engine::EmitterHandle emitter) {
  const SoundInfo* info = bank_.find(sound);
  if (!info) return -1;
  // Sounds outside groups 0 and 1 pass here at any time, since group_loaded() is true for them.
  if (!group_loaded(info->group)) return -1;
  if (channels_ <= 0) return -1;
  if (static_cast<int>(voices_.size()) >= channels_) {
    // The lowest priority loses; among equals the oldest, which has been heard longest.
    auto lowest = voices_.begin();
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
      if (it->second.priority < lowest->second.priority) lowest = it;
    }
    // An equal priority is enough to take over: with two channels holding voices 1 and 2 at
    // priority 5, a new sound at 5 ends voice 1, and one at 4 is refused.
    if (priority < lowest->second.priority) return -1;
    end(lowest);
  }
  Voice v;
  v.id = next_voice_++;
  v.sound = sound;
  v.group = info->group;
  v.music = music;
  v.loop = loop;
  v.priority = priority;
  v.emitter = emitter;
  v.length = info->seconds;
  // The hook below gets the stored voice, not the local copy, and runs when the voice can already
  // be looked up by its id.
  auto& stored = voices_[v.id] = v;
  started_.push_back({sound, music, priority, loop, emitter});
  voice_started(stored);
  return v.id;
}

// The voice is copied and erased before the hook runs, so voice_stopped() sees a state without it.
// Erasing invalidates only this iterator; loops that call end() therefore take the next one first.
void RecordedAudio::end(std::map<engine::SoundHandle, Voice>::iterator it) {
  const Voice gone = it->second;
  voices_.erase(it);
  voice_stopped(gone);
}

void RecordedAudio::stop(engine::SoundHandle voice) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) end(it);
}

void RecordedAudio::stop_all() {
  while (!voices_.empty()) end(voices_.begin());
}

bool RecordedAudio::is_playing(engine::SoundHandle voice) const { return voices_.count(voice) != 0; }

void RecordedAudio::set_gain(engine::SoundHandle voice, double gain, double fade_ms) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  const double target = clamp_gain(gain);
  // Written as a negation so that a not-a-number duration also sets the gain at once. Clearing
  // fade_ms cancels a fade still running.
  if (!(fade_ms > 0)) {
    v.gain = v.fade_from = v.fade_to = target;
    v.fade_ms = v.fade_elapsed_ms = 0;
  } else {
    // A new fade starts from the gain reached so far, so interrupting an old one makes no jump.
    v.fade_from = v.gain;
    v.fade_to = target;
    v.fade_ms = fade_ms;
    v.fade_elapsed_ms = 0;
  }
  voice_changed(v);
}

double RecordedAudio::gain(engine::SoundHandle voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.gain;
}

void RecordedAudio::set_pitch(engine::SoundHandle voice, double pitch) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.pitch = clamp_pitch(pitch);
  voice_changed(it->second);
}

double RecordedAudio::pitch(engine::SoundHandle voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 1.0 : it->second.pitch;
}

void RecordedAudio::pause_all() {
  for (auto& [id, v] : voices_) {
    if (v.paused) continue;
    v.paused = true;
    voice_changed(v);
  }
}

void RecordedAudio::resume_all() {
  for (auto& [id, v] : voices_) {
    if (!v.paused) continue;
    v.paused = false;
    voice_changed(v);
  }
}

void RecordedAudio::resume(engine::SoundHandle voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  voice_changed(it->second);
}

bool RecordedAudio::paused(engine::SoundHandle voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

void RecordedAudio::set_channel_count(int channels) {
  // Zero or less ends every voice below and makes start() refuse new ones until the count is
  // raised.
  channels_ = std::max(0, channels);
  // Fewer channels than busy voices: the lowest priorities fall silent first.
  while (static_cast<int>(voices_.size()) > channels_) {
    auto lowest = voices_.begin();
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
      if (it->second.priority < lowest->second.priority) lowest = it;
    }
    end(lowest);
  }
}

int RecordedAudio::channel_count() const { return channels_; }

void RecordedAudio::load_group(int group) {
  // Other groups count as loaded permanently, so there is nothing to switch.
  if (group != 0 && group != 1) return;
  if (group_loaded_[group]) return;
  group_loaded_[group] = true;
  group_changed(group, true);
}

void RecordedAudio::unload_group(int group) {
  if (group != 0 && group != 1) return;
  if (!group_loaded_[group]) return;
  // A group's sounds cannot outlive their buffers.
  for (auto it = voices_.begin(); it != voices_.end();) {
    auto next = std::next(it);
    if (it->second.group == group) end(it);
    it = next;
  }
  // The order matters to a device: first the voices stop, then group_changed() reports the group
  // gone, when its buffers are no longer playing.
  group_loaded_[group] = false;
  group_changed(group, false);
}

bool RecordedAudio::group_loaded(int group) const {
  if (group == 0 || group == 1) return group_loaded_[group];
  return true;
}

engine::EmitterHandle RecordedAudio::create_emitter() {
  const engine::EmitterHandle e = next_emitter_++;
  emitters_[e] = Emitter{};
  return e;
}

void RecordedAudio::free_emitter(engine::EmitterHandle emitter) {
  if (!emitters_.count(emitter)) return;
  // The voices go before their emitter: heard_gain() and playing_pitch() look it up with at(),
  // which throws when it is missing.
  for (auto it = voices_.begin(); it != voices_.end();) {
    auto next = std::next(it);
    if (it->second.emitter == emitter) end(it);
    it = next;
  }
  emitters_.erase(emitter);
}

void RecordedAudio::emitter_touched(engine::EmitterHandle emitter) {
  for (auto& [id, v] : voices_) {
    // An emitter may carry several voices, and each has to hear of the change.
    if (v.emitter == emitter) voice_changed(v);
  }
}

void RecordedAudio::emitter_position(engine::EmitterHandle emitter, double x, double y, double z) {
  change_emitter(emitter, [&](Emitter& e) {
    e.x = x;
    e.y = y;
    e.z = z;
  });
}

void RecordedAudio::emitter_velocity(engine::EmitterHandle emitter, double vx, double vy, double vz) {
  change_emitter(emitter, [&](Emitter& e) {
    e.vx = vx;
    e.vy = vy;
    e.vz = vz;
  });
}

void RecordedAudio::emitter_gain(engine::EmitterHandle emitter, double gain) {
  change_emitter(emitter, [&](Emitter& e) { e.gain = clamp_gain(gain); });
}

void RecordedAudio::emitter_pitch(engine::EmitterHandle emitter, double pitch) {
  change_emitter(emitter, [&](Emitter& e) { e.pitch = clamp_pitch(pitch); });
}

void RecordedAudio::emitter_falloff(engine::EmitterHandle emitter, double reference, double maximum, double rolloff) {
  change_emitter(emitter, [&](Emitter& e) {
    e.reference = std::max(reference, 0.0);
    e.maximum = std::max(maximum, 0.0);
    e.rolloff = std::max(rolloff, 0.0);
  });
}

// The listener is set every frame, mostly to where it already is; a device hears only changes
// (a browser's OpenAL moves every voice's panner on each one).
void RecordedAudio::listener_position(double x, double y, double z) {
  if (listener_.x == x && listener_.y == y && listener_.z == z) return;
  listener_.x = x;
  listener_.y = y;
  listener_.z = z;
  listener_changed();
}

void RecordedAudio::listener_velocity(double vx, double vy, double vz) {
  if (listener_.vx == vx && listener_.vy == vy && listener_.vz == vz) return;
  listener_.vx = vx;
  listener_.vy = vy;
  listener_.vz = vz;
  listener_changed();
}

void RecordedAudio::listener_orientation(double ax, double ay, double az, double ux, double uy, double uz) {
  const Listener& l = listener_;
  if (l.at[0] == ax && l.at[1] == ay && l.at[2] == az && l.up[0] == ux && l.up[1] == uy && l.up[2] == uz) return;
  listener_.at[0] = ax;
  listener_.at[1] = ay;
  listener_.at[2] = az;
  listener_.up[0] = ux;
  listener_.up[1] = uy;
  listener_.up[2] = uz;
  listener_changed();
}

void RecordedAudio::update_frame() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    auto next = std::next(it);
    Voice& v = it->second;
    if (v.fade_ms > 0) {
      // Fades run on while a voice is paused; only its position waits. From 0.2 to 0.8 over 100
      // ms, 50 ms elapsed give t = 0.5 and a gain of 0.5. At the end fade_to is taken as it is,
      // free of rounding, and fade_ms = 0 marks the fade as over.
      v.fade_elapsed_ms += frame_ms;
      const double t = std::min(1.0, v.fade_elapsed_ms / v.fade_ms);
      v.gain = t >= 1.0 ? v.fade_to : v.fade_from + (v.fade_to - v.fade_from) * t;
      if (t >= 1.0) v.fade_ms = v.fade_elapsed_ms = 0;
      voice_changed(v);
    }
    if (!v.paused) {
      // Position is in seconds of the sound, so pitch 2 moves it by 1/30 s a frame.
      v.position += playing_pitch(v.id) / 60.0;
      // A negative length never ends the voice here. A loop wraps and keeps the remainder: 2.01 in
      // a sound of 2 s becomes 0.01. A loop of length 0 is left alone, as fmod by zero is not a
      // number.
      if (v.length >= 0) {
        if (v.loop) {
          if (v.length > 0) v.position = std::fmod(v.position, v.length);
        } else if (v.position >= v.length - 1e-9) {  // summed frame steps fall just short
          end(it);
        }
      }
    }
    it = next;
  }
}

std::vector<engine::SoundStart> RecordedAudio::take_started() {
  std::vector<engine::SoundStart> out;
  // Swapping empties the list, so each start is reported once.
  out.swap(started_);
  return out;
}

// The pointer stays valid while other voices come and go, but not past the end of this one.
const RecordedAudio::Voice* RecordedAudio::voice(engine::SoundHandle voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const RecordedAudio::Emitter* RecordedAudio::emitter(engine::EmitterHandle emitter) const {
  auto it = emitters_.find(emitter);
  return it == emitters_.end() ? nullptr : &it->second;
}

double RecordedAudio::heard_gain(engine::SoundHandle voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return 0.0;
  const Voice& v = it->second;
  double g = v.gain;
  if (v.emitter >= 0) {
    // at() finds the emitter because play_on() refuses unknown ones and free_emitter() ends its
    // voices first.
    const Emitter& e = emitters_.at(v.emitter);
    g *= e.gain;
    const double d = std::sqrt((e.x - listener_.x) * (e.x - listener_.x) + (e.y - listener_.y) * (e.y - listener_.y) +
                               (e.z - listener_.z) * (e.z - listener_.z));
    // With reference 10 and rolloff 1, a distance of 20 gives 2^-1 = 0.5. Nearer than the
    // reference the factor rises above 1, which the cap on the result limits. Distance 0 or
    // reference 0 skips the falloff, avoiding a division by zero or an infinite gain.
    if (d > 0 && e.reference > 0) g *= std::pow(d / e.reference, -e.rolloff);
  }
  return std::min(g, 1.0);
}

double RecordedAudio::playing_pitch(engine::SoundHandle voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return 1.0;
  double p = it->second.pitch;
  // Voice and emitter pitch multiply: 2 on an emitter at 0.5 plays at normal speed.
  if (it->second.emitter >= 0) p *= emitters_.at(it->second.emitter).pitch;
  return p;
}

}  // namespace platform
