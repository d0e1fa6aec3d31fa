// The page stack, going back, and what a full-screen page does to the objects beneath it.
#include "ui_fixture.h"

#include "text/strings.h"
#include "widgets/button.h"
#include "widgets/button_med_back.h"
#include "widgets/msg_box.h"

#include <algorithm>

namespace ui_test {

namespace {

using Stack = std::vector<int>;

int count_of(const std::vector<int>& v, int x) { return static_cast<int>(std::count(v.begin(), v.end(), x)); }

}  // namespace

using Navigation = UiFixture;

// Each forward step pushes the page being left and each back step pops one: 47 goes to 49 with
// {47}, then to 57 with {47, 49}, and two back keys return to 47 with an empty stack.
TEST_F(Navigation, shops_dealership_and_back_twice_walk_the_stack_then_ask_to_quit) {
  main_menu();
  auto* host = world().first<ui_test_host>();
  struct Step {
    int press_action;  // -1: the back key
    Stack stack;
    int current;
    bool sign_turns;
  } steps[] = {
      {game::button::shops, {47}, 49, true},
      {game::button::car_dealership, {47, 49}, 57, false},
      {-1, {47}, 49, false},
      {-1, {}, 47, true},
  };
  for (const auto& s : steps) {
    // Reset on each step, because the sign must turn only when page 47 is left or reached, not
    // between 49 and 57.
    host->turn_sign = 0;
    if (s.press_action >= 0) {
      // Widgets start disabled, so the button is enabled by hand. press() is called directly, so
      // its position does not matter.
      auto& b = world().create<game::button>(0, 0);
      b.action = s.press_action;
      b.disabled = 0;
      b.press();
    } else {
      run("key back");
    }
    EXPECT_EQ(state().previous_pages, s.stack) << "after " << s.press_action;
    EXPECT_EQ(state().current_page, s.current) << "after " << s.press_action;
    EXPECT_EQ(host->turn_sign == 1, s.sign_turns) << "after " << s.press_action;
    ASSERT_NE(page(s.current), nullptr);
    frames(40);
    // Only the page in front is left once the slides are over.
    EXPECT_EQ(world().count<ui_test_page>(), 1);
  }
  EXPECT_EQ(world().count<game::msg_box>(), 0);
  // With the stack empty and page 47 in front, one more back key asks the question instead of
  // changing the page.
  run("key back");
  auto* box = world().first<game::msg_box>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "DO YOU WANT TO QUIT?");
  EXPECT_EQ(box->type, 2);
  auto* no = box->btn1.get();
  auto* yes = box->btn2.get();
  ASSERT_TRUE(no && yes);
  EXPECT_EQ(no->text, "NO");
  EXPECT_EQ(no->type, game::msg_button::close);
  EXPECT_EQ(yes->text, "YES");
  EXPECT_EQ(yes->type, game::msg_button::quit);
  // NO is the first button and stands on the left, the reverse of a box that offers YES first.
  EXPECT_GT(yes->x, no->x);
}

TEST_F(Navigation, popping_zero_creates_nothing_and_the_run_buttons_return_after_045_s) {
  run("goto run_scene\nframes 1");
  clear_scene();
  world().create<game::back_stack>(0, 0);
  auto& game_over_button = world().create<game::button>(640, 500);
  game_over_button.action = game::button::shops_in_run;
  game_over_button.disabled = 0;
  game_over_button.press();
  // No menu page is open during a run, so the value pushed is 0. Popping it later gives no page to
  // create, which is why the current page stays 56.
  EXPECT_EQ(state().previous_pages, Stack{0});
  EXPECT_EQ(state().current_page, 56);
  EXPECT_EQ(game_over_button.disabled, 1);
  frames(40);
  sounds();

  run("key back");
  EXPECT_EQ(count_of(sounds(), 45), 1);
  EXPECT_TRUE(state().previous_pages.empty());
  EXPECT_EQ(state().current_page, 56);
  EXPECT_EQ(pages(56).size(), 1u) << "nothing new is created";
  // The page is still there but already sliding out, so the count of one above is the old page.
  EXPECT_TRUE(pages(56)[0]->leaving());
  // The key came up in the last frame of `key back`; 0.45 s later the buttons take taps.
  frames(engine::seconds(0.45) - 1);
  // Checked one frame before the delay ends and again on the frame it ends, which fixes the delay
  // to the exact frame.
  EXPECT_EQ(game_over_button.disabled, 1);
  frames(1);
  EXPECT_EQ(game_over_button.disabled, 0);

  frames(20);
  EXPECT_TRUE(pages(56).empty());
  // The stack is empty again, but the current page is 56 and not 47, so the key neither sounds nor
  // opens the quit question.
  run("key back");
  EXPECT_TRUE(sounds().empty()) << "an empty stack outside the main menu is silent";
  EXPECT_EQ(state().current_page, 56);
  EXPECT_EQ(world().count<game::msg_box>(), 0);
}

TEST_F(Navigation, back_key_during_a_message_box_answers_the_box_not_the_stack) {
  main_menu();
  // open_page() also records the page it leaves, which is where the {47} checked below comes from.
  game::open_page(world(), 57);
  frames(40);
  // At quality 0 the box takes input at once, so the back key can follow without waiting for a
  // rise.
  state().vquality = 0;
  auto& box = world().create<game::msg_box>(0, 0);
  box.type = 1;
  box.text = "YOU ALREADY OWN THIS COLOR";
  box.btn1_text = "OK";
  box.show_box();
  sounds();
  run("key back");
  EXPECT_EQ(sounds(), std::vector<int>{45});
  EXPECT_EQ(state().previous_pages, Stack{47});
  EXPECT_EQ(state().current_page, 57);
  frames(3);
  EXPECT_EQ(world().count<game::msg_box>(), 0);
  EXPECT_EQ(world().count<game::msg_button>(), 0);
  ASSERT_NE(page(57), nullptr);
  EXPECT_FALSE(page(57)->leaving());
  // The dealership is still at rest: the host behind it stays suspended.
  EXPECT_TRUE(world().first<ui_test_host>()->suspended());
  EXPECT_FALSE(page(57)->suspended());
}

TEST_F(Navigation, the_back_button_takes_taps_from_four_frames_after_arrival) {
  // Created between frames, the page arrives in its 30th frame and settles in its 34th.
  for (const auto& [release_frame, taken] : {std::pair{33, false}, std::pair{34, true}}) {
    clear_scene();
    world().create<game::back_stack>(0, 0);
    state().previous_pages = {47};
    state().current_page = 52;
    game::create_page(world(), 52);
    sounds();
    // The script below runs two more frames, and the release falls in the last: 31 + 2 = 33 is one
    // frame too early, 32 + 2 = 34 is just in time.
    frames(release_frame - 2);
    run("press 128 59\nframes 1\nrelease 128 59\nframes 1");
    EXPECT_EQ(state().previous_pages.empty(), taken) << "release in frame " << release_frame;
    const auto heard = sounds();
    // The arrival sound is heard in both cases, so the page was in place and only the button was
    // not ready.
    EXPECT_EQ(count_of(heard, 46), 1);
    EXPECT_EQ(count_of(heard, 45), taken ? 1 : 0);
  }
}

TEST_F(Navigation, a_page_at_rest_suspends_the_rest_until_it_starts_leaving) {
  world().create<game::back_stack>(0, 0);
  auto& behind = world().create<ui_test_list>(0, 0);
  auto* p = dynamic_cast<ui_test_page*>(game::create_page(world(), 53));
  ASSERT_NE(p, nullptr);
  auto* back = p->back_button.get();
  ASSERT_NE(back, nullptr);
  frames(10);
  // The page starts at 720 and rises 24 a frame, so after 10 frames it is at 480 and its back
  // button at 539; it reaches 0 in frame 30.
  EXPECT_DOUBLE_EQ(p->offset, 720 - 24 * 10);
  EXPECT_DOUBLE_EQ(back->y, p->offset + 59) << "widgets slide with the page";
  EXPECT_FALSE(behind.suspended());
  frames(30);
  EXPECT_TRUE(behind.suspended());
  EXPECT_FALSE(back->suspended());
  EXPECT_FALSE(world().first<game::back_stack>()->suspended());
  // No frame runs before the next checks: slide_out() itself must wake the list and disable the
  // back button.
  p->slide_out();
  EXPECT_FALSE(behind.suspended()) << "the screen beneath shows while the page leaves";
  EXPECT_EQ(back->disabled, 1);
  frames(31);
  EXPECT_EQ(world().count<ui_test_page>(), 0);
  EXPECT_EQ(world().count<game::button_med_back>(), 0) << "the page's widgets go with it";
}

TEST_F(Navigation, a_slide_out_during_the_slide_in_still_takes_the_page_off_screen) {
  for (const bool from_start : {true, false}) {
    clear_scene();
    auto* p = dynamic_cast<ui_test_page*>(game::create_page(world(), 58));
    // Twelve frames bring the page to 720 - 288 = 432, well short of its place. The other round
    // turns it back before it has moved at all.
    if (!from_start) frames(12);
    sounds();
    p->slide_out();
    frames(40);
    EXPECT_EQ(world().count<ui_test_page>(), 0) << from_start;
    EXPECT_EQ(count_of(sounds(), 46), 0) << "a page that never arrived plays no arrival";
  }
}

}  // namespace ui_test
