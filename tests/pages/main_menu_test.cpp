/*
 * Exercises the main menu on a save that is past its first start: the buttons it offers for a
 * given state, the turning sign, the news ticker, the header and the keyboard focus. Tests change
 * the state, press buttons or send scripted input, then run frames until the hub or its host shows
 * the result. Hubs take time to come in, so arrive() stands between opening one and using its
 * buttons.
 */
#include "front_fixture.h"

#include "text/strings.h"
#include "widgets/button.h"
#include "widgets/button_mini.h"
#include "pages/menu_main.h"
#include "pages/menu_shop.h"
#include "pages/menu_extras.h"
#include "widgets/focus.h"
#include "widgets/page_ids.h"

#include <set>

namespace front_test {
namespace {

class MainMenu : public FrontTest {
 protected:
  // A new visit of the menu with the state as it stands (as after a run).
  void revisit() {
    // Entering the scene again builds the hub from the changed state, which is how the tables of
    // cases below see their effect.
    run("goto menu_scene\nframes 1\n");
    arrive<game::menu_main>();
  }
  // Waits up to 60 frames for the hub to exist and to have arrived. A timeout is recorded as a
  // failure but does not stop the caller, which may then get null or a hub still on its way.
  template <class Hub>
  Hub* arrive() {
    Hub* hub = nullptr;
    EXPECT_TRUE(frames_until([&] { return (hub = world().first<Hub>()) && hub->arrived(); }, 60));
    return hub;
  }
  // Rows count from 0 in the order of objects_array and must not be negative. The result is null
  // when the hub is absent, the row is past the end or the object there is not a button.
  template <class Hub>
  game::button* button_at(int row) {
    auto* hub = world().first<Hub>();
    if (!hub || row >= static_cast<int>(hub->objects_array.size())) return nullptr;
    return dynamic_cast<game::button*>(hub->objects_array[static_cast<size_t>(row)].get());
  }
};

TEST_F(MainMenu, play_starts_the_run_until_a_rank_or_a_bought_freeway_opens_the_play_hub) {
  boot(installed_save(2));
  // Rank 1 without a bought freeway is enough for the hub, and so is one freeway at rank 0. With
  // neither there is nothing to choose, and play starts the run directly.
  struct Case {
    int max_rank;
    std::vector<int> bbgs;
    int action;
  } cases[] = {
      {0, {}, game::button::start_run},
      {1, {}, game::button::play_hub},
      {0, {4}, game::button::play_hub},
  };
  for (const auto& c : cases) {
    state().max_rank = c.max_rank;
    state().bbgs = c.bbgs;
    revisit();
    ASSERT_NE(button_at<game::menu_main>(0), nullptr);
    EXPECT_EQ(button_at<game::menu_main>(0)->action, c.action) << c.max_rank;
  }
}

TEST_F(MainMenu, play_leaves_for_the_run_within_two_seconds) {
  boot(installed_save(2));
  arrive<game::menu_main>();
  button_at<game::menu_main>(0)->press();
  EXPECT_EQ(host()->game_started, 1);
  // The limit is two seconds' worth of frames plus two to spare.
  EXPECT_TRUE(frames_until([&] { return world().scene() == "run_scene"; }, engine::seconds(2) + 2));
}

TEST_F(MainMenu, garage_takes_the_place_of_help_with_two_cars_and_help_moves_to_the_more_hub) {
  boot(installed_save(2));
  struct Case {
    std::vector<std::string> owned;
    int main_second_action;
    bool help_in_more;
  } cases[] = {
      {{"i5000"}, game::button::help, false},
      {{"i5000", "Clever"}, game::button::garage, true},
  };
  for (const auto& c : cases) {
    state().cars_owned = c.owned;
    // Colours run parallel to the owned cars, so both lists are given the same length.
    state().cars_color.assign(c.owned.size(), game::white);
    revisit();
    EXPECT_EQ(button_at<game::menu_main>(1)->action, c.main_second_action);
    button_at<game::menu_main>(3)->press();  // MORE...
    auto* more = arrive<game::menu_extras>();
    ASSERT_NE(more, nullptr);
    // The whole hub is searched, as the row of help is not what matters here. Credits, in
    // contrast, must be the last row with or without help.
    bool help = false;
    for (auto& o : more->objects_array)
      if (auto* b = dynamic_cast<game::button*>(o.get())) help = help || b->action == game::button::help;
    EXPECT_EQ(help, c.help_in_more);
    EXPECT_EQ(button_at<game::menu_extras>(static_cast<int>(more->objects_array.size()) - 1)->action,
              game::button::credits);
  }
}

TEST_F(MainMenu, the_sign_turns_to_the_shops_face_and_back) {
  boot(installed_save(2));
  arrive<game::menu_main>();
  button_at<game::menu_main>(2)->press();  // SHOPS
  // Counts frames from 0 until the other face shows, so 10 to 18 means the 11th to the 19th frame.
  // The face has to change in the course of the turn, not at its start; -1 means it did not change
  // within 40 frames.
  int turned_at = -1;
  for (int f = 0; f < 40 && turned_at < 0; ++f) {
    frames(1);
    if (host()->face() == 1) turned_at = f;
  }
  EXPECT_GE(turned_at, 10);
  EXPECT_LE(turned_at, 18);
  // turn_sign returns to 0 when the sign is at rest, and offset must then be exactly 0 so that no
  // remainder builds up over later turns.
  ASSERT_TRUE(frames_until([&] { return host()->turn_sign == 0; }, 40));
  EXPECT_EQ(host()->offset, 0);
  EXPECT_EQ(state().current_page, game::page_shop);

  arrive<game::menu_shop>();
  button_at<game::menu_shop>(0)->press();  // GO BACK
  ASSERT_TRUE(frames_until([&] { return host()->turn_sign == 0 && host()->face() == 0; }, 40));
  EXPECT_EQ(host()->offset, 0);
  EXPECT_EQ(state().current_page, game::page_main);
}

TEST_F(MainMenu, a_turn_asked_for_during_a_turn_still_ends_facing_the_player) {
  boot(installed_save(2));
  arrive<game::menu_main>();
  host()->start_sign_turn();
  // After 15 frames the first turn is about where the face changes, so the second request meets a
  // sign in motion. The limit of 80 frames is twice what a single turn is allowed above.
  frames(15);
  host()->start_sign_turn();
  EXPECT_TRUE(frames_until([&] { return host()->turn_sign == 0; }, 80));
  EXPECT_EQ(host()->offset, 0);
}

TEST_F(MainMenu, the_ticker_restarts_at_1100_once_fully_out_at_the_left) {
  boot(installed_save(2));
  EXPECT_EQ(host()->news_string, game::strings(world(), 0));
  ASSERT_GT(host()->news_xmax, 1000);
  // Placed just before the end to save the long wait. With news_xmax at 2000 the position goes
  // from -1997 to -2001, 4 a frame, and the next frame sets exactly 1100 without a further step.
  host()->news_xpos = -host()->news_xmax + 3;
  frames(1);
  EXPECT_EQ(host()->news_xpos, -host()->news_xmax - 1);
  frames(1);
  EXPECT_EQ(host()->news_xpos, 1100);
}

TEST_F(MainMenu, header_taps_flip_the_details_and_open_the_makers_page_in_the_language) {
  boot(installed_save(2, "", "language = it\n"));
  arrive<game::menu_main>();
  run("tap 40 40");
  EXPECT_EQ(host()->show_details, 1);
  // The second tap on the same spot closes the details again, and the tap at the right opens the
  // page whose address ends in the saved language.
  run("tap 40 40\ntap 1200 20");
  EXPECT_EQ(host()->show_details, 0);
  const auto urls = h->session().take_urls();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].substr(urls[0].size() - 3), "it/");
}

// The maker's logo stays on screen and opens the maker's page at every window shape, the 4:3
// ones (views under 1096 wide) included.
TEST_F(MainMenu, the_makers_logo_is_on_screen_and_taps_open_the_page_at_every_shape) {
  boot(installed_save(2));
  arrive<game::menu_main>();
  for (const char* display : {"1024 768", "1100 720", "1152 720", "1280 720", "2560 1080"}) {
    run(std::string("resize ") + display + "\nframes 2");
    const double W = world().view_width();
    // The two logos are separate sprites, so the edges are worked out from the one in use. Its
    // left edge is the position less the sprite's origin, and its right edge is that plus the
    // width.
    const auto* logo = world().assets().sprite(host()->xlogo_sprite ? "logo_studio_large" : "logo_studio_small");
    ASSERT_NE(logo, nullptr);
    EXPECT_LE(host()->topbar_xlogo_x - logo->xorigin + logo->width, W) << display;
    EXPECT_GE(host()->topbar_xlogo_x - logo->xorigin, W - 400) << display;
    // Empties the list of opened addresses, so that the one counted below comes from this tap.
    h->session().take_urls();
    run("tap " + std::to_string(static_cast<int>(host()->topbar_xlogo_x)) + " 20");
    EXPECT_EQ(h->session().take_urls().size(), 1u) << display;
  }
}

// Tab shows the ring first, then visits every control of the menu once before it comes round;
// Shift+Tab goes back the same way.
TEST_F(MainMenu, tab_walks_every_control_once_and_shift_tab_walks_back) {
  boot(installed_save(2));
  arrive<game::menu_main>();
  // Names the focused control by id and position together, or "none" without a focus, so that
  // stops can be compared as text.
  const auto at = [&] {
    const auto f = game::focused_control(world());
    return f ? std::to_string(f->id) + "@" + std::to_string(f->x) + "," + std::to_string(f->y) : std::string("none");
  };
  run("key tab");
  const std::string first = at();
  ASSERT_NE(first, "none");
  const size_t n = game::focus_targets(world()).size();
  ASSERT_GT(n, 4u);
  std::vector<std::string> forward{first};
  // Starts at 1 because the first Tab has already given the first stop. The set below has n
  // members only if no stop was visited twice.
  for (size_t i = 1; i < n; ++i) {
    run("key tab");
    forward.push_back(at());
  }
  EXPECT_EQ(std::set<std::string>(forward.begin(), forward.end()).size(), n);
  run("key tab");
  EXPECT_EQ(at(), first);
  // Shift stays down for the whole walk back and is released at the end. The focus is on the first
  // stop again, so with 6 controls the stops come as 5, 4, 3, 2, 1.
  run("key shift down");
  for (size_t i = n - 1; i > 0; --i) {
    run("key tab");
    EXPECT_EQ(at(), forward[i]);
  }
  run("key shift up");
}

}  // namespace
}  // namespace front_test
