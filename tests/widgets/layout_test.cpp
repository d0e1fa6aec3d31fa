// Every page at every window shape: each control's box inside the view and no two overlapping,
// at the shape the page opened at and after the window changed shape while it was open.
#include "support/harness.h"

#include "engine/view.h"
#include "engine/world.h"
#include "run/player_car.h"
#include "state/game.h"
#include "widgets/focus.h"
#include "widgets/msg_box.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace {

struct Shape {
  int w, h;
};
// Each shape needs its own width, because the resize loop tells them apart by width alone.
constexpr Shape shapes[] = {{1024, 768}, {1280, 720}, {2560, 1080}};

// How a screen is reached from a main menu that has arrived.
enum class Screen { page, pause, game_over, question };

struct Case {
  Screen screen;
  int page;  // for Screen::page
  const char* name;
};

const Case cases[] = {
    {Screen::page, game::page_main, "main menu"},
    {Screen::page, game::page_play, "play hub"},
    {Screen::page, game::page_shop, "shop hub"},
    {Screen::page, game::page_extras, "more hub"},
    {Screen::page, game::page_settings, "settings"},
    {Screen::page, game::page_guide, "guide"},
    {Screen::page, game::page_credits, "credits"},
    {Screen::page, game::page_challenges, "challenges"},
    {Screen::page, game::page_achievements, "achievements"},
    {Screen::page, game::page_garage, "garage"},
    {Screen::page, game::page_shop_car, "dealership"},
    {Screen::page, game::page_shop_color, "paint shop"},
    {Screen::page, game::page_shop_pwrups, "power-up store"},
    {Screen::page, game::page_shop_freeway, "freeway shop"},
    {Screen::page, game::page_shop_game, "token page"},
    {Screen::question, 0, "message box"},
    {Screen::pause, 0, "pause menu"},
    {Screen::game_over, 0, "game-over page"},
};

// Gives a failure message enough to find the control: kind, id, index and the box corners in whole
// pixels.
std::string describe(const game::focus_entry& e) {
  return fmt::format("{}#{}[{}] ({:.0f},{:.0f})-({:.0f},{:.0f})", e.kind, e.id, e.index, e.box.l, e.box.t, e.box.r,
                     e.box.b);
}

// Uses the game's own list of focus targets, so a control missing from that list is not checked.
// It records failures without stopping, and one pass can report several bad boxes.
void expect_laid_out(engine::World& w, const std::string& where) {
  const auto all = game::focus_targets(w);
  // The guide is turned by taps (and Enter) anywhere; every other screen has controls.
  if (w.all_of_kind("menu_guide").empty()) {
    EXPECT_FALSE(all.empty()) << where << ": no control can be reached";
  }
  const double W = w.view_width(), H = w.view_height();
  for (size_t a = 0; a < all.size(); ++a) {
    const auto& b = all[a].box;
    // A scrolled row's cards stand off screen until the row brings them in.
    EXPECT_TRUE(all[a].scrolls || (b.l >= 0 && b.t >= 0 && b.r <= W && b.b <= H))
        << where << ": " << describe(all[a]) << " leaves the view " << W << "x" << H;
    // Starting after a compares each pair once. Scrolled cards are exempt from the view test above
    // but not from this one.
    for (size_t c = a + 1; c < all.size(); ++c) {
      const auto& o = all[c].box;
      // Boxes overlap only if they do so on both axes, by more than half a pixel. One ending at
      // 100 and another starting at 99.5 count as touching; a start at 99 is an overlap if the
      // other axis agrees.
      const bool overlap = b.l < o.r - 0.5 && o.l < b.r - 0.5 && b.t < o.b - 0.5 && o.t < b.b - 0.5;
      EXPECT_FALSE(overlap) << where << ": " << describe(all[a]) << " overlaps " << describe(all[c]);
    }
  }
}

class Layout : public ::testing::TestWithParam<Case> {
 protected:
  // Brings a fresh session to the wanted screen. A failed ASSERT returns from this method only, so
  // the caller has to check for a fatal failure itself.
  void open(test::Harness& h, const Case& c) {
    auto& w = h.world();
    auto& s = h.state();
    // Set before the scene changes, so that the pages opened below already find these cars, this
    // rank and these tokens.
    s.cars_owned = {"i5000", "Clever"};
    s.max_rank = 1;
    s.tokens = 100000;
    ASSERT_EQ(h.run("set lives 0\ngoto menu_scene\nframes 90").error, "");
    switch (c.screen) {
      case Screen::page:
        // The script above has already gone to the menu scene, so the main menu needs no opening.
        if (c.page != game::page_main) game::open_page(w, c.page);
        break;
      case Screen::question:
        game::open_question(w, "?", game::msg_button::rate_game);
        break;
      case Screen::pause:
      case Screen::game_over:
        ASSERT_EQ(h.run("goto run_scene\nframes 200").error, "");
        if (c.screen == Screen::pause) {
          ASSERT_EQ(h.run("key p").error, "");
        } else {
          // With health at 1 a single hit should end the run; the check for menu_gameover makes
          // sure it did before any layout is measured.
          s.health = 1;
          w.first<game::player_car>()->take_hit();
          ASSERT_EQ(h.run("frames 600").error, "");
          ASSERT_FALSE(w.all_of_kind("menu_gameover").empty());
        }
        break;
    }
    // Every screen gets these frames after it is opened, and boxes are measured only then.
    ASSERT_EQ(h.run("frames 120").error, "");
  }
};

TEST_P(Layout, every_control_inside_the_view_and_none_overlapping_at_every_shape_and_after_a_resize) {
  const Case& c = GetParam();
  for (const Shape& start : shapes) {
    auto o = test::headless_options();
    // The display size is turned into a view width first, so the session does not get the raw
    // window width.
    o.view_w = engine::view_for_display(start.w, start.h).w;
    test::Harness h(o);
    open(h, c);
    // Without this the layout would be measured on whatever screen the failed setup left behind.
    if (HasFatalFailure()) return;
    expect_laid_out(h.world(), fmt::format("{} at {}x{}", c.name, start.w, start.h));
    // The window changes shape under the open page, to every other shape and back.
    for (const Shape& next : shapes) {
      // The starting shape was measured before the loop. A page opened at 1280 goes to 1024 and
      // then to 2560 in the same session, without being reopened.
      if (next.w == start.w) continue;
      ASSERT_EQ(h.run(fmt::format("resize {} {}\nframes 2", next.w, next.h)).error, "");
      expect_laid_out(h.world(), fmt::format("{} opened at {}x{}, resized to {}x{}", c.name, start.w, start.h,
                                             next.w, next.h));
    }
  }
}

// GoogleTest accepts only letters, digits and underscores in these names, so game-over page
// becomes game_over_page. Case names must still differ after that replacement. The cast is needed
// because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Pages, Layout, ::testing::ValuesIn(cases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

}  // namespace
