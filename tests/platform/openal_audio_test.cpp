#include "platform/openal_audio.h"
#include "platform/temp_folder.h"
#include "platform/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using platform::OpenalAudio;
using platform::RecordedAudio;
using platform::SoundBank;
using platform_test::TempFolder;

namespace {

// A data folder like the generated one: sound 4 (effect, group 0, 0.2 s, stereo 8-bit to be
// converted), 5 (group 1), 48 (music loop), and 6 listed but not delivered.
class AudioData : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ALSOFT_DRIVERS", "null", 0);  // no sound card on CI; must precede the first device
    platform_test::write_wav(dir.file("sound_4.wav"), 0.2, 22050, 2, 8);
    platform_test::write_wav(dir.file("sound_5.wav"), 0.1);
    platform_test::write_wav(dir.file("sound_48.wav"), 1.0);
    platform_test::write_file(dir.file("manifest.json"), R"({"sounds": {
        "4": {"file": "sound_4.wav", "group": 0, "loop": false},
        "5": {"file": "sound_5.wav", "group": 1, "loop": false},
        "6": {"file": "sound_6.wav", "group": 1, "loop": false},
        "48": {"file": "sound_48.wav", "group": -1, "loop": true}}})");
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
  EXPECT_EQ(audio.loaded_buffers(), 1) << "only the music before any group is loaded";
  audio.load_group(0);
  audio.load_group(1);
  EXPECT_EQ(audio.loaded_buffers(), 3) << "sound 6 has no file yet";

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
  EXPECT_EQ(audio.loaded_buffers(), 2);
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
