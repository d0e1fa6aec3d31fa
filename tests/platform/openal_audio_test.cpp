#include "platform/ogg_writer.h"
#include "platform/openal_audio.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

using platform::OpenalAudio;
using platform::RecordedAudio;
using platform::SoundBank;
using platform_test::TempFolder;

namespace {

// A data folder like the generated one: sound 4 (effect, group 0, 0.2 s, stereo at 22.05 kHz, to
// be mixed down), 5 (group 1), 48 (music loop, streamed), and 6 listed but not delivered.
class AudioData : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ALSOFT_DRIVERS", "null", 0);  // no sound card on CI; must precede the first device
    platform_test::write_ogg(dir.file("sound_4.ogg"), 0.2, 22050, 2);
    platform_test::write_ogg(dir.file("sound_5.ogg"), 0.1);
    platform_test::write_ogg(dir.file("sound_48.ogg"), 1.0);
    platform_test::write_file(dir.file("manifest.json"), R"({"sounds": {
        "4": {"file": "sound_4.ogg", "group": 0, "loop": false},
        "5": {"file": "sound_5.ogg", "group": 1, "loop": false},
        "6": {"file": "sound_6.ogg", "group": 1, "loop": false},
        "48": {"file": "sound_48.ogg", "group": -1, "loop": true}}})");
    auto loaded = SoundBank::from_manifest(dir.path());
    ASSERT_TRUE(loaded);
    bank = *loaded;
  }
  TempFolder dir;
  SoundBank bank;
};

}  // namespace

TEST_F(AudioData, openal_mirrors_voices_emitters_fades_and_pause_onto_sources) {
  OpenalAudio audio(bank);
  ASSERT_TRUE(audio.has_device()) << "the null driver always opens";
  EXPECT_TRUE(audio.exponent_distance_model());
  EXPECT_EQ(audio.loaded_buffers(), 0) << "music is streamed, effects wait for their group";
  audio.load_group(0);
  audio.load_group(1);
  EXPECT_EQ(audio.loaded_buffers(), 0) << "an effect is decoded when it first plays";

  audio.listener_position(240, 360, 0);
  audio.listener_orientation(0, 0, 1000, 0, -1, 0);
  const auto e = audio.create_emitter();
  audio.emitter_falloff(e, 128, 500, 2);
  audio.emitter_position(e, 900, 182, 0);
  audio.emitter_gain(e, 0.5);
  audio.emitter_pitch(e, 1.2);
  const auto engine_loop = audio.play_on(e, 4, 80, true);
  audio.set_gain(engine_loop, 0, 0);
  audio.set_gain(engine_loop, 0.8, 100);
  audio.set_pitch(engine_loop, 0.5);
  for (int i = 0; i < 3; ++i) audio.update_frame();  // 50 of 100 ms
  EXPECT_EQ(audio.loaded_buffers(), 1);
  audio.stop(audio.play(4, 50, false, false));
  EXPECT_EQ(audio.loaded_buffers(), 1) << "decoded once";

  auto s = audio.source_state(engine_loop);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->playing);
  EXPECT_TRUE(s->looping);
  EXPECT_FALSE(s->relative);
  EXPECT_NEAR(s->gain, 0.4 * 0.5, 1e-6);
  EXPECT_NEAR(s->pitch, 0.6, 1e-6);
  EXPECT_EQ(s->x, 900);
  EXPECT_EQ(s->reference, 128);
  EXPECT_EQ(s->maximum, 500);
  EXPECT_EQ(s->rolloff, 2);
  EXPECT_EQ(s->buffer_bits, 16);
  EXPECT_EQ(s->buffer_channels, 1);
  EXPECT_EQ(s->buffer_bytes, static_cast<int>(0.2 * 22050) * 2);

  audio.emitter_position(e, 300, 182, 0);
  EXPECT_EQ(audio.source_state(engine_loop)->x, 300) << "the voice follows its emitter";

  const auto music = audio.play(48, 100, true, true);
  EXPECT_TRUE(audio.source_state(music)->relative);
  EXPECT_FALSE(audio.source_state(music)->looping) << "the decoder loops, not the queue";
  EXPECT_EQ(audio.source_state(music)->queued_buffers, OpenalAudio::stream_buffers);
  EXPECT_EQ(audio.source_state(music)->stream_bytes, OpenalAudio::stream_buffers * OpenalAudio::stream_samples * 2)
      << "pieces, not the whole track of 88200 bytes";
  audio.pause_all();
  EXPECT_TRUE(audio.source_state(music)->paused);
  EXPECT_TRUE(audio.source_state(engine_loop)->paused);
  audio.resume(music);  // the music plays on through a pause
  EXPECT_TRUE(audio.source_state(music)->playing);
  EXPECT_TRUE(audio.source_state(engine_loop)->paused);
  audio.pause_all();
  audio.resume_all();
  EXPECT_TRUE(audio.source_state(music)->playing);

  audio.unload_group(0);
  EXPECT_FALSE(audio.source_state(engine_loop));
  EXPECT_EQ(audio.loaded_buffers(), 0);
}

// The same calls on both implementations must give the same voices, gains, pitches and log.
TEST_F(AudioData, openal_and_the_recorder_decide_alike) {
  OpenalAudio real(bank);
  RecordedAudio twin(bank);
  auto script = [](engine::Audio& a, std::vector<std::string>& seen) {
    a.set_channel_count(3);
    a.load_group(0);
    a.load_group(1);
    const auto e = a.create_emitter();
    std::vector<engine::SoundHandle> v;
    v.push_back(a.play(48, 100, true, true));
    v.push_back(a.play_on(e, 4, 80, true));
    v.push_back(a.play(5, 50, false, false));
    v.push_back(a.play(4, 40, false, false));  // refused: channels full of higher ones
    v.push_back(a.play(6, 99, false, false));  // steals the click; no file, ends at once
    a.set_gain(v[1], 0.3, 200);
    a.set_pitch(v[0], 0.7);
    for (int frame = 0; frame < 20; ++frame) {
      a.update_frame();
      std::string line;
      for (auto h : v) line += std::to_string(a.is_playing(h)) + "/" + std::to_string(a.gain(h)) + "/" +
                               std::to_string(a.pitch(h)) + " ";
      seen.push_back(line);
    }
    a.unload_group(1);
    a.set_channel_count(1);
    for (auto h : v) seen.push_back(std::to_string(a.is_playing(h)));
    for (const auto& s : a.take_started()) {
      seen.push_back(std::to_string(s.sound) + " " + std::to_string(s.priority) + " " + std::to_string(s.emitter));
    }
  };
  std::vector<std::string> heard_real, heard_twin;
  script(real, heard_real);
  script(twin, heard_twin);
  EXPECT_EQ(heard_real, heard_twin);
  EXPECT_EQ(heard_twin.back(), "6 99.000000 -1");
}

TEST_F(AudioData, without_a_device_openal_plays_on_in_silence_and_keeps_the_log) {
  OpenalAudio audio(bank, "no such sound device");
  EXPECT_FALSE(audio.has_device());
  audio.load_group(0);
  const auto e = audio.create_emitter();
  audio.emitter_position(e, 10, 20, 0);
  const auto v = audio.play_on(e, 4, 80, true);
  audio.set_gain(v, 0.5, 10);
  audio.update_frame();
  EXPECT_TRUE(audio.is_playing(v));
  EXPECT_EQ(audio.gain(v), 0.5);
  EXPECT_FALSE(audio.source_state(v));
  EXPECT_EQ(audio.take_started().size(), 1u);
}

namespace {

constexpr int rate = 44100;
constexpr int frame_samples = rate / 60;  // one game frame of output

// Music as the loopback device hears it, mixed frame by frame with the game's refill between.
class Loopback : public AudioData {
 protected:
  void SetUp() override {
    AudioData::SetUp();
    const auto pcm = platform::decode_ogg(dir.file("sound_48.ogg"));
    ASSERT_TRUE(pcm);
    track = pcm->samples;
  }
  // Mixes `frames` game frames, appending their samples to heard.
  void play_frames(OpenalAudio& audio, int frames) {
    for (int f = 0; f < frames; ++f) {
      const size_t at = heard.size();
      heard.resize(at + frame_samples);
      ASSERT_TRUE(audio.render(heard.data() + at, frame_samples));
      audio.update_frame();
    }
  }
  // The largest step from one sample to the next inside the track (its seam left out), in the
  // loopback's float scale: what the waveform itself does.
  double track_step() const {
    double step = 0;
    for (size_t i = 1; i < track.size(); ++i) step = std::max(step, std::abs(track[i] - track[i - 1]) / 32768.0);
    return step;
  }
  std::vector<int16_t> track;
  std::vector<float> heard;
};

}  // namespace

TEST_F(Loopback, streamed_music_is_its_file_sample_for_sample_across_the_loop_point) {
  OpenalAudio audio(bank, OpenalAudio::Loopback{rate});
  ASSERT_TRUE(audio.has_device()) << "OpenAL Soft has ALC_SOFT_loopback";
  audio.play(48, 100, true, true);
  play_frames(audio, 200);  // 3.3 passes of the 1 s track, 9 refills of each buffer
  ASSERT_EQ(heard.size(), 200u * frame_samples);
  size_t wrong = 0, first_wrong = heard.size();
  for (size_t i = 0; i < heard.size(); ++i) {
    if (heard[i] != static_cast<float>(track[i % track.size()]) / 32768.0f) {
      ++wrong;
      first_wrong = std::min(first_wrong, i);
    }
  }
  EXPECT_EQ(wrong, 0u) << "first at sample " << first_wrong << " (the track has " << track.size() << ")";
  // The seam of the file is as smooth as its inside: the sine has whole periods in the second.
  EXPECT_LE(std::abs(track.front() - track.back()) / 32768.0, track_step());
}

// What the pause does to the music: every voice paused but the music, which goes down to 0.4
// over 250 ms at pitch 0.7, then back. The output never breaks off and never jumps further
// than the waveform itself steps.
TEST_F(Loopback, streamed_music_runs_on_without_a_gap_or_a_click_through_pitch_and_gain_changes) {
  OpenalAudio audio(bank, OpenalAudio::Loopback{rate});
  ASSERT_TRUE(audio.has_device());
  const auto music = audio.play(48, 100, true, true);
  play_frames(audio, 50);
  audio.pause_all();
  audio.resume(music);
  audio.set_gain(music, 0.4, 250);
  audio.set_pitch(music, 0.7);
  play_frames(audio, 150);
  audio.resume_all();
  audio.set_gain(music, 1.0, 250);
  audio.set_pitch(music, 1.0);
  play_frames(audio, 100);
  EXPECT_TRUE(audio.source_state(music)->playing);

  const double limit = track_step() * 1.05;
  double worst = 0;
  size_t worst_at = 0;
  for (size_t i = 1; i < heard.size(); ++i) {
    const double step = std::abs(heard[i] - heard[i - 1]);
    if (step > worst) worst = step, worst_at = i;
  }
  EXPECT_LE(worst, limit) << "a click at sample " << worst_at;
  // Each 10 ms holds a whole period of the 440 Hz tone at no less than 0.4 of its level.
  const size_t window = rate / 100;
  for (size_t start = 0; start + window <= heard.size(); start += window) {
    double sum = 0;
    for (size_t i = start; i < start + window; ++i) sum += static_cast<double>(heard[i]) * heard[i];
    ASSERT_GT(std::sqrt(sum / window), 0.5 * 0.4 * 0.7 * 0.9) << "a gap at sample " << start;
  }
}

// A frame longer than the whole queue: the source runs dry, and the next frame refills it and
// plays on, from where the file left off.
TEST_F(Loopback, music_that_ran_dry_in_a_long_frame_plays_on_at_the_next_one) {
  OpenalAudio audio(bank, OpenalAudio::Loopback{rate});
  ASSERT_TRUE(audio.has_device());
  const auto music = audio.play(48, 100, true, true);
  std::vector<float> stall(OpenalAudio::stream_buffers * OpenalAudio::stream_samples + rate / 10);
  ASSERT_TRUE(audio.render(stall.data(), static_cast<int>(stall.size())));
  EXPECT_FALSE(audio.source_state(music)->playing) << "the queue ran out";
  audio.update_frame();
  EXPECT_TRUE(audio.source_state(music)->playing);
  play_frames(audio, 2);
  const size_t resumed = OpenalAudio::stream_buffers * OpenalAudio::stream_samples;
  for (size_t i = 0; i < heard.size(); ++i)
    ASSERT_EQ(heard[i], static_cast<float>(track[(resumed + i) % track.size()]) / 32768.0f) << i;
}

// Damage found only when a file is decoded: the sound plays as silence, a message names the
// file, and everything else plays on.
TEST_F(AudioData, a_damaged_file_is_named_and_plays_as_silence) {
  platform_test::write_ogg(dir.file("sound_5.ogg"), 10.0);
  std::string bytes = platform_test::read_file(dir.file("sound_5.ogg"));
  const size_t audio_part = bytes.size() / 2;  // a page of the audio, well past the headers
  for (size_t i = audio_part; i < audio_part + 64; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  platform_test::write_file(dir.file("sound_5.ogg"), bytes);
  std::filesystem::remove(dir.file("sound_48.ogg"));

  testing::internal::CaptureStderr();
  OpenalAudio audio(bank, OpenalAudio::Loopback{rate});
  ASSERT_TRUE(audio.has_device());
  audio.load_group(1);
  const auto music = audio.play(48, 100, true, true);
  audio.play(5, 50, false, false);
  audio.play(5, 50, false, false);
  audio.update_frame();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(audio.loaded_buffers(), 0);
  EXPECT_NE(said.find(dir.file("sound_5.ogg") + ": damaged"), std::string::npos) << said;
  EXPECT_NE(said.find(dir.file("sound_48.ogg") + ": missing"), std::string::npos) << said;
  EXPECT_TRUE(audio.is_playing(music)) << "the recorder's decisions stay those of the twin";
  std::vector<float> out(frame_samples, 1.0f);
  ASSERT_TRUE(audio.render(out.data(), frame_samples));
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}
