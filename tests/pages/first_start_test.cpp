/*
 * Plays a first start from an empty save folder through frames, taps and keys: the intro pages,
 * the choice among three cars, the hand-over to the menu and a restart on what was saved.
 * complete_page() and choose() wait for the screen to be ready before they act, so the tests read
 * as a player's steps. A page must be completed before the tap that turns it, because a tap during
 * typing just shows the rest of the text.
 */
#include "front_fixture.h"

#include "pages/intro_first_car.h"
#include "pages/intro_pages.h"

namespace front_test {
namespace {

class FirstStart : public FrontTest {
 protected:
  // Looked up anew at each call and null until the intro exists, so waiting conditions test it
  // first.
  game::intro* mascot() { return world().first<game::intro>(); }
  // The current page typed out and complete (a tap shows the rest at once).
  void complete_page(int page) {
    ASSERT_TRUE(frames_until([&] { return mascot() && mascot()->page == page && mascot()->texting; }, 900)) << page;
    run("tap 640 600");
    ASSERT_EQ(mascot()->enabled, 1);
    ASSERT_EQ(mascot()->viewed_string, mascot()->text_string[static_cast<size_t>(page)]);
  }
  // Taps the button of this type where it stands at that moment, so the drop must be over first. A
  // type that no button has taps nothing.
  void choose(int type) {
    ASSERT_TRUE(frames_until([&] { return world().count<game::button_first_car>() == 3; }, 10));
    frames(45);  // the buttons drop into place
    for (auto* b : world().all<game::button_first_car>())
      if (b->type == type) run("tap " + std::to_string(static_cast<int>(b->x)) + " " + std::to_string(static_cast<int>(b->y)));
  }
};

TEST_F(FirstStart, intro_choice_and_gift_are_saved_and_the_next_start_drives_that_car) {
  boot("");
  for (int page = 0; page < 4; ++page) {
    complete_page(page);
    run("tap 640 600");
  }
  complete_page(4);
  run("tap 640 600");  // taps do nothing while a car must be chosen
  EXPECT_EQ(mascot()->page, 4);
  choose(2);
  EXPECT_EQ(state().selected_car, "Smally");
  complete_page(5);

  // Back on the gift page offers the cars again; the second choice replaces the first.
  run("key back");
  EXPECT_EQ(mascot()->page, 4);
  choose(1);
  complete_page(5);
  run("tap 640 600");
  frames(1);
  EXPECT_EQ(world().scene(), "menu_scene");
  // Choosing a car twice leaves the same 150 tokens.
  EXPECT_EQ(state().tokens, 150);

  EXPECT_EQ(game::de_crypt_string(saved_value("tokens")), "150");
  // One owned car is saved as cars = 0 with its name under car0: the value is the last index, not
  // a count.
  EXPECT_EQ(saved_value("cars"), "0");
  EXPECT_EQ(game::de_crypt_string(saved_value("car0")), "Clever");
  EXPECT_EQ(game::de_crypt_string(saved_value("active_car")), "0");

  restart();
  EXPECT_EQ(world().scene(), "menu_scene");
  ASSERT_NE(host(), nullptr);
  EXPECT_EQ(host()->car_string, "Clever");
  EXPECT_EQ(host()->car_color, game::white);
  EXPECT_EQ(state().cars_owned, std::vector<std::string>{"Clever"});
}

TEST_F(FirstStart, a_tap_while_typing_shows_the_whole_page_and_the_next_tap_moves_on) {
  boot("");
  complete_page(0);
  EXPECT_EQ(mascot()->talktime, 55);
  run("tap 640 600");
  EXPECT_EQ(mascot()->enabled, 0);
  ASSERT_TRUE(frames_until([&] { return mascot()->page == 1; }, 45));
  // The new page starts from empty text and is typed afresh.
  EXPECT_EQ(mascot()->viewed_string, "");
}

TEST_F(FirstStart, with_sound_effects_off_the_logo_still_hands_over_to_the_intro) {
  boot("[settings]\nsoundfx = 0\n");
  frames(1);
  ASSERT_EQ(world().scene(), "intro_scene");
  EXPECT_FALSE(world().audio().group_loaded(1));
  EXPECT_TRUE(frames_until([&] { return mascot() != nullptr; }, 400));
}

}  // namespace
}  // namespace front_test
