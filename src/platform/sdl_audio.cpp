/*
 * Mixes in software the voices RecordedAudio decides on and hands them to an SDL audio device. The
 * game's thread turns a change to a voice or the listener into gain, pan and step in playing_. The
 * device's thread reads them there, moves the cursors and marks voices that have run out. mutex_
 * guards both maps, and a voice shares ownership of its samples with buffers_.
 */
#include "platform/sdl_audio.h"

#include "platform/ogg_sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace platform {

SdlAudio::SdlAudio(SoundBank bank, Device device) : RecordedAudio(std::move(bank)) {
  if (device == Device::system && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = mix_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert to exactly this format, so the callback can count on
    // stereo floats and device_rate_ can stay at mix_rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);  // no sound card: play on in silence
  }
  load_buffers(-1);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  // The device closes first, because its callback uses members that are about to be destroyed.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  stop_all();
}

int SdlAudio::loaded_buffers() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(buffers_.size());
}

void SdlAudio::load_buffers(int group) {
  for (const auto& [sound, info] : bank().sounds()) {
    if (info.group != group) continue;
    {
      // The lock is held for the lookup and again for the insert, not while decoding, so a slow
      // file does not hold up the callback.
      std::lock_guard lock(mutex_);
      if (buffers_.count(sound)) continue;
    }
    auto decoded = decode_ogg(bank().path(sound));
    if (!decoded || decoded->samples.empty()) continue;  // not delivered yet: silence
    auto pcm = std::make_shared<Pcm>();
    pcm->rate = decoded->rate;
    pcm->samples = std::move(decoded->samples);
    std::lock_guard lock(mutex_);
    buffers_[sound] = std::move(pcm);
  }
}

void SdlAudio::group_changed(int group, bool loaded) {
  if (loaded) {
    load_buffers(group);
    return;
  }
  std::lock_guard lock(mutex_);  // the group's voices were stopped first
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    const SoundInfo* info = bank().find(it->first);
    it = info && info->group == group ? buffers_.erase(it) : std::next(it);
  }
}

SdlAudio::Mix SdlAudio::mix_for(const Voice& v, const Pcm& pcm) const {
  Mix m;
  m.gain = heard_gain(v.id);
  // A 24000 Hz sound at pitch 1 on a 48000 Hz device steps 0.5 source samples per output frame.
  m.step = playing_pitch(v.id) * pcm.rate / device_rate_;
  m.loop = v.loop;
  m.paused = v.paused;
  double side = 0;  // -1 all left .. 1 all right
  if (const Emitter* e = v.emitter >= 0 ? emitter(v.emitter) : nullptr) {
    const Listener& l = listener();
    const double dx = e->x - l.x, dy = e->y - l.y, dz = e->z - l.z;
    // The listener's right hand: "at" crossed with "up".
    double rx = l.at[1] * l.up[2] - l.at[2] * l.up[1];
    double ry = l.at[2] * l.up[0] - l.at[0] * l.up[2];
    double rz = l.at[0] * l.up[1] - l.at[1] * l.up[0];
    const double rn = std::sqrt(rx * rx + ry * ry + rz * rz);
    const double dn = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (rn > 0 && dn > 0) side = std::clamp((dx * rx + dy * ry + dz * rz) / (rn * dn), -1.0, 1.0);
  }
  // Side -1..1 becomes an angle of 0..90 degrees, so the squares of both factors add up to 1.
  // Straight ahead gives about 0.707 on each side; fully right gives 0 and 1.
  const double angle = (side + 1) * std::numbers::pi / 4;
  m.left = std::cos(angle);
  m.right = std::sin(angle);
  return m;
}

// Nothing else adds to playing_, so a voice started before its buffer is there stays silent even
// if the buffer loads later.
void SdlAudio::voice_started(const Voice& v) {
  std::lock_guard lock(mutex_);
  auto buffer = buffers_.find(v.sound);
  if (buffer == buffers_.end()) return;  // not loaded: this voice is silent
  Playing p;
  p.pcm = buffer->second;
  p.mix = mix_for(v, *p.pcm);
  playing_[v.id] = std::move(p);
}

void SdlAudio::voice_stopped(const Voice& v) {
  std::lock_guard lock(mutex_);
  playing_.erase(v.id);
}

void SdlAudio::voice_changed(const Voice& v) {
  std::lock_guard lock(mutex_);
  auto it = playing_.find(v.id);
  if (it == playing_.end()) return;
  // The mixer sets this flag and mix_for returns it cleared. Without the carry-over, a voice that
  // ran out would be read again from a cursor past its last sample.
  const bool finished = it->second.mix.finished;
  it->second.mix = mix_for(v, *it->second.pcm);
  it->second.mix.finished = finished;
}

void SdlAudio::listener_changed() {
  for (const auto& [id, v] : voices()) voice_changed(v);
}

std::optional<SdlAudio::Mix> SdlAudio::mix_state(engine::SoundHandle voice) const {
  std::lock_guard lock(mutex_);
  auto it = playing_.find(voice);
  if (it == playing_.end()) return std::nullopt;
  return it->second.mix;
}

void SdlAudio::mix(float* out, int frames) {
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  std::lock_guard lock(mutex_);
  for (auto& [id, p] : playing_) {
    Mix& m = p.mix;
    if (m.paused || m.finished) continue;
    const auto& s = p.pcm->samples;
    const double n = static_cast<double>(s.size());
    // A voice's first block starts at its target gain; later ones ramp from where the last block
    // ended, which avoids clicks.
    const double from = p.played_gain < 0 ? m.gain : p.played_gain;
    for (int i = 0; i < frames; ++i) {
      const double gain = from + (m.gain - from) * (i + 1) / frames;
      const size_t at = static_cast<size_t>(p.cursor);
      // The last sample blends into the first when looping and into itself otherwise.
      const size_t next = at + 1 < s.size() ? at + 1 : (m.loop ? 0 : at);
      const double frac = p.cursor - static_cast<double>(at);
      const double sample = (s[at] + (s[next] - s[at]) * frac) / 32768.0 * gain;
      out[2 * i] += static_cast<float>(sample * m.left);
      out[2 * i + 1] += static_cast<float>(sample * m.right);
      p.cursor += m.step;
      if (p.cursor >= n) {
        if (!m.loop) {
          m.finished = true;
          break;
        }
        // Keeping the remainder keeps the loop in time: with 100 samples, a cursor of 100.5 goes
        // on at 0.5.
        p.cursor = std::fmod(p.cursor, n);
      }
    }
    p.played_gain = m.gain;
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudio::callback(void* self, std::uint8_t* stream, int bytes) {
  static_cast<SdlAudio*>(self)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace platform
