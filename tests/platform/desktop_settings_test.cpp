// The desktop's settings file beside the save: the window's place comes back, a bad key entry
// keeps its default with one warning line, and a first window fits the display.
#include "platform/desktop_settings.h"
#include "platform/sdl_window.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::DesktopSettings;

TEST(DesktopSettings, the_window_and_the_keys_come_back_as_written) {
  test::TempDir dir;
  DesktopSettings s;
  s.keys = platform::SdlWindow::default_bindings();
  // One key is set by hand on top of the default table, so the comparison of keys at the end also
  // covers a binding that was changed.
  s.keys[static_cast<size_t>(engine::Key::up)] = 'i';
  // In order: x, y, width, height, fullscreen, display. The place and size are four different
  // numbers, so two of them swapped on the way to the file or back would show.
  s.window = platform::WindowPlace{120, 80, 1500, 900, true, 1};
  ASSERT_TRUE(platform::save_desktop_settings(dir.path, s));
  std::vector<std::string> warnings;
  const DesktopSettings back = platform::load_desktop_settings(dir.path, warnings);
  EXPECT_TRUE(warnings.empty());
  ASSERT_TRUE(back.window);
  EXPECT_EQ(back.window->x, 120);
  EXPECT_EQ(back.window->y, 80);
  EXPECT_EQ(back.window->width, 1500);
  EXPECT_EQ(back.window->height, 900);
  EXPECT_TRUE(back.window->fullscreen);
  EXPECT_EQ(back.window->display, 1);
  EXPECT_EQ(back.keys, s.keys);
  // Nothing of it in the save.
  EXPECT_FALSE(std::filesystem::exists(dir.path / "save_data.ini"));
}

TEST(DesktopSettings, a_bad_entry_keeps_its_default_with_one_warning_line_each) {
  test::TempDir dir;
  // The unnamed stream is destroyed at the end of this statement, which closes the file before it
  // is loaded. Of the keys only up is a good entry; x = left spoils the whole window place,
  // although y = 3 is a number.
  std::ofstream(dir.path / platform::desktop_settings_file) << "[window]\nx = left\ny = 3\n"
                                                               "[keys]\nup = I\ndown = No Such Key\njump = Space\nenter =\n";
  std::vector<std::string> warnings;
  const DesktopSettings s = platform::load_desktop_settings(dir.path, warnings);
  const auto defaults = platform::SdlWindow::default_bindings();
  EXPECT_EQ(s.keys[static_cast<size_t>(engine::Key::up)], 'i');
  EXPECT_EQ(s.keys[static_cast<size_t>(engine::Key::down)], defaults[static_cast<size_t>(engine::Key::down)]);
  EXPECT_EQ(s.keys[static_cast<size_t>(engine::Key::enter)], defaults[static_cast<size_t>(engine::Key::enter)]);
  EXPECT_FALSE(s.window);
  // Fatal, because warnings[1] is read below. The window counts once, and the warnings follow the
  // order of the file.
  ASSERT_EQ(warnings.size(), 4u);  // the window, down, jump, enter
  for (const std::string& w : warnings) EXPECT_EQ(w.find('\n'), std::string::npos) << w;
  EXPECT_NE(warnings[1].find("down = No Such Key"), std::string::npos) << warnings[1];
}

TEST(DesktopSettings, no_file_gives_the_defaults_silently) {
  test::TempDir dir;
  std::vector<std::string> warnings;
  const DesktopSettings s = platform::load_desktop_settings(dir.path, warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_FALSE(s.window);
  EXPECT_EQ(s.keys, platform::SdlWindow::default_bindings());
}

TEST(DesktopWindow, the_first_window_fits_the_display_and_keeps_a_remembered_place) {
  std::string error;
  ASSERT_TRUE(platform::init_sdl(true, error)) << error;
  const platform::DisplayArea usable = platform::usable_area(0);
  ASSERT_GT(usable.w, 0);
  {
    // Larger than the display: shrunk into it with its shape kept.
    auto w = platform::SdlWindow::open("t", platform::WindowPlace{0, 0, usable.w * 2, usable.h * 2}, false, error);
    ASSERT_TRUE(w) << error;
    const auto p = w->place();
    EXPECT_LE(p.width, usable.w);
    // The height has to stay 32 below the usable one, so the width shrinks along with it: on a
    // usable area of 1920 x 1080 the limit is 1048, which goes with a width of about 1863. Whole
    // pixels make the shape slightly inexact, hence the tolerance in the next check.
    EXPECT_LE(p.height, usable.h - 32);
    EXPECT_NEAR(static_cast<double>(p.width) / p.height, static_cast<double>(usable.w) / usable.h, 0.01);
  }
  {
    // Smaller than the minimum: 640 x 480.
    auto w = platform::SdlWindow::open("t", platform::WindowPlace{0, 0, 300, 200}, false, error);
    ASSERT_TRUE(w) << error;
    EXPECT_GE(w->place().width, 640);
    EXPECT_GE(w->place().height, 480);
  }
  {
    // The place is counted from the corner of the usable area, which need not be at 0, 0. The size
    // is already the minimum, so nothing has to be resized.
    auto w = platform::SdlWindow::open("t", platform::WindowPlace{usable.x + 10, usable.y + 20, 640, 480}, true, error);
    ASSERT_TRUE(w) << error;
    EXPECT_EQ(w->place().x, usable.x + 10);
    EXPECT_EQ(w->place().y, usable.y + 20);
  }
  platform::quit_sdl();
}

}  // namespace
