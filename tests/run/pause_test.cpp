#include "progression/progression_fixture.h"
#include "platform/recorded_audio.h"
#include "pages/menu_challenges.h"
#include "run/button_pause.h"
#include "run/menu_pause.h"
#include "run/close_to_black.h"
#include "widgets/button.h"
#include "widgets/button_mini.h"
#include "pages/menu_guide.h"
#include "widgets/page_ids.h"

#include <fmt/format.h>

#include <string>

namespace {

using game::button_pause;
using game::menu_pause;

class Pause : public test::ProgressionTest {
 protected:
  // The pause button as the director places it.
  button_pause& pause_button() {
    if (auto* b = h.world().first<button_pause>()) return *b;
    return h.world().create<button_pause>(56, h.world().view_height() - 56);
  }
  // Drive-in done: the car enables the button.
  button_pause& ready(int quality) {
    start_run("set vquality " + std::to_string(quality) + "\n");
    button_pause& b = pause_button();
    drive_in();
    b.disabled = 0;
    return b;
  }
  // Every control of the pause menu awake and taking presses.
  void expect_menu_live() {
    auto* menu = h.world().first<menu_pause>();
    ASSERT_NE(menu, nullptr);
    for (auto& control : menu->controls) {
      ASSERT_TRUE(control.get());
      EXPECT_FALSE(control->suspended());
      EXPECT_EQ(dynamic_cast<game::ui_widget*>(control.get())->disabled, 0) << control->kind_name();
    }
  }
};

TEST_F(Pause, pressing_during_the_drive_in_does_nothing) {
  start_run();
  button_pause& b = pause_button();
  frames(30);
  b.press();
  frames(2);
  EXPECT_EQ(b.paused, 0);
  EXPECT_FALSE(h.world().exists<menu_pause>());
}

TEST_F(Pause, going_to_the_background_pauses_and_the_run_stays_paused) {
  button_pause& b = ready(3);
  ASSERT_EQ(h.run("background\nframes 2\n").error, "");
  EXPECT_EQ(b.paused, 1);
  ASSERT_TRUE(h.world().exists<menu_pause>());
  const double speed = state().speed;
  const int play_time = dir()->play_time;
  frames(300);
  EXPECT_EQ(b.paused, 1);
  EXPECT_TRUE(dir()->suspended());
  EXPECT_TRUE(car()->suspended());
  EXPECT_EQ(dir()->play_time, play_time);
  EXPECT_DOUBLE_EQ(state().speed, speed);
  EXPECT_DOUBLE_EQ(h.world().layers()[0].hspeed, 0);
  // A second background notice while paused changes nothing; the back key resumes.
  ASSERT_EQ(h.run("background\nframes 1\nkey back\n").error, "");
  EXPECT_EQ(b.paused, 0);
  EXPECT_FALSE(h.world().exists<menu_pause>());
  EXPECT_FALSE(dir()->suspended());
  frames(1);
  EXPECT_DOUBLE_EQ(h.world().layers()[0].hspeed, -state().speed);
}

// The browser's back gesture reaches the game as the back key going down and up in one frame.
TEST_F(Pause, the_back_key_down_and_up_in_one_frame_pauses_and_resumes) {
  button_pause& b = ready(3);
  ASSERT_EQ(h.run("key back down\nkey back up\nframes 2\n").error, "");
  EXPECT_EQ(b.paused, 1);
  EXPECT_TRUE(h.world().exists<menu_pause>());
  ASSERT_EQ(h.run("frames 30\nkey back down\nkey back up\nframes 2\n").error, "");
  EXPECT_EQ(b.paused, 0);
  EXPECT_FALSE(h.world().exists<menu_pause>());
}

TEST_F(Pause, the_snapshot_is_taken_only_from_quality_two) {
  struct Case {
    int quality;
    bool snapshot;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
  for (const Case& c : cases) {
    button_pause& b = ready(c.quality);
    b.press();
    EXPECT_EQ(b.paused, c.snapshot ? 0 : 1) << c.quality;
    frames(2);
    EXPECT_EQ(b.paused, 1) << c.quality;
    EXPECT_EQ(b.surf >= 0 && h.world().canvas().surface_exists(b.surf), c.snapshot) << c.quality;
    EXPECT_EQ(b.image_index, 2);
    b.press();
    EXPECT_EQ(b.surf, -1) << c.quality;
    EXPECT_EQ(b.image_index, 0);
  }
}

TEST_F(Pause, the_menu_has_six_live_controls_and_the_music_plays_on_muffled) {
  button_pause& b = ready(3);
  ASSERT_GE(state().musicid, 0);
  b.press();
  frames(2);
  auto* menu = h.world().first<menu_pause>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->controls.size(), 6u);
  ASSERT_NO_FATAL_FAILURE(expect_menu_live());
  auto& audio = h.world().audio();
  frames(20);
  EXPECT_TRUE(audio.is_playing(state().musicid));
  EXPECT_NEAR(audio.gain(state().musicid), 0.4 * state().music / 10.0, 1e-9);
  EXPECT_DOUBLE_EQ(audio.pitch(state().musicid), 0.7);
  // RESUME GAME presses the pause button.
  dynamic_cast<game::button*>(menu->controls[0].get())->press();
  EXPECT_EQ(b.paused, 0);
  frames(20);
  EXPECT_NEAR(audio.gain(state().musicid), state().music / 10.0, 1e-9);
  EXPECT_DOUBLE_EQ(audio.pitch(state().musicid), 1);
  EXPECT_TRUE(h.world().all<game::button_mini>().empty());
}

// The run music is one voice from the run's start to its end: pausing muffles it, never restarts
// it from its beginning, and resuming leaves exactly that voice playing.
TEST_F(Pause, the_music_keeps_its_one_voice_through_pauses_with_effects_on_or_off) {
  for (int soundfx : {10, 0}) {
    SCOPED_TRACE(testing::Message() << "soundfx " << soundfx);
    button_pause& b = ready(1);
    state().soundfx = soundfx;
    const int music = state().musicid;
    ASSERT_GE(music, 0);
    const auto& audio = dynamic_cast<const platform::RecordedAudio&>(h.world().audio());
    sounds_started();
    for (int round = 0; round < 2; ++round) {
      b.press();
      frames(20);
      ASSERT_EQ(b.paused, 1);
      EXPECT_EQ(state().musicid, music);
      ASSERT_TRUE(audio.is_playing(music));
      EXPECT_FALSE(audio.paused(music));
      const double at = audio.voice(music)->position;
      frames(10);
      EXPECT_GT(audio.voice(music)->position, at);  // it plays on through the pause
      EXPECT_NEAR(audio.gain(music), 0.4 * state().music / 10.0, 1e-9);
      EXPECT_DOUBLE_EQ(audio.pitch(music), 0.7);
      b.press();
      frames(20);
      ASSERT_EQ(b.paused, 0);
      EXPECT_EQ(state().musicid, music);
      EXPECT_FALSE(audio.paused(music));
      EXPECT_NEAR(audio.gain(music), state().music / 10.0, 1e-9);
      EXPECT_DOUBLE_EQ(audio.pitch(music), 1);
    }
    const auto started = sounds_started();
    EXPECT_EQ(std::count(started.begin(), started.end(), 48), 0);
  }
}

// The challenges list opened over the pause menu and closed before it has arrived is off the
// screen sooner than the 0.45 s after which the controls beneath take input again.
TEST_F(Pause, the_challenges_list_closed_while_sliding_in_gives_the_pause_menu_back) {
  for (int frames_before_back : {1, 10, 20, 40}) {
    SCOPED_TRACE(testing::Message() << "closed after " << frames_before_back << " frames");
    button_pause& b = ready(0);
    const double W = h.world().view_width(), H = h.world().view_height();
    ASSERT_EQ(h.run(fmt::format("tap 56 {}\nframes 2\n", H - 56)).error, "");
    ASSERT_TRUE(h.world().exists<menu_pause>());
    ASSERT_EQ(h.run(fmt::format("tap {} {}\nframes {}\n", W / 2 - 64, H / 2 + 100, frames_before_back)).error, "");
    ASSERT_EQ(state().current_page, game::page_challenges);
    ASSERT_EQ(h.run("key back\nframes 60\n").error, "");
    EXPECT_FALSE(h.world().exists<game::menu_challenges>());
    EXPECT_TRUE(state().previous_pages.empty());
    EXPECT_EQ(b.disabled, 0);
    ASSERT_NO_FATAL_FAILURE(expect_menu_live());
    // The back key resumes the run again.
    ASSERT_EQ(h.run("key back\nframes 2\n").error, "");
    EXPECT_EQ(b.paused, 0);
    EXPECT_FALSE(h.world().exists<menu_pause>());
  }
}

// The back key while the guide is still fading in over the pause menu closes the guide and
// leaves the run paused.
TEST_F(Pause, the_back_key_during_the_guides_fade_in_closes_it_and_the_run_stays_paused) {
  for (int frames_before_back : {1, 10, 30}) {
    SCOPED_TRACE(testing::Message() << "closed after " << frames_before_back << " frames");
    button_pause& b = ready(0);
    const double W = h.world().view_width(), H = h.world().view_height();
    ASSERT_EQ(h.run(fmt::format("tap 56 {}\nframes 2\n", H - 56)).error, "");
    ASSERT_EQ(h.run(fmt::format("tap {} {}\nframes {}\n", W / 2, H / 2, frames_before_back)).error, "");
    ASSERT_TRUE(h.world().exists<game::menu_guide>());
    ASSERT_EQ(h.run("key back\nframes 90\n").error, "");
    EXPECT_FALSE(h.world().exists<game::menu_guide>());
    EXPECT_TRUE(state().previous_pages.empty());
    EXPECT_EQ(b.paused, 1);
    EXPECT_TRUE(dir()->suspended());
    ASSERT_NO_FATAL_FAILURE(expect_menu_live());
    ASSERT_EQ(h.run("key back\nframes 2\n").error, "");
    EXPECT_EQ(b.paused, 0);
    EXPECT_FALSE(dir()->suspended());
  }
}

// Home from the pause menu: neither the pause button nor the back key, pressed while the curtain
// closes, may resume the run; the menu comes either way.
TEST_F(Pause, home_from_the_pause_menu_reaches_the_menu_whatever_is_pressed_meanwhile) {
  for (const char* meanwhile : {"", "tap 56 664\n", "key back\n"}) {
    SCOPED_TRACE(testing::Message() << "meanwhile: " << meanwhile);
    ready(0);
    const double W = h.world().view_width(), H = h.world().view_height();
    ASSERT_EQ(h.run(fmt::format("tap 56 {}\nframes 30\n", H - 56)).error, "");
    ASSERT_TRUE(h.world().exists<menu_pause>());
    ASSERT_EQ(h.run(fmt::format("tap {} {}\nframes 20\n{}frames 200\n", W / 2 - 192, H / 2 + 100, meanwhile)).error,
              "");
    EXPECT_EQ(h.world().scene(), "menu_scene");
  }
}

// The guide closed with the back key, the run resumed while the guide still fades out, and paused
// again at once: the pause menu comes back, and the run resumes from it.
TEST_F(Pause, pausing_again_while_the_closed_guide_still_fades_brings_the_menu) {
  for (int gap : {2, 10, 22}) {
    SCOPED_TRACE(testing::Message() << gap << " frames between resume and pause");
    button_pause& b = ready(3);
    const double W = h.world().view_width(), H = h.world().view_height();
    ASSERT_EQ(h.run(fmt::format("tap 56 {}\nframes 40\ntap {} {}\nframes 93\n", H - 56, W / 2, H / 2)).error, "");
    ASSERT_TRUE(h.world().exists<game::menu_guide>());
    ASSERT_EQ(h.run(fmt::format("key back\nframes 30\ntap 56 {}\nframes {}\n", H - 56, gap)).error, "");
    EXPECT_EQ(b.paused, 0);
    ASSERT_EQ(h.run(fmt::format("tap 56 {}\nframes 60\n", H - 56)).error, "");
    auto* menu = h.world().first<menu_pause>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->suspended());
    EXPECT_FALSE(b.suspended());
    ASSERT_EQ(h.run(fmt::format("tap 56 {}\nframes 2\n", H - 56)).error, "");
    EXPECT_EQ(b.paused, 0);
    EXPECT_FALSE(dir()->suspended());
  }
}

// A page closed from the pause menu hands the input back once: the guide opened just as the
// challenges list gives it back keeps the menu's buttons off when the list is finally gone, so
// a second guide cannot be stacked on the first.
TEST_F(Pause, the_guide_opened_as_a_closing_page_gives_the_input_back_keeps_the_menu_off) {
  button_pause& b = ready(0);
  const double W = h.world().view_width(), H = h.world().view_height();
  ASSERT_EQ(h.run(fmt::format("tap 56 {}\nframes 2\n", H - 56)).error, "");
  ASSERT_EQ(h.run(fmt::format("tap {} {}\nframes 60\nkey back\nframes 27\n", W / 2 - 64, H / 2 + 100)).error, "");
  ASSERT_TRUE(h.world().exists<game::menu_challenges>());
  ASSERT_EQ(h.run(fmt::format("tap {} {}\nframes 10\n", W / 2, H / 2)).error, "");
  ASSERT_FALSE(h.world().exists<game::menu_challenges>());
  ASSERT_EQ(h.world().count<game::menu_guide>(), 1);
  for (auto* button : h.world().all<game::button>()) EXPECT_EQ(button->disabled, 1);
  ASSERT_EQ(h.run(fmt::format("tap {} {}\nframes 2\n", W / 2, H / 2)).error, "");
  EXPECT_EQ(h.world().count<game::menu_guide>(), 1);
  // Closed, the guide leaves the pause menu as it found it.
  ASSERT_EQ(h.run("frames 60\nkey back\nframes 90\n").error, "");
  EXPECT_FALSE(h.world().exists<game::menu_guide>());
  EXPECT_TRUE(state().previous_pages.empty());
  ASSERT_NO_FATAL_FAILURE(expect_menu_live());
  ASSERT_EQ(h.run(fmt::format("tap 56 {}\nframes 2\n", H - 56)).error, "");
  EXPECT_EQ(b.paused, 0);
}

// Taps on a guide that is already fading out turn no page: the first page's turn would put the
// pause menu to sleep with nothing left to wake it.
TEST_F(Pause, a_tap_on_the_guide_fading_out_leaves_the_pause_menu_awake) {
  button_pause& b = ready(3);
  const double W = h.world().view_width(), H = h.world().view_height();
  // Typed out, the guide's first page takes taps.
  ASSERT_EQ(h.run(fmt::format("tap 56 {}\nframes 40\ntap {} {}\nframes 300\n", H - 56, W / 2, H / 2)).error, "");
  ASSERT_EQ(h.run("key back\nframes 20\n").error, "");
  auto* guide = h.world().first<game::menu_guide>();
  ASSERT_NE(guide, nullptr);
  ASSERT_EQ(guide->enabled, 1);
  ASSERT_EQ(h.run(fmt::format("tap {} {}\nframes 60\n", W / 4, H / 4)).error, "");
  EXPECT_FALSE(h.world().exists<game::menu_guide>());
  EXPECT_FALSE(b.suspended());
  for (auto& control : h.world().first<menu_pause>()->controls) EXPECT_FALSE(control->suspended());
  ASSERT_EQ(h.run(fmt::format("tap 56 {}\nframes 2\n", H - 56)).error, "");
  EXPECT_EQ(b.paused, 0);
  EXPECT_FALSE(dir()->suspended());
}

TEST_F(Pause, play_again_closes_the_curtain_and_starts_a_new_run) {
  start_run();
  const int first = dir()->id();
  auto& curtain = h.world().create<game::close_to_black>(0, 0);
  int closed_at = 0, n = 0;
  while (h.world().first<game::director>() && h.world().first<game::director>()->id() == first && n < 200) {
    frames(1);
    ++n;
    if (!closed_at && !curtain.removed() && curtain.open) closed_at = n;
  }
  EXPECT_NEAR(closed_at, 29, 1);
  EXPECT_NEAR(n - closed_at, 20, 2);
  ASSERT_NE(dir(), nullptr);
  EXPECT_NE(dir()->id(), first);
  EXPECT_DOUBLE_EQ(state().speed, 10);
  EXPECT_EQ(car()->start, 1);
}

}  // namespace
