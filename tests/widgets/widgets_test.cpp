// The widgets: disabled handling, the value selectors' zones and steps, the sound buttons, the
// hold-to-scroll arrows and the home button's curtain.
#include "ui_fixture.h"

#include "persistence/de_crypt_string.h"
#include "widgets/button.h"
#include "widgets/button_arrow.h"
#include "widgets/button_med_back.h"
#include "widgets/button_med_buy_tokens.h"
#include "widgets/button_mini.h"
#include "pages/ui_scrollbar_text_h.h"
#include "state/web_addresses.h"

#include <algorithm>
#include <functional>

namespace ui_test {

namespace {

std::string tap_at(double x, double y) { return "tap " + std::to_string(x) + " " + std::to_string(y); }

// Gives the text as stored: an encrypted value comes back still encrypted, and a missing key comes
// back empty.
std::string read_save(engine::World& w, const std::string& section, const std::string& key) {
  auto& ini = w.storage();
  ini.open("save_data.ini");
  const std::string v = ini.read_string(section, key, "");
  ini.close();
  return v;
}

}  // namespace

using Widgets = UiFixture;

// Each widget is built twice and tapped at the same place, once disabled and once enabled. The
// acted check must come out equal to the enabled flag, so one table proves both that the tap works
// and that disabling stops it.
TEST_F(Widgets, a_disabled_widget_ignores_taps_without_sound_and_an_enabled_one_acts) {
  struct Case {
    const char* name;
    std::function<game::ui_widget&(engine::World&)> make;
    int sound;
    std::function<bool(UiFixture&)> acted;
  } cases[] = {
      {"news button",
       [](engine::World& w) -> game::ui_widget& {
         auto& b = w.create<game::button>(640, 360);
         b.action = game::button::news;
         return b;
       },
       44, [](UiFixture& f) { return f.h.session().take_urls() == std::vector<std::string>{game::news_page}; }},
      {"GO BACK button",
       [](engine::World& w) -> game::ui_widget& {
         auto& b = w.create<game::button>(640, 360);
         b.action = game::button::go_back_action;
         return b;
       },
       45, [](UiFixture& f) { return f.state().previous_pages.empty(); }},
      {"music button",
       [](engine::World& w) -> game::ui_widget& {
         auto& b = w.create<game::button_mini>(640, 360);
         b.type = game::button_mini::music_switch;
         return b;
       },
       44, [](UiFixture& f) { return f.state().music == 0; }},
      {"BACK button", [](engine::World& w) -> game::ui_widget& { return w.create<game::button_med_back>(640, 360); },
       45, [](UiFixture& f) { return f.state().previous_pages.empty(); }},
      {"token button",
       [](engine::World& w) -> game::ui_widget& { return w.create<game::button_med_buy_tokens>(640, 360); }, 44,
       [](UiFixture& f) { return f.state().current_page == 60; }},
      {"speed unit selector",
       [](engine::World& w) -> game::ui_widget& {
         auto& s = w.create<game::ui_scrollbar_text_h>(448, 360);
         s.type = game::ui_scrollbar_text_h::speed_unit;
         s.value = {"MPH", "KM/H"};
         // The last valid index, not the number of values: two texts give 1.
         s.max_index = 1;
         s.init_arrows();
         return s;
       },
       44, [](UiFixture& f) { return f.state().speed_m == "kmh"; }},
  };
  for (const auto& c : cases) {
    for (const bool enabled : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (enabled ? " enabled" : " disabled"));
      clear_scene();
      h.session().take_urls();
      // Starting values that every action visibly changes: going back empties the stack, the token
      // button moves 52 to 60, the music switch takes 10 to 0, and the selector turns mph into
      // kmh.
      state().previous_pages = {47};
      state().current_page = 52;
      state().music = 10;
      state().speed_m = "mph";
      auto& w = c.make(world());
      // The enabled state is therefore set by hand below, after the default has been checked.
      EXPECT_EQ(w.disabled, 1) << "widgets start disabled";
      w.disabled = enabled ? 0 : 1;
      // The selector's right arrow zone lies 128 to 256 pixels right of its centre.
      const double x = dynamic_cast<game::ui_scrollbar_text_h*>(&w) ? w.x + 192 : w.x;
      run(tap_at(x, w.y));
      const auto heard = sounds();
      EXPECT_EQ(c.acted(*this), enabled);
      // The whole list is compared, so a disabled widget must make no sound at all and an enabled
      // one exactly one.
      EXPECT_EQ(heard, enabled ? std::vector<int>{c.sound} : std::vector<int>{});
    }
  }
}

// With the centre at (640, 300), a zone covers more than 128 and less than 256 pixels to either
// side, and less than 48 up or down. The taps build on each other: the index stays 0 for four
// taps, goes to 1 and 2, back to 1, and stays there.
TEST_F(Widgets, a_selector_steps_only_inside_its_zones_and_never_past_its_ends) {
  auto& s = world().create<game::ui_scrollbar_text_h>(640, 300);
  s.type = game::ui_scrollbar_text_h::music_volume;
  s.max_index = 10;
  s.index = 0;
  s.init_arrows();
  s.disabled = 0;
  // At index 0 there is nothing to the left, so only the right arrow shows.
  EXPECT_EQ(s.show_left, 0);
  EXPECT_EQ(s.show_right, 1);
  struct Tap {
    double x, y;
    int index;
  } taps[] = {
      {640 - 192, 300, 0},  // left zone at index 0: nothing
      {640 + 128, 300, 0},  // zone edges are outside
      {640 + 256, 300, 0},
      {640 + 192, 300 + 48, 0},
      {640 + 192, 300 - 47, 1},
      {640 + 129, 300 + 47, 2},
      {640 - 255, 300, 1},
      {640 + 100, 300, 1},  // the value itself
  };
  for (const auto& t : taps) {
    sounds();
    // Kept to tell a real step from a tap without effect, since only a change of index may play
    // sound 44.
    const int before = s.index;
    run(tap_at(t.x, t.y));
    EXPECT_EQ(s.index, t.index) << t.x << "," << t.y;
    const auto heard = sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 44), s.index != before ? 1 : 0) << "a step that does nothing is silent";
  }
  // The index itself is the volume, so the last one reached, 1, must be both in the state and in
  // the save.
  EXPECT_EQ(state().music, 1);
  EXPECT_EQ(read_save(world(), "settings", "music"), "1");
  // Set directly to get near the upper end: one step reaches 10 and hides the right arrow, and the
  // next must leave the index at 10.
  s.index = 9;
  s.step_right();
  EXPECT_EQ(s.index, 10);
  EXPECT_EQ(s.show_right, 0);
  EXPECT_EQ(s.show_left, 1);
  s.step_right();
  EXPECT_EQ(s.index, 10);
}

// Each selector starts one above the wanted index and is stepped left, because the setting is
// applied by the step and not by assigning the index. The language, for example, goes from 2 to 1
// and must then read "it" in both the state and the save.
TEST_F(Widgets, selectors_apply_and_save_their_setting) {
  struct Case {
    int type, max_index, index;
    std::function<void(UiFixture&)> check;
  } cases[] = {
      {game::ui_scrollbar_text_h::effects_volume, 10, 0,
       [](UiFixture& f) {
         EXPECT_EQ(f.state().soundfx, 0);
         // Volume 0 also unloads both sound groups instead of just playing them silently.
         EXPECT_FALSE(f.world().audio().group_loaded(0));
         EXPECT_FALSE(f.world().audio().group_loaded(1));
         EXPECT_EQ(read_save(f.world(), "settings", "soundfx"), "0");
       }},
      {game::ui_scrollbar_text_h::speed_unit, 1, 0,
       [](UiFixture& f) {
         EXPECT_EQ(f.state().speed_m, "mph");
         EXPECT_EQ(read_save(f.world(), "settings", "speed_m"), "mph");
       }},
      {game::ui_scrollbar_text_h::language_choice, 2, 1,
       [](UiFixture& f) {
         EXPECT_EQ(f.state().language, "it");
         EXPECT_EQ(read_save(f.world(), "settings", "language"), "it");
         EXPECT_EQ(f.world().first<ui_test_host>()->news_refreshes, 1);
         EXPECT_EQ(f.page(51)->refreshes, 1) << "the settings page re-reads its texts";
       }},
      {game::ui_scrollbar_text_h::video_quality, 3, 1,
       [](UiFixture& f) {
         EXPECT_EQ(f.state().vquality, 1);
         EXPECT_EQ(read_save(f.world(), "settings", "vquality"), "1");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    clear_scene();
    // The host and page 51 must exist for the language case, which expects one news refresh on the
    // host and one refresh of the page.
    world().create<ui_test_host>(0, 0);
    game::create_page(world(), 51);
    auto& s = world().create<game::ui_scrollbar_text_h>(640, 300);
    s.type = c.type;
    s.max_index = c.max_index;
    s.index = c.index + 1;
    s.step_left();
    EXPECT_EQ(s.index, c.index);
    c.check(*this);
  }
}

// The volumes are set before the widget is created, because it holds the values to restore before
// any press. Music at 0 has no earlier volume to return to, so 5 of 10 is used, while effects at 7
// are kept as they are.
TEST_F(Widgets, switching_music_on_from_off_restores_half_volume_and_leaves_effects_alone) {
  state().music = 0;
  state().soundfx = 7;
  auto& music = world().create<game::button_mini>(0, 0);
  music.type = game::button_mini::music_switch;
  music.show_disabled = 1;
  music.disabled = 0;
  EXPECT_EQ(music.temp_music_vol, 5);
  EXPECT_EQ(music.temp_audiofx_vol, 7);
  music.press();
  EXPECT_EQ(state().music, 5);
  EXPECT_EQ(state().soundfx, 7);
  EXPECT_EQ(music.show_disabled, 0);
  EXPECT_EQ(read_save(world(), "settings", "music"), "5");
  // Drops the sound of the press itself, so that the next frame's list holds only the music.
  sounds();
  frames(1);
  // Read straight from the audio, since sounds() keeps only the number and loses the music and
  // loop flags.
  const auto started = world().audio().take_started();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].sound, 49) << "the menu music in menu_scene";
  EXPECT_TRUE(started[0].music);
  EXPECT_TRUE(started[0].loop);
  EXPECT_GE(state().musicid, 0);
}

// The same widget is pressed twice, so it must remember 7 while the state and the save both say 0.
// The fixture loaded groups 0 and 1, which is what lets the unloading show.
TEST_F(Widgets, effects_off_then_on_unload_and_reload_the_groups_and_restore_the_volume) {
  state().soundfx = 7;
  auto& fx = world().create<game::button_mini>(0, 0);
  fx.type = game::button_mini::sound_effects;
  fx.disabled = 0;
  fx.press();
  EXPECT_EQ(state().soundfx, 0);
  EXPECT_FALSE(world().audio().group_loaded(0));
  EXPECT_FALSE(world().audio().group_loaded(1));
  EXPECT_EQ(read_save(world(), "settings", "soundfx"), "0");
  EXPECT_EQ(fx.show_disabled, 1);
  fx.press();
  EXPECT_EQ(state().soundfx, 7);
  EXPECT_TRUE(world().audio().group_loaded(0));
  EXPECT_TRUE(world().audio().group_loaded(1));
  EXPECT_EQ(read_save(world(), "settings", "soundfx"), "7");
  EXPECT_EQ(fx.show_disabled, 0);
}

TEST_F(Widgets, holding_the_down_arrow_scrolls_the_achievements_to_minus_900_and_dims_it) {
  auto& list = world().create<ui_test_list>(0, 0);
  // Two steps of 12 short of the limit: -876, -888, -900, and then no further however long the
  // arrow is held.
  list.offset_strings_y = -876;
  auto make = [&](int goup, double y) -> game::button_arrow& {
    auto& a = world().create<game::button_arrow>(1200, y);
    a.goup = goup;
    // Ties the arrow to the list it scrolls; both arrows share this one list.
    a.father_id = list.id();
    a.father_name = "menu_achievements";
    a.image_angle = goup ? 90 : 270;
    a.disabled = 0;
    return a;
  };
  auto& up = make(1, 200);
  auto& down = make(0, 500);
  // Pressed without a release, so the arrow counts as held through the frames below.
  run("press 1200 500");
  for (const double expected : {-888.0, -900.0, -900.0}) {
    frames(1);
    EXPECT_DOUBLE_EQ(list.offset_strings_y, expected);
  }
  // At the limit only the arrow that can go no further is dimmed.
  EXPECT_DOUBLE_EQ(down.image_alpha, 0.5);
  EXPECT_DOUBLE_EQ(up.image_alpha, 1);
  run("release 1200 500\nframes 1");
  // Up goes back by the same step and lights both arrows.
  run("press 1200 200\nframes 1\nrelease 1200 200\nframes 1");
  EXPECT_DOUBLE_EQ(list.offset_strings_y, -888);
  EXPECT_DOUBLE_EQ(down.image_alpha, 1);
  down.disabled = 1;
  // If the arrow still worked, three held frames would take the list from -888 back to -900.
  run("press 1200 500\nframes 3\nrelease 1200 500\nframes 1");
  EXPECT_DOUBLE_EQ(list.offset_strings_y, -888) << "a disabled arrow does not scroll";
}

TEST_F(Widgets, home_closes_the_curtain_saves_the_power_up_and_goes_to_the_main_menu) {
  run("goto run_scene\nframes 1");
  clear_scene();
  state().selected_pwrup = 9;
  auto& home = world().create<game::button_mini>(0, 0);
  home.type = game::button_mini::home;
  auto& other = world().create<game::button>(640, 360);
  // Enabled first, so that the check below shows the home button switching the others off.
  other.disabled = 0;
  home.disabled = 0;
  home.press();
  EXPECT_EQ(home.close, 1);
  EXPECT_EQ(other.disabled, 1);
  // Already saved right after the press, before the curtain has moved, and stored encrypted.
  EXPECT_EQ(game::de_crypt_string(read_save(world(), "game", "pwrup")), "9");
  // From 2 the bars meet in the middle after about 29 frames, each adding a fifth.
  frames(1);
  EXPECT_DOUBLE_EQ(home.fade_y, 2.4);
  // After 27 frames in all, 2 x 1.2^27 is about 275, still under 360, so the scene must not have
  // changed. Frame 29 gives about 396, and the six frames below reach past it.
  frames(26);
  EXPECT_LT(home.fade_y, 360);
  EXPECT_EQ(world().scene(), "run_scene");
  frames(6);
  EXPECT_EQ(world().scene(), "menu_scene");
}

}  // namespace ui_test
