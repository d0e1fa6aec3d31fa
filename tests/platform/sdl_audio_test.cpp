// The mixer behind SDL's audio device: what reaches each output channel, frame by frame.
#include "platform/sdl_audio.h"
#include "platform/temp_folder.h"
#include "platform/ogg_sound.h"
#include "platform/ogg_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

using platform::SdlAudio;
using platform::SoundBank;
using platform_test::TempFolder;

namespace {

// The fixture's check for 480 samples in 0.01 s holds only at 48000 frames a second, so another
// mixer rate means new numbers throughout these tests.
constexpr int rate = SdlAudio::mix_rate;
// The share of a voice each channel gets when it sits in the middle, about 0.707. The squares of
// both shares add up to 1, so loudness stays even across the pan.
const double centre = std::cos(std::numbers::pi / 4);

// Sound 4: 0.01 s of tone in group 0 at the mixer's rate; 7: the same at half that rate, always
// loaded; 6: listed, never delivered.
class Mixer : public testing::Test {
 protected:
  void SetUp() override {
    platform_test::write_ogg(dir.file("sound_4.ogg"), 0.01, rate, 1, 1000);
    // Half the rate for twice the time also makes 480 samples, which the mixer has to stretch over
    // 960 frames.
    platform_test::write_ogg(dir.file("sound_7.ogg"), 0.02, rate / 2, 1, 1000);
    platform_test::write_file(dir.file("manifest.json"), R"({"sounds": {
        "4": {"file": "sound_4.ogg", "group": 0, "loop": false},
        "6": {"file": "sound_6.ogg", "group": 0, "loop": false},
        "7": {"file": "sound_7.ogg", "group": -1, "loop": true}}})");
    auto loaded = SoundBank::from_manifest(dir.path());
    ASSERT_TRUE(loaded);
    bank = *loaded;
    // Vorbis is lossy, so expectations come from the decoded file and not from the ideal tone.
    samples = read_samples(dir.file("sound_4.ogg"));
    ASSERT_EQ(samples.size(), 480u);
  }
  // The samples as the mixer gets them: through the same decoder.
  static std::vector<double> read_samples(const std::string& path) {
    std::vector<double> out;
    if (auto pcm = platform::decode_ogg(path))
      for (int16_t v : pcm->samples) out.push_back(v / 32768.0);
    return out;
  }
  std::vector<float> mix(SdlAudio& audio, int frames) {
    // Two floats a frame, left then right. The filler 99 lies far outside the range of sound, so a
    // frame the mixer failed to write can't pass for silence.
    std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
    audio.mix(out.data(), frames);
    return out;
  }
  TempFolder dir;
  SoundBank bank;
  std::vector<double> samples;
};

}  // namespace

// At pitch 2 frame i takes sample 2i, so frame 7 plays sample 14 and the 480 samples last 240
// frames. A gain set before the first block counts in full from frame 0, without a ramp. The frame
// right at the end is left unchecked. A voice that ran out still has a mix state, marked finished.
TEST_F(Mixer, a_voice_plays_its_samples_at_its_gain_and_pitch_then_ends) {
  struct Case {
    const char* name;
    double gain, pitch;
  } cases[] = {{"as recorded", 1, 1}, {"quieter", 0.25, 1}, {"an octave up", 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdlAudio audio(bank, SdlAudio::Device::none);
    EXPECT_FALSE(audio.has_device());
    audio.load_group(0);
    const auto v = audio.play(4, 10, false, false);
    audio.set_gain(v, c.gain, 0);
    audio.set_pitch(v, c.pitch);
    const auto out = mix(audio, 600);
    const int heard = static_cast<int>(samples.size() / c.pitch);
    for (int i = 0; i < heard; i += 7) {
      const double want = samples[static_cast<size_t>(i * c.pitch)] * c.gain * centre;
      ASSERT_NEAR(out[2 * i], want, 1e-5) << "frame " << i;
      ASSERT_NEAR(out[2 * i + 1], want, 1e-5) << "frame " << i;
    }
    for (int i = heard + 1; i < 600; ++i) ASSERT_EQ(out[2 * i], 0.0f) << "past the end, frame " << i;
    EXPECT_TRUE(audio.mix_state(v)->finished);
  }
}

// The step is 24000 / 48000 = 0.5 samples a frame: frame 2 lands on sample 1, frame 3 on 1.5. With
// 480 samples, frame 964 stands at 482, which wraps to sample 2.
TEST_F(Mixer, a_loop_wraps_and_a_slower_file_is_resampled_to_the_device_rate) {
  SdlAudio audio(bank, SdlAudio::Device::none);
  const auto v = audio.play(7, 10, true, true);
  EXPECT_DOUBLE_EQ(audio.mix_state(v)->step, 0.5);
  const auto music = read_samples(dir.file("sound_7.ogg"));
  const auto out = mix(audio, 2 * static_cast<int>(music.size()) + 10);
  EXPECT_NEAR(out[2 * 2], music[1] * centre, 1e-5);
  EXPECT_NEAR(out[2 * 3], (music[1] + music[2]) / 2 * centre, 1e-5) << "halfway between two samples";
  const size_t wrapped = 2 * music.size() + 4;
  EXPECT_NEAR(out[2 * wrapped], music[2] * centre, 1e-5) << "starts over after its last sample";
  EXPECT_FALSE(audio.mix_state(v)->finished);
}

TEST_F(Mixer, emitters_pan_by_their_side_of_the_listener_and_fade_by_distance) {
  SdlAudio audio(bank, SdlAudio::Device::none);
  audio.load_group(0);
  audio.listener_position(0, 0, 0);
  audio.listener_orientation(0, 0, -1, 0, 1, 0);  // right hand along +x
  const auto e = audio.create_emitter();
  // Reference distance 10, maximum 1000, rolloff 1. Every case lies 20 away, giving 10 / (10 + 1 *
  // (20 - 10)) = 0.5.
  audio.emitter_falloff(e, 10, 1000, 1);
  struct Case {
    double x, y;
    double left, right;
  } cases[] = {{20, 0, 0, 1}, {-20, 0, 1, 0}, {0, 20, centre, centre}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "emitter at " << c.x << "," << c.y);
    audio.emitter_position(e, c.x, c.y, 0);
    const auto v = audio.play_on(e, 4, 10, false);
    const auto m = audio.mix_state(v);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->gain, 0.5, 1e-9) << "twice the reference distance, rolloff 1";
    EXPECT_DOUBLE_EQ(m->gain, audio.heard_gain(v));
    EXPECT_NEAR(m->left, c.left, 1e-9);
    EXPECT_NEAR(m->right, c.right, 1e-9);
    audio.stop(v);
    EXPECT_FALSE(audio.mix_state(v)) << "a stopped voice leaves the mixer";
  }
  // Moving the listener re-pans a playing voice.
  audio.emitter_position(e, 20, 0, 0);
  const auto v = audio.play_on(e, 4, 10, false);
  // The emitter at 20 is now 20 to the listener's left, and the pan follows without a block being
  // mixed.
  audio.listener_position(40, 0, 0);
  EXPECT_NEAR(audio.mix_state(v)->left, 1, 1e-9);
}

// The 50 paused frames use up no samples, so the ramp block starts at sample 100. Over its 100
// frames the gain falls by 0.01 each, from 0.99 at frame 0 through 0.5 at frame 49 to exactly 0 at
// frame 99.
TEST_F(Mixer, pause_holds_the_place_and_a_gain_change_is_ramped_over_one_block) {
  SdlAudio audio(bank, SdlAudio::Device::none);
  audio.load_group(0);
  const auto v = audio.play(4, 10, false, false);
  mix(audio, 100);
  audio.pause_all();
  const auto paused = mix(audio, 50);
  for (float s : paused) ASSERT_EQ(s, 0.0f);
  audio.resume_all();
  audio.set_gain(v, 0, 0);
  const auto ramp = mix(audio, 100);
  EXPECT_NEAR(ramp[0], samples[100] * centre * 0.99, 1e-5) << "carries on where it stopped";
  EXPECT_NEAR(ramp[2 * 49], samples[149] * centre * 0.5, 1e-5);
  EXPECT_EQ(ramp[2 * 99], 0.0f);
}

TEST_F(Mixer, sounds_play_only_while_their_group_is_loaded_and_missing_files_are_silent) {
  SdlAudio audio(bank, SdlAudio::Device::none);
  EXPECT_EQ(audio.loaded_buffers(), 1) << "only the music before any group is loaded";
  audio.load_group(0);
  EXPECT_EQ(audio.loaded_buffers(), 2) << "sound 6 has no file";
  // Playing a sound without a buffer still returns a handle, but no voice enters the mixer.
  const auto missing = audio.play(6, 10, false, false);
  EXPECT_FALSE(audio.mix_state(missing));
  audio.unload_group(0);
  EXPECT_EQ(audio.loaded_buffers(), 1);
}

TEST_F(Mixer, the_system_device_opens_or_the_game_plays_on_in_silence) {
  SdlAudio audio(bank);  // SDL_AUDIODRIVER=dummy in the test run: a device that plays nothing
  // A looped sound can't run out while a device pulls frames in the background, so both checks
  // hold whether or not one opened.
  const auto v = audio.play(7, 10, true, true);
  EXPECT_TRUE(audio.is_playing(v));
  EXPECT_TRUE(audio.mix_state(v));
}
