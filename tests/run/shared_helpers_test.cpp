/*
 * Checks two helpers apart from a run: play_audio, which starts music or effects at the volume set
 * in the game state, and the choice of passing cars in the main menu. The audio tests read the
 * record of started sounds and the gain of their voices, while the menu test draws many cars and
 * looks at the range of results.
 */
#include "platform/recorded_audio.h"
#include "state/car_catalogue.h"
#include "run/mainmenu_cars.h"
#include "state/audio.h"
#include "state/game.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class PlayAudio : public ::testing::Test {
 protected:
  // Whatever the boot scene started is silenced: only this test's calls are heard.
  void SetUp() override {
    audio().stop_all();
    audio().load_group(0);
    audio().load_group(1);
    audio().take_started();
    // A known value, so that a test can tell whether play_audio stored a new handle.
    h.state().musicid = -1;
  }
  engine::Audio& audio() { return h.world().audio(); }
  test::Harness h;
};

TEST_F(PlayAudio, volume_zero_plays_nothing_and_keeps_musicid) {
  h.state().music = 0;
  h.state().soundfx = 0;
  game::play_audio(h.world(), true, 48, 100, true);
  game::play_audio(h.world(), false, 4, 99, false);
  EXPECT_TRUE(audio().take_started().empty());
  EXPECT_EQ(h.state().musicid, -1);
}

TEST_F(PlayAudio, music_starts_at_full_gain_and_is_kept) {
  h.state().music = 7;
  game::play_audio(h.world(), true, 48, 100, true);
  const auto started = audio().take_started();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_TRUE(started[0].music);
  EXPECT_TRUE(started[0].loop);
  ASSERT_NE(h.state().musicid, -1);
  // Volume settings run in tenths: 7 gives a gain of 0.7, reached at once without a rise.
  EXPECT_DOUBLE_EQ(audio().gain(h.state().musicid), 0.7);
}

TEST_F(PlayAudio, an_effect_rises_from_silence_in_ten_milliseconds) {
  h.state().soundfx = 5;
  const int before = h.state().musicid;
  game::play_audio(h.world(), false, 17, 100, true);
  const auto started = audio().take_started();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_FALSE(started[0].music);
  EXPECT_EQ(h.state().musicid, before);
  auto* recorded = dynamic_cast<platform::RecordedAudio*>(&audio());
  ASSERT_NE(recorded, nullptr);
  engine::SoundHandle voice = -1;
  // An effect's handle is not kept in musicid, so its voice is found by searching the first
  // handles for sound 17.
  for (engine::SoundHandle v = 0; v < 64 && voice < 0; ++v)
    if (const auto* info = recorded->voice(v); info && info->sound == 17) voice = v;
  ASSERT_NE(voice, -1);
  EXPECT_DOUBLE_EQ(audio().gain(voice), 0);
  // A single update completes the rise from 0 to the set volume, 5 tenths.
  audio().update_frame();
  EXPECT_DOUBLE_EQ(audio().gain(voice), 0.5);
}

TEST(MainmenuCars, choice_widens_with_quality_and_crosses_at_twenty_pixels) {
  test::Harness h;
  // Highest catalogue index allowed at each quality, itself included: quality 0 may draw entries 0
  // to 10. Qualities 2 and 3 share the same range, but only 3 adds the other looks.
  const int widest[4] = {10, 20, 37, 37};
  for (int q = 0; q <= 3; ++q) {
    h.state().vquality = q;
    std::set<int> looks;
    // The look is drawn at random, so it takes many cars to be practically sure of meeting all
    // four.
    for (int n = 0; n < 300; ++n) {
      auto& c = h.world().create<game::mainmenu_cars>(0, 0);
      looks.insert(c.look);
      EXPECT_DOUBLE_EQ(c.hspeed(), 20);
      EXPECT_DOUBLE_EQ(c.x, -c.half_width);
      if (c.look == game::mainmenu_cars::catalogue_car) {
        bool found = false;
        for (int i = 0; i <= widest[q]; ++i) found |= game::car_catalogue[static_cast<size_t>(i)].sprite == c.car_sprite;
        EXPECT_TRUE(found) << "quality " << q << " sprite " << c.car_sprite;
      }
      c.remove();
    }
    EXPECT_EQ(looks.size(), q == 3 ? 4u : 1u) << q;
  }
}

}  // namespace
