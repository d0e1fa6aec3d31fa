/*
 * Plays the voices kept by RecordedAudio through OpenAL, one source for each voice that could get
 * one. Effects are decoded whole into buffers shared by their voices until the group unloads;
 * streamed sounds own a small set of buffers that update_frame keeps refilling from the file.
 * voice_started creates a source, apply copies a voice's settings to it, and voice_stopped takes
 * it down. A null context_ means there is no usable device, and the sound calls then do nothing.
 */
#include "platform/openal_audio.h"

#include <algorithm>
#include <AL/al.h>
#include <AL/alc.h>

#include <iostream>

namespace platform {

namespace {

ALCdevice* as_device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* as_context(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

OpenalAudio::OpenalAudio(SoundBank bank, const char* device) : RecordedAudio(std::move(bank)) {
  open(alcOpenDevice(device));  // no sound card: play on in silence
}

// device_ and context_ are set only once both work, so the other methods need to test only
// context_. On failure, whatever was opened is released here.
void OpenalAudio::open(void* device, const int* attributes) {
  ALCdevice* dev = as_device(device);
  if (!dev) return;
  ALCcontext* ctx = alcCreateContext(dev, attributes);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    return;
  }
  device_ = dev;
  context_ = ctx;
  // Unclamped: a car nearer than the reference distance gets louder, one beyond the maximum
  // keeps fading.
  alDistanceModel(AL_EXPONENT_DISTANCE);
  // Must follow the assignment of context_, as listener_changed returns at once without it.
  listener_changed();
}

OpenalAudio::~OpenalAudio() {
  // Voices go first: OpenAL refuses to delete a buffer that a source still uses.
  stop_all();
  if (!context_) return;
  for (auto& [sound, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  buffers_.clear();
  // A context must not be current when it is destroyed, and the device can be closed only after
  // its contexts are gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(as_context(context_));
  alcCloseDevice(as_device(device_));
}

void OpenalAudio::report(const std::string& message) {
  // insert tells whether the message is new, so a track that fails at each start is reported once.
  if (reported_.insert(message).second) std::cerr << "velquora: " << message << "; it plays as silence\n";
}

bool OpenalAudio::streamed(int sound) const {
  const SoundInfo* info = bank().find(sound);
  return info && info->group == -1;
}

// An effect is decoded the first time it plays, not when its group loads: a run plays about
// half of its group's effects, and each stays decoded until the group goes.
unsigned OpenalAudio::effect_buffer(int sound) {
  if (!context_) return 0;
  if (auto it = buffers_.find(sound); it != buffers_.end()) return it->second;
  if (undecodable_.count(sound)) return 0;
  std::string error;
  const auto pcm = decode_ogg(bank().path(sound), &error);
  ALuint buffer = 0;
  if (pcm) {
    // Clears any older error, so that the check below speaks for alGenBuffers alone.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
      // The size is in bytes, two per sample: 44100 samples are 88200 bytes. OpenAL copies them,
      // so pcm may go afterwards.
      alBufferData(buffer, AL_FORMAT_MONO16, pcm->samples.data(), static_cast<ALsizei>(pcm->samples.size() * 2),
                   pcm->rate);
      if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        buffer = 0;
      }
    } else {
      buffer = 0;
    }
  } else {
    report(error);
  }
  if (!buffer) {
    undecodable_.insert(sound);  // told once; tried again when its group loads again
    return 0;
  }
  buffers_[sound] = buffer;
  return buffer;
}

void OpenalAudio::free_buffers(int group) {
  // Done even without a context. Forgetting the failures lets the group's sounds be tried again
  // after a reload.
  for (auto it = undecodable_.begin(); it != undecodable_.end();) {
    const SoundInfo* info = bank().find(*it);
    it = info && info->group == group ? undecodable_.erase(it) : std::next(it);
  }
  if (!context_) return;
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    const SoundInfo* info = bank().find(it->first);
    if (info && info->group == group) {
      alDeleteBuffers(1, &it->second);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenalAudio::group_changed(int group, bool loaded) {
  if (!loaded) free_buffers(group);  // their voices were stopped first
}

// Sends the voice's whole state to its source, both at the start and after each change. A voice
// with no emitter, or whose emitter is not found, is placed at the listener.
void OpenalAudio::apply(const Voice& v, unsigned source) {
  double gain = v.gain;
  const Emitter* e = v.emitter >= 0 ? emitter(v.emitter) : nullptr;
  if (e) {
    // Voice and emitter gains multiply: 0.5 and 0.8 give 0.4.
    gain *= e->gain;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(source, AL_POSITION, static_cast<ALfloat>(e->x), static_cast<ALfloat>(e->y), static_cast<ALfloat>(e->z));
    alSource3f(source, AL_VELOCITY, static_cast<ALfloat>(e->vx), static_cast<ALfloat>(e->vy),
               static_cast<ALfloat>(e->vz));
    alSourcef(source, AL_REFERENCE_DISTANCE, static_cast<ALfloat>(e->reference));
    alSourcef(source, AL_MAX_DISTANCE, static_cast<ALfloat>(e->maximum));
    alSourcef(source, AL_ROLLOFF_FACTOR, static_cast<ALfloat>(e->rolloff));
  } else {
    // Music and interface sounds play at the listener, untouched by distance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSource3f(source, AL_VELOCITY, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
  }
  alSourcef(source, AL_GAIN, static_cast<ALfloat>(gain));
  alSourcef(source, AL_PITCH, static_cast<ALfloat>(playing_pitch(v.id)));
  // Only a paused source is resumed here. One that has not started is left to voice_started or
  // start_stream, and one that has played out is not restarted by a mere change of gain or pitch.
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (v.paused && state == AL_PLAYING) alSourcePause(source);
  if (!v.paused && state == AL_PAUSED) alSourcePlay(source);
}

void OpenalAudio::voice_started(const Voice& v) {
  if (!context_) return;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return;  // the device ran out of sources: this one is silent
  // Recorded before anything is loaded, so voice_stopped finds and deletes the source even if the
  // sound itself fails.
  sources_[v.id] = source;
  if (streamed(v.sound)) {
    alSourcei(source, AL_LOOPING, AL_FALSE);  // a looping queue would repeat only its buffers
    apply(v, source);
    start_stream(v, source);
    return;
  }
  const ALuint buffer = effect_buffer(v.sound);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
  apply(v, source);
  if (buffer) {
    alSourcePlay(source);
    // OpenAL ignores a pause on a source that is not playing, and apply resumes only paused ones.
    // A voice that begins paused must therefore be played first, or it could never be resumed.
    if (v.paused) alSourcePause(source);
  }
}

void OpenalAudio::start_stream(const Voice& v, unsigned source) {
  const std::string path = bank().path(v.sound);
  if (path.empty()) return;  // a bank that lists no sounds has no files either
  std::string error;
  auto file = OggStream::open(path, &error);
  if (!file) {
    report(error);
    return;
  }
  alGetError();
  Stream s;
  alGenBuffers(stream_buffers, s.buffers.data());
  // No Stream is stored on this path; the local file pointer closes the file, and the source stays
  // empty.
  if (alGetError() != AL_NO_ERROR) return;
  s.file = std::move(file);
  s.loop = v.loop;
  for (unsigned buffer : s.buffers) {
    // A short file may run out before every buffer is filled. The unused ones stay unqueued but
    // still belong to the stream, and are deleted with it.
    if (!fill(s, buffer)) break;
    alSourceQueueBuffers(source, 1, &buffer);
  }
  alSourcePlay(source);
  if (v.paused) alSourcePause(source);
  streams_.emplace(v.id, std::move(s));
}

// Puts the next piece of the file into buffer; false means there is nothing to queue. piece_ can
// serve every stream in turn because alBufferData copies it.
bool OpenalAudio::fill(Stream& s, unsigned buffer) {
  if (s.done) return false;
  piece_.resize(stream_samples);
  const size_t got = s.file->read(piece_.data(), piece_.size(), s.loop);
  if (!s.file->error().empty()) report(s.file->error());
  // A short piece is the last one. It is still queued if it holds samples, and the next call
  // returns false without touching the file.
  if (got < piece_.size()) s.done = true;
  if (got == 0) return false;
  alBufferData(buffer, AL_FORMAT_MONO16, piece_.data(), static_cast<ALsizei>(got * 2), s.file->rate());
  return true;
}

// Called every frame: the buffers the mixer has finished go back to the end of the queue with
// the next piece of the file. A source that ran dry (a frame longer than the queue) plays on.
void OpenalAudio::refill(engine::SoundHandle voice, Stream& s) {
  const auto it = sources_.find(voice);
  if (it == sources_.end()) return;
  const ALuint source = it->second;
  ALint processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  // Only finished buffers may be unqueued. At the end of the file they are not put back, so the
  // queue drains to nothing.
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    if (fill(s, buffer)) alSourceQueueBuffers(source, 1, &buffer);
  }
  ALint state = 0, queued = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  const Voice* v = this->voice(voice);
  // OpenAL stops a source whose queue runs dry, and queuing more does not restart it. The queued
  // test leaves a finished track stopped, and the paused test keeps a paused voice silent.
  if (state == AL_STOPPED && queued > 0 && v && !v->paused) alSourcePlay(source);
}

void OpenalAudio::update_frame() {
  // Has to come before the loop: voice_stopped erases from streams_, which would break the
  // iteration.
  RecordedAudio::update_frame();  // may end voices, and their streams with them
  for (auto& [voice, stream] : streams_) refill(voice, stream);
}

void OpenalAudio::voice_stopped(const Voice& v) {
  auto it = sources_.find(v.id);
  if (it == sources_.end()) return;
  alSourceStop(it->second);
  // Detaches the whole queue. The source must let go of its buffers before the stream's own can be
  // deleted below; an effect's buffer stays in buffers_ for other voices.
  alSourcei(it->second, AL_BUFFER, 0);
  alDeleteSources(1, &it->second);
  sources_.erase(it);
  auto stream = streams_.find(v.id);
  if (stream != streams_.end()) {
    alDeleteBuffers(stream_buffers, stream->second.buffers.data());
    streams_.erase(stream);
  }
}

void OpenalAudio::voice_changed(const Voice& v) {
  auto it = sources_.find(v.id);
  // A voice that got no source is skipped.
  if (it != sources_.end()) apply(v, it->second);
}

void OpenalAudio::listener_changed() {
  if (!context_) return;
  // Only what changed since the last call goes to the device.
  const Listener& l = listener();
  const bool first = !sent_listener_;
  // On the first call was merely aliases l, and first forces all three parts to be sent.
  const Listener& was = sent_listener_ ? *sent_listener_ : l;
  if (first || l.x != was.x || l.y != was.y || l.z != was.z)
    alListener3f(AL_POSITION, static_cast<ALfloat>(l.x), static_cast<ALfloat>(l.y), static_cast<ALfloat>(l.z));
  if (first || l.vx != was.vx || l.vy != was.vy || l.vz != was.vz)
    alListener3f(AL_VELOCITY, static_cast<ALfloat>(l.vx), static_cast<ALfloat>(l.vy), static_cast<ALfloat>(l.vz));
  if (first || !std::equal(l.at, l.at + 3, was.at) || !std::equal(l.up, l.up + 3, was.up)) {
    // OpenAL takes the facing direction and then the up vector as six floats in one call.
    const ALfloat orientation[6] = {static_cast<ALfloat>(l.at[0]), static_cast<ALfloat>(l.at[1]),
                                    static_cast<ALfloat>(l.at[2]), static_cast<ALfloat>(l.up[0]),
                                    static_cast<ALfloat>(l.up[1]), static_cast<ALfloat>(l.up[2])};
    alListenerfv(AL_ORIENTATION, orientation);
  }
  // Stored last, because was refers to the old value inside sent_listener_.
  sent_listener_ = l;
}

bool OpenalAudio::exponent_distance_model() const {
  // Asks OpenAL itself, which needs a current context, so context_ is tested first.
  return context_ && alGetInteger(AL_DISTANCE_MODEL) == AL_EXPONENT_DISTANCE;
}

// Reads the state back from OpenAL rather than from the voice, so it shows what the device was
// really given. nullopt means the voice has no source.
std::optional<OpenalAudio::SourceState> OpenalAudio::source_state(engine::SoundHandle voice) const {
  auto it = sources_.find(voice);
  if (it == sources_.end()) return std::nullopt;
  const ALuint s = it->second;
  SourceState out;
  ALint i = 0;
  ALfloat f = 0, x = 0, y = 0, z = 0;
  alGetSourcei(s, AL_SOURCE_STATE, &i);
  out.playing = i == AL_PLAYING;
  out.paused = i == AL_PAUSED;
  alGetSourcei(s, AL_LOOPING, &i);
  out.looping = i == AL_TRUE;
  alGetSourcei(s, AL_SOURCE_RELATIVE, &i);
  out.relative = i == AL_TRUE;
  alGetSourcef(s, AL_GAIN, &f);
  out.gain = f;
  alGetSourcef(s, AL_PITCH, &f);
  out.pitch = f;
  alGetSource3f(s, AL_POSITION, &x, &y, &z);
  out.x = x;
  out.y = y;
  out.z = z;
  alGetSourcef(s, AL_REFERENCE_DISTANCE, &f);
  out.reference = f;
  alGetSourcef(s, AL_MAX_DISTANCE, &f);
  out.maximum = f;
  alGetSourcef(s, AL_ROLLOFF_FACTOR, &f);
  out.rolloff = f;
  alGetSourcei(s, AL_BUFFERS_QUEUED, &out.queued_buffers);
  if (auto stream = streams_.find(voice); stream != streams_.end()) {
    // Adds up all the stream's buffers, queued or not.
    for (unsigned b : stream->second.buffers) {
      ALint size = 0;
      alGetBufferi(b, AL_SIZE, &size);
      out.stream_bytes += size;
    }
  }
  ALint buffer = 0;
  alGetSourcei(s, AL_BUFFER, &buffer);
  // Zero means no buffer is attached, as for an effect that could not be decoded; the buffer
  // fields then keep their defaults.
  if (buffer != 0) {
    alGetBufferi(static_cast<ALuint>(buffer), AL_BITS, &out.buffer_bits);
    alGetBufferi(static_cast<ALuint>(buffer), AL_CHANNELS, &out.buffer_channels);
    alGetBufferi(static_cast<ALuint>(buffer), AL_SIZE, &out.buffer_bytes);
  }
  return out;
}

}  // namespace platform
