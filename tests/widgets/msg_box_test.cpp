// The message box: plain and animated showing, and what each button action does.
#include "ui_fixture.h"

#include "persistence/de_crypt_string.h"
#include "pages/purchase.h"
#include "widgets/msg_box.h"
#include "state/web_addresses.h"

namespace ui_test {

namespace {

// The answer is built from the first action alone, even when the second button carries a different
// one. The fields are all filled before show_box() puts the box up.
game::msg_box& open_box(engine::World& w, int first_action, int second_action = 0, const std::string& car = "",
                        int g = 0) {
  auto& box = w.create<game::msg_box>(0, 0);
  box.type = 2;
  box.text = "ARE YOU SURE?";
  box.btn1_text = "YES";
  box.btn1_type = first_action;
  box.btn2_text = "NO";
  box.btn2_type = second_action;
  box.payload.car = car;
  box.payload.g = g;
  box.answer = game::purchase_answer(first_action);
  box.show_box();
  return box;
}

}  // namespace

using MessageBox = UiFixture;

// Quality 0 shows the box in place at once. Quality 2 starts it 612 away and lets it rise, and a
// press counts only once it has risen: a tap after 10 frames is ignored, one after 20 is answered.
TEST_F(MessageBox, plain_box_shows_at_once_and_animated_box_rises_before_taking_presses) {
  struct Case {
    int vquality;
    int frames_before_press;
    bool answered;
  } cases[] = {
      {0, 0, true},
      {2, 10, false},  // still rising
      {2, 20, true},
  };
  for (const auto& c : cases) {
    clear_scene();
    auto& behind = world().create<ui_test_list>(0, 0);
    state().vquality = c.vquality;
    auto& box = open_box(world(), game::msg_button::close);
    if (c.vquality == 0) {
      EXPECT_TRUE(behind.suspended());
      EXPECT_EQ(box.ReadyToDraw, 1);
      EXPECT_EQ(box.main_offset, 0);
    } else {
      EXPECT_FALSE(behind.suspended()) << "suspended after the snapshot";
      EXPECT_DOUBLE_EQ(box.main_offset, 612);
    }
    frames(c.frames_before_press);
    // By frame 10 the list is already suspended although the box is still moving, so suspension
    // comes earlier than the first accepted press.
    EXPECT_TRUE(behind.suspended());
    auto* first = box.btn1.get();
    ASSERT_NE(first, nullptr);
    // A tap on the button itself, where it stands now.
    run("tap " + std::to_string(first->x) + " " + std::to_string(first->y));
    // An early tap is dropped, not kept for later: in the 10-frame case over 30 frames have passed
    // by the check, and the box still stands.
    frames(20);
    EXPECT_EQ(world().count<game::msg_box>() == 0, c.answered) << c.vquality << " " << c.frames_before_press;
    EXPECT_EQ(behind.suspended(), !c.answered);
  }
}

TEST_F(MessageBox, a_box_answers_one_press_only) {
  state().vquality = 0;
  auto& box = open_box(world(), game::msg_button::rate_game, game::msg_button::close);
  auto* yes = box.btn1.get();
  auto* no = box.btn2.get();
  // No frame runs between the two presses, so the first must disable the other button immediately.
  // One sound 44 and one address show that the second press did nothing.
  yes->press();
  EXPECT_EQ(no->disabled, 1);
  no->press();
  EXPECT_EQ(sounds(), std::vector<int>{44});
  EXPECT_EQ(h.session().take_urls(), std::vector<std::string>{game::game_site});
}

TEST_F(MessageBox, each_action_does_what_it_says) {
  struct Case {
    int action;
    int press_sound;
  } cases[] = {{0, 45}, {2, 44}, {3, 44}, {4, 44}, {5, 44}, {6, 44}, {7, 44}, {8, 44}};
  for (const int vquality : {0, 3}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("vquality " + std::to_string(vquality) + " action " + std::to_string(c.action));
      clear_scene();
      // Emptied so that the count at the end of the round covers this action alone.
      h.session().take_urls();
      world().create<game::back_stack>(0, 0);
      auto& behind = world().create<ui_test_list>(0, 0);
      // A shop page in front of the main menu, for the actions that refresh one.
      const int shop = c.action == 5 ? 58 : c.action == 6 ? 59 : c.action == 8 ? 61 : 57;
      // The stack and the current page are written by hand, so a push shows clearly: the token
      // action must turn {47, 49} into {47, 49, shop}.
      state().previous_pages = {47, 49};
      state().current_page = shop;
      game::create_page(world(), shop);
      frames(40);
      state().vquality = vquality;
      // The two lists run in parallel: Clever is at index 1 with colour 255. Choosing it (action
      // 3) must therefore save "1" and select 255, while buying a car (action 4) must save "3",
      // the place after these three.
      state().cars_owned = {"i5000", "Clever", "Racer"};
      state().cars_color = {16777215, 255, 65280};
      state().selected_car = "i5000";
      auto& box = open_box(world(), c.action, 0, "Clever", 1);
      auto* yes = box.btn1.get();
      // Longer than the rise, so the animated box is ready before the press; the sounds of that
      // time are then thrown away.
      frames(25);
      sounds();
      yes->press();
      // The four buy answers spend the tokens (sound 43); a bought car goes to the wheel, a
      // bought colour (the box's colour, 0 here) onto the car.
      const bool buys = c.action == 4 || c.action == 5 || c.action == 6 || c.action == 8;
      const bool buys_car = c.action == 4;
      const std::vector<int> heard = buys ? std::vector<int>{c.press_sound, 43} : std::vector<int>{c.press_sound};
      EXPECT_EQ(sounds(), heard);
      // Enough for the box to close and, with action 2, for the shop to slide out and page 60 to
      // come in.
      frames(60);
      EXPECT_EQ(world().count<game::msg_box>(), 0);
      const bool tokens = c.action == 2;
      EXPECT_EQ(state().current_page, tokens ? 60 : shop);
      const std::vector<int> expected_stack = tokens ? std::vector<int>{47, 49, shop} : std::vector<int>{47, 49};
      EXPECT_EQ(state().previous_pages, expected_stack);
      EXPECT_EQ(page(60) != nullptr, tokens);
      EXPECT_EQ(page(shop) == nullptr, tokens) << "the shop slid away for the token page";
      if (!tokens) {
        const int refreshes = page(shop)->refreshes;
        EXPECT_EQ(refreshes, c.action == 4 || c.action == 5 || c.action == 6 || c.action == 8 ? 1 : 0);
        // The shop page stays at rest with everything else suspended again.
        EXPECT_FALSE(page(shop)->suspended());
        EXPECT_FALSE(world().first<game::back_stack>()->suspended());
        EXPECT_TRUE(behind.suspended());
      }
      EXPECT_EQ(state().selected_car, c.action == 3 || buys_car ? "Clever" : "i5000");
      // Action 3 brings the chosen car's own colour and action 5 the box's colour; after the
      // others, a car purchase included, the colour is white.
      EXPECT_EQ(state().selected_color, c.action == 3 ? 255 : c.action == 5 ? 0 : game::white);
      auto& ini = world().storage();
      ini.open("save_data.ini");
      const std::string active = ini.read_string("game", "active_car", "");
      ini.close();
      // The index is stored encrypted. A missing key reads as an empty string, which is compared
      // as it is and not decrypted.
      EXPECT_EQ(active.empty() ? std::string() : game::de_crypt_string(active), c.action == 3 ? "1" : buys_car ? "3" : "");
      EXPECT_EQ(h.session().take_urls().size(), c.action == 7 ? 1u : 0u);
      // The save file lasts from round to round, so the key must go or the next action would find
      // this one's car.
      if (c.action == 3 || buys_car) {
        ini.open("save_data.ini");
        ini.key_delete("game", "active_car");
        ini.close();
      }
      // clear_scene() removes instances but leaves the global state, so what actions 3, 4 and 5
      // changed is put back here.
      state().selected_car = "i5000";
      state().selected_color = game::white;
    }
  }
}

TEST_F(MessageBox, yes_to_the_quit_question_ends_the_program) {
  state().vquality = 0;
  auto& box = open_box(world(), game::msg_button::close, game::msg_button::quit);
  EXPECT_FALSE(world().services().quit_requested());
  // The press only raises a request on the services, and does so without a frame being run, so the
  // test itself carries on.
  box.btn2.get()->press();
  EXPECT_TRUE(world().services().quit_requested());
}

TEST_F(MessageBox, the_refresh_comes_whether_yes_or_no_is_pressed) {
  world().create<game::back_stack>(0, 0);
  state().current_page = 58;
  game::create_page(world(), 58);
  frames(40);
  state().vquality = 0;
  // The second button gets the default action 0, yet pressing it must refresh page 58 exactly as a
  // purchase would.
  auto& box = open_box(world(), game::msg_button::buy_color);
  box.btn2.get()->press();
  frames(5);
  EXPECT_EQ(world().count<game::msg_button>(), 0);
  EXPECT_EQ(page(58)->refreshes, 1);
}

}  // namespace ui_test
