/*
 * Checks voice decisions by starting sounds from a bank, moving time on with update_frame and
 * reading back the handles, gains and start log. One update counts as 1/60 s, so the frame counts
 * in the case tables stand for durations. Most tests build their own bank in memory, with lengths
 * written in by hand; the last one reads a manifest and Ogg files from a temporary folder. Effects
 * need their group loaded before they can start, while music in group -1 needs no such step. No
 * audio object is shared between tests or table cases.
 */
#include "platform/recorded_audio.h"
#include "platform/temp_folder.h"
#include "platform/ogg_writer.h"

#include <gtest/gtest.h>

using platform::RecordedAudio;
using platform::SoundBank;

namespace {

// Sound 1 and 2: effects of groups 0 and 1, half a second; 48: music, 10 s.
SoundBank small_bank() {
  // The lengths given here decide when a one-shot ends: 0.5 s is 30 updates at pitch 1. Changing
  // them breaks the frame counts expected below.
  SoundBank bank;
  bank.add(1, {"sound_1.ogg", 0, false, 0.5});
  bank.add(2, {"sound_2.ogg", 1, false, 0.5});
  bank.add(48, {"sound_48.ogg", -1, true, 10});
  return bank;
}

}  // namespace

// The gain moves from start to target by elapsed time over fade time. From 1.0 to 0.4 over 100 ms,
// three updates are 50 ms, so half of the 0.6 drop is done and 0.7 is left.
TEST(RecordedAudio, gain_fades_linearly_one_frame_per_update) {
  struct Case {
    double start, target, fade_ms;
    int frames;
    double expected;
  };
  const Case cases[] = {
      {0.0, 0.7, 10, 1, 0.7},             // a sound effect's 10 ms rise is done after one frame
      {0.0, 0.7, 10, 0, 0.0},             // and silent before it
      {1.0, 0.4, 100, 3, 0.7},            // 50 of 100 ms
      {0.2, 0.8, 100, 6, 0.8},            // exactly at the end
      {0.2, 0.8, 100, 60, 0.8},           // and held there
      {0.4, 0.0, 1000, 30, 0.2},          // half way down
      {0.3, 0.9, 0, 0, 0.9},              // no fade: at once
      {0.5, 1.5, 0, 0, 1.0},              // gains stay within 0..1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target << " over " << c.fade_ms << " ms, "
                                    << c.frames << " frames");
    RecordedAudio audio(small_bank());
    // Music needs no load_group, and as a loop it is still playing after the longest case of 60
    // updates.
    const auto v = audio.play(48, 100, true, true);
    // A fade of 0 ms takes effect at once, so this fixes the level from which the next call starts
    // its fade.
    audio.set_gain(v, c.start, 0);
    audio.set_gain(v, c.target, c.fade_ms);
    for (int i = 0; i < c.frames; ++i) audio.update_frame();
    EXPECT_NEAR(audio.gain(v), c.expected, 1e-12);
  }
}

// A new voice on full channels needs a priority at least equal to the lowest one playing. Among
// equals the oldest goes: with 80, 99, 80 busy, a new 80 ends the voice at index 0.
TEST(RecordedAudio, full_channels_steal_the_lowest_priority_or_refuse_a_lower_one) {
  struct Case {
    const char* name;
    std::vector<double> busy;  // priorities already playing, oldest first
    double priority;
    int stolen;  // index into busy, -1 = none
    bool started;
  };
  const Case cases[] = {
      {"higher than the lowest steals it", {99, 50}, 100, 1, true},
      {"lower than every busy voice is refused", {99, 99}, 50, -1, false},
      {"equal to the lowest steals the oldest of them", {80, 99, 80}, 80, 0, true},
      {"between the priorities steals the lowest", {50, 100, 70}, 60, 0, true},
      {"a free channel needs no stealing", {10}, 5, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedAudio audio(small_bank());
    // Cases that expect a steal or a refusal get exactly as many channels as busy voices, so none
    // is free. The remaining case gets 4 channels for its single busy voice.
    audio.set_channel_count(c.stolen >= 0 || !c.started ? static_cast<int>(c.busy.size()) : 4);
    std::vector<engine::SoundHandle> busy;
    for (double p : c.busy) busy.push_back(audio.play(48, p, true, true));
    // Taking the log empties it, so the count after the next play covers the new voice alone.
    audio.take_started();
    const auto v = audio.play(48, c.priority, false, false);
    EXPECT_EQ(v >= 0, c.started);
    EXPECT_EQ(audio.take_started().size(), c.started ? 1u : 0u);
    for (size_t i = 0; i < busy.size(); ++i) {
      // With stolen at -1 no index matches, so every busy voice must still be playing.
      EXPECT_EQ(audio.is_playing(busy[i]), static_cast<int>(i) != c.stolen) << "voice " << i;
    }
  }
}

// Lowering the count ends voices by priority, not by age: the click at 50 stops although the
// effect at 99 started after it.
TEST(RecordedAudio, fewer_channels_silence_the_lowest_priorities) {
  RecordedAudio audio(small_bank());
  const auto music = audio.play(48, 100, true, true);
  const auto click = audio.play(48, 50, true, false);
  const auto effect = audio.play(48, 99, true, false);
  audio.set_channel_count(2);
  EXPECT_EQ(audio.channel_count(), 2);
  EXPECT_TRUE(audio.is_playing(music));
  EXPECT_FALSE(audio.is_playing(click));
  EXPECT_TRUE(audio.is_playing(effect));
}

TEST(RecordedAudio, effect_groups_gate_their_sounds_and_music_always_plays) {
  RecordedAudio audio(small_bank());
  EXPECT_FALSE(audio.group_loaded(0));
  EXPECT_TRUE(audio.group_loaded(-1));
  // A refused start returns -1, here because group 0 is not loaded yet; handles of started voices
  // are 0 or more.
  EXPECT_EQ(audio.play(1, 99, false, false), -1);
  EXPECT_GE(audio.play(48, 100, true, true), 0);
  EXPECT_EQ(audio.play(7, 99, false, false), -1) << "a sound the manifest does not list";
  audio.load_group(0);
  audio.load_group(1);
  const auto a = audio.play(1, 99, true, false);
  const auto b = audio.play(2, 99, true, false);
  ASSERT_GE(a, 0);
  // Unloading ends the group's playing voices and blocks new starts, but leaves the other group
  // alone.
  audio.unload_group(0);
  EXPECT_FALSE(audio.is_playing(a));
  EXPECT_TRUE(audio.is_playing(b));
  EXPECT_EQ(audio.play(1, 99, false, false), -1);
}

// Voice pitch and emitter pitch multiply, and the length is divided by the product: 0.5 s at 1
// times 0.5 lasts 1 s, or 60 updates.
TEST(RecordedAudio, a_one_shot_ends_after_its_length_at_its_pitch_unless_paused_or_looping) {
  struct Case {
    double pitch, emitter_pitch;
    bool loop;
    int frames_to_end;  // -1 = never
  };
  const Case cases[] = {{1, 1, false, 30}, {2, 1, false, 15}, {1, 0.5, false, 60}, {1, 1, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " emitter " << c.emitter_pitch << " loop " << c.loop);
    RecordedAudio audio(small_bank());
    audio.load_group(0);
    const auto e = audio.create_emitter();
    audio.emitter_pitch(e, c.emitter_pitch);
    const auto v = audio.play_on(e, 1, 80, c.loop);
    // The pitch is set after the start, so the end must follow the current pitch rather than one
    // fixed when the voice began.
    audio.set_pitch(v, c.pitch);
    audio.pause_all();
    // 100 updates exceed the longest one-shot of 60, so a voice that aged while paused would be
    // gone before the checks.
    for (int i = 0; i < 100; ++i) audio.update_frame();
    audio.resume_all();
    const int limit = c.frames_to_end < 0 ? 200 : c.frames_to_end;
    // Stopping one update short pins the end to the exact frame: still playing here, finished
    // after the next update.
    for (int i = 0; i < limit - 1; ++i) audio.update_frame();
    EXPECT_TRUE(audio.is_playing(v));
    audio.update_frame();
    EXPECT_EQ(audio.is_playing(v), c.frames_to_end < 0);
  }
}

// The heard gain is emitter gain times voice gain times (reference / distance) squared, the power
// being the roll-off. At 256 that is 0.4 * 0.25 = 0.1; at 64 it would be 1.6, and the product is
// held to 1.
TEST(RecordedAudio, emitters_are_heard_with_the_unclamped_exponent_distance_model) {
  struct Case {
    double distance, expected;
  };
  // reference 128, maximum 500, roll-off 2; emitter gain 0.5, voice gain 0.8.
  const Case cases[] = {
      {128, 0.4},
      {256, 0.4 * 0.25},
      {1000, 0.4 * (128.0 / 1000) * (128.0 / 1000)},  // beyond the maximum it keeps falling
      {64, 1.0},                                        // nearer than the reference: capped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    RecordedAudio audio(small_bank());
    audio.load_group(0);
    const auto e = audio.create_emitter();
    audio.emitter_falloff(e, 128, 500, 2);
    audio.emitter_gain(e, 0.5);
    audio.listener_position(240, 360, 0);
    // The offsets 0.6 and 0.8 form a right triangle with hypotenuse 1, so the emitter lies exactly
    // c.distance from the listener, off both axes.
    audio.emitter_position(e, 240 + c.distance * 0.6, 360 + c.distance * 0.8, 0);
    const auto v = audio.play_on(e, 1, 80, true);
    audio.set_gain(v, 0.8, 0);
    EXPECT_NEAR(audio.heard_gain(v), c.expected, 1e-12);
  }
}

TEST(RecordedAudio, keeps_emitter_and_listener_settings_and_logs_every_start) {
  RecordedAudio audio(small_bank());
  audio.load_group(0);
  const auto e = audio.create_emitter();
  audio.emitter_position(e, 1, 2, 3);
  audio.emitter_velocity(e, -10, 0, 0);
  audio.emitter_falloff(e, 128, 500, 2);
  audio.listener_position(240, 360, 0);
  audio.listener_velocity(0, 0, 0);
  audio.listener_orientation(0, 0, 1000, 0, -1, 0);
  const auto engine_loop = audio.play_on(e, 1, 80, true);
  audio.play(48, 100, true, true);
  audio.pause_all();
  // Started after pause_all, this voice runs: the pause applies to voices that exist at the call
  // and is not a lasting mode.
  const auto after_pause = audio.play(48, 50, false, false);

  const auto* em = audio.emitter(e);
  ASSERT_NE(em, nullptr);
  EXPECT_EQ(em->x, 1);
  EXPECT_EQ(em->vx, -10);
  EXPECT_EQ(em->reference, 128);
  EXPECT_EQ(em->maximum, 500);
  EXPECT_EQ(em->rolloff, 2);
  EXPECT_EQ(audio.listener().at[2], 1000);
  EXPECT_EQ(audio.listener().up[1], -1);
  EXPECT_TRUE(audio.paused(engine_loop));
  EXPECT_FALSE(audio.paused(after_pause));

  const auto log = audio.take_started();
  // Starts are logged in call order, paused or not. The size must hold before the entries are
  // indexed.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].sound, 1);
  EXPECT_EQ(log[0].emitter, e);
  EXPECT_FALSE(log[0].music);
  EXPECT_EQ(log[1].sound, 48);
  EXPECT_TRUE(log[1].music);
  EXPECT_TRUE(log[1].loop);
  EXPECT_EQ(log[1].priority, 100);
  EXPECT_TRUE(audio.take_started().empty());

  // Freeing an emitter ends the voices on it, and its handle is refused from then on.
  audio.free_emitter(e);
  EXPECT_FALSE(audio.is_playing(engine_loop));
  EXPECT_EQ(audio.play_on(e, 1, 80, true), -1);
}

// A listed sound whose file is missing or unreadable stays in the bank with length 0 and does not
// fail the load, whereas an unlisted number is not found at all.
TEST(SoundBank, reads_the_manifest_and_the_lengths_of_its_ogg_files) {
  platform_test::TempFolder dir;
  platform_test::write_ogg(dir.file("sound_4.ogg"), 0.25);
  platform_test::write_ogg(dir.file("sound_49.ogg"), 1.5, 22050, 2);
  platform_test::write_file(dir.file("sound_7.ogg"), "RIFF....WAVEfmt not a Vorbis stream");
  platform_test::write_file(dir.file("manifest.json"), R"({"sounds": {
      "4": {"file": "sound_4.ogg", "group": 0, "loop": false},
      "49": {"file": "sound_49.ogg", "group": -1, "loop": true},
      "5": {"file": "sound_5.ogg", "group": 1, "loop": false},
      "7": {"file": "sound_7.ogg", "group": 1, "loop": false}}})");
  auto bank = SoundBank::from_manifest(dir.path());
  ASSERT_TRUE(bank);
  ASSERT_NE(bank->find(4), nullptr);
  EXPECT_EQ(bank->find(4)->seconds, 0.25) << "the exact length, from the last page";
  EXPECT_EQ(bank->find(4)->group, 0);
  EXPECT_EQ(bank->find(49)->seconds, 1.5);
  EXPECT_TRUE(bank->find(49)->loop);
  EXPECT_EQ(bank->find(5)->seconds, 0) << "missing: silence that ends at once";
  EXPECT_EQ(bank->find(7)->seconds, 0) << "damaged: the same";
  EXPECT_EQ(bank->find(6), nullptr);

  platform_test::TempFolder empty;
  // A folder without a manifest still gives a bank, one that accepts any sound number.
  auto any = SoundBank::from_manifest(empty.path());
  ASSERT_TRUE(any);
  EXPECT_TRUE(any->accepts_any());

  // A manifest that is present but has a key that is no number fails the whole load, and the
  // message quotes that key.
  platform_test::write_file(empty.file("manifest.json"), R"({"sounds": {"x": {}}})");
  std::string error;
  EXPECT_FALSE(SoundBank::from_manifest(empty.path(), &error));
  EXPECT_NE(error.find("\"x\""), std::string::npos) << error;
}
