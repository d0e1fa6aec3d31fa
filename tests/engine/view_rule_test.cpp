// The view rule: 720 high, as wide as the display's shape (an even width), never narrower than
// 4:3; and the harness's resize takes the view there between frames.
#include "engine/view.h"
#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewRule, follows_the_display_from_4_3_to_ultra_wide_and_letterboxes_narrower) {
  struct Case {
    int w, h, view_w;
  } cases[] = {
      {1024, 768, 960}, {1280, 720, 1280}, {1920, 1080, 1280}, {1280, 800, 1152},
      {2560, 1080, 1706}, {3440, 1440, 1720}, {800, 600, 960}, {600, 900, 960}, {0, 0, 1280},
  };
  for (const Case& c : cases) {
    const engine::ViewSize v = engine::view_for_display(c.w, c.h);
    EXPECT_EQ(v.w, c.view_w) << c.w << "x" << c.h;
    EXPECT_EQ(v.h, 720) << c.w << "x" << c.h;
  }
}

TEST(ViewRule, resize_in_a_script_changes_the_view_between_frames) {
  test::Harness h;
  ASSERT_EQ(h.run("frames 2\nresize 2560 1080").error, "");
  EXPECT_EQ(h.world().view_width(), 1706);
  ASSERT_EQ(h.run("resize 600 900\nframes 1").error, "");
  EXPECT_EQ(h.world().view_width(), 960);
  EXPECT_EQ(h.world().view_height(), 720);
}

}  // namespace
