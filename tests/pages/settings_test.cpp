/*
 * Opens the settings page from the main menu and works its five selectors the way the arrows do. A
 * step has to reach three places at once: the selector's index, the running state with its audio,
 * and the save file. Sounds are emptied before a step under test, so that silence at the ends can
 * be told from sounds of earlier steps.
 */
#include "front_fixture.h"

#include "text/strings.h"
#include "widgets/button_mini.h"
#include "pages/menu_settings.h"
#include "pages/ui_scrollbar_text_h.h"

namespace front_test {
namespace {

class Settings : public FrontTest {
 protected:
  // Takes the player's way in: waits for the small buttons to be enabled, presses the settings
  // one, then waits until the page's selectors are enabled too. The page is null if it never came,
  // so callers check it.
  game::menu_settings* open() {
    boot(installed_save(2));
    EXPECT_TRUE(frames_until([&] { return !world().all<game::button_mini>().empty() &&
                                          !world().all<game::button_mini>().front()->disabled; }, 60));
    for (auto* b : world().all<game::button_mini>())
      if (b->type == game::button_mini::settings) b->press();
    game::menu_settings* page = nullptr;
    EXPECT_TRUE(frames_until([&] {
      page = world().first<game::menu_settings>();
      return page && page->video_options && !page->video_options->disabled;
    }, 60));
    world().audio().take_started();
    return page;
  }
  // The type is the position in this list and must be 0 to 4.
  game::ui_scrollbar_text_h* selector(game::menu_settings* p, int type) {
    game::ui_scrollbar_text_h* all[] = {p->video_options.get(), p->music_options.get(), p->audio_options.get(),
                                        p->bgs_options.get(), p->lang_options.get()};
    return all[type];
  }
};

TEST_F(Settings, every_selector_starts_at_its_value_and_stops_at_both_ends) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  struct Case {
    // last is the highest index, so a last of 3 means four choices. The first three selectors
    // start at their top, the other two at 0.
    int type, start, last;
    const char* key;
  } cases[] = {
      {0, 3, 3, "vquality"}, {1, 10, 10, "music"}, {2, 10, 10, "soundfx"}, {3, 0, 1, "speed_m"}, {4, 0, 2, "language"},
  };
  for (const auto& c : cases) {
    auto* s = selector(page, c.type);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->index, c.start) << c.key;
    EXPECT_EQ(s->max_index, c.last) << c.key;
    // Past the top nothing happens and nothing sounds.
    for (int k = s->index; k < c.last; ++k) s->step_right();
    world().audio().take_started();
    s->step_right();
    EXPECT_EQ(s->index, c.last) << c.key;
    EXPECT_TRUE(world().audio().take_started().empty()) << c.key;
    EXPECT_EQ(s->show_right, 0) << c.key;
    // Walks down to 0 through every value. Selectors that started at 0 were first taken to the
    // top, so each one has really changed before its key is looked for in the save.
    for (int k = s->index; k > 0; --k) s->step_left();
    world().audio().take_started();
    s->step_left();
    EXPECT_EQ(s->index, 0) << c.key;
    EXPECT_TRUE(world().audio().take_started().empty()) << c.key;
    EXPECT_EQ(s->show_left, 0) << c.key;
    EXPECT_NE(saved_value(c.key), "") << c.key;
  }
  // The loop leaves every selector at 0, so the checks from here on describe the lowest settings:
  // sound group 0 unloaded, no music playing and speed in mph.
  EXPECT_EQ(state().vquality, 0);
  EXPECT_EQ(state().soundfx, 0);
  EXPECT_FALSE(world().audio().group_loaded(0));
  EXPECT_EQ(state().music, 0);
  EXPECT_EQ(state().musicid, -1);
  EXPECT_EQ(saved_value("speed_m"), "mph");
}

TEST_F(Settings, switching_the_language_relabels_the_page_and_the_ticker_at_once) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  // Some texts depend on the year, so the expected ones are built with the same date the page
  // sees.
  const int year = world().services().today().year;
  struct Case {
    int index;
    const char* language;
  } cases[] = {{1, "it"}, {2, "es"}, {0, "en"}};
  // The index goes 0, 1, 2 and back to 0, so stepping left must relabel as well as stepping right.
  for (const auto& c : cases) {
    auto* lang = selector(page, 4);
    while (lang->index < c.index) lang->step_right();
    while (lang->index > c.index) lang->step_left();
    EXPECT_EQ(state().language, c.language);
    EXPECT_EQ(page->video_options->title, game::strings(89, c.language, year));
    EXPECT_EQ(page->video_options->value[3], game::strings(93, c.language, year));
    // Percentages and units are the same in all three languages and must survive the relabelling;
    // index 5 of 0 to 10 is 50%.
    EXPECT_EQ(page->music_options->value[5], "50%");
    EXPECT_EQ(page->bgs_options->value[1], "km/h");
    EXPECT_EQ(host()->news_string, game::strings(0, c.language, year));
    EXPECT_EQ(saved_value("language"), c.language);
  }
}

}  // namespace
}  // namespace front_test
