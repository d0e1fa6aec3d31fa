#include "front_fixture.h"

#include "text/strings.h"
#include "widgets/button.h"
#include "pages/menu_credits.h"
#include "pages/menu_guide.h"
#include "pages/menu_hub_pages.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"

namespace front_test {
namespace {

class CreditsGuide : public FrontTest {
 protected:
  void at_main_menu() {
    boot(installed_save(2));
    ASSERT_TRUE(frames_until([&] { auto* m = world().first<game::menu_main>(); return m && m->arrived(); }, 60));
  }
  game::menu_guide* guide() { return world().first<game::menu_guide>(); }
};

TEST_F(CreditsGuide, credits_stand_still_until_a_tap_below_the_title_bar) {
  at_main_menu();
  game::open_page(world(), game::page_credits);
  game::menu_credits* page = nullptr;
  ASSERT_TRUE(frames_until([&] { return (page = world().first<game::menu_credits>()) && !page->disabled; }, 60));
  EXPECT_NE(page->credits_text.find("2014-" + std::to_string(world().services().today().year)), std::string::npos);
  const double start = page->movement;
  struct Step {
    int y, stop;
  } steps[] = {{60, 1}, {400, 0}, {400, 1}};
  for (const auto& s : steps) {
    run("tap 640 " + std::to_string(s.y) + "\nframes 10");
    EXPECT_EQ(page->stop, s.stop) << s.y;
  }
  EXPECT_LT(page->movement, start);
}

TEST_F(CreditsGuide, guide_types_each_page_steps_back_and_closes_to_the_page_that_opened_it) {
  at_main_menu();
  dynamic_cast<game::button*>(world().first<game::menu_main>()->objects_array[1].get())->press();  // HELP
  ASSERT_EQ(state().current_page, game::page_guide);
  ASSERT_TRUE(frames_until([&] { return guide() && guide()->texting; }, 120));
  run("tap 640 400");
  EXPECT_EQ(guide()->enabled, 1);
  EXPECT_EQ(guide()->viewed_string, guide()->text_string[0]);
  for (int page = 1; page <= 3; ++page) {
    run("tap 640 400");
    ASSERT_TRUE(frames_until([&] { return guide()->page == page && guide()->texting; }, 60));
    run("tap 640 400");
  }
  EXPECT_TRUE(host()->suspended());
  run("key back");
  EXPECT_EQ(guide()->page, 2);
  EXPECT_EQ(guide()->viewed_string, "");
  ASSERT_TRUE(frames_until([&] { return guide()->texting; }, 5));
  // Back counts only once a page is complete.
  run("key back");
  EXPECT_EQ(guide()->page, 2);
  for (int page = 1; page >= 0; --page) {
    run("tap 640 400\nkey back");
    ASSERT_EQ(guide()->page, page);
    ASSERT_TRUE(frames_until([&] { return guide()->texting; }, 5));
  }
  run("key back");
  EXPECT_FALSE(host()->suspended());
  EXPECT_TRUE(frames_until([&] { return guide() == nullptr; }, engine::F + 5));
  EXPECT_EQ(state().current_page, game::page_main);
  EXPECT_NE(world().first<game::menu_main>(), nullptr);
}

}  // namespace
}  // namespace front_test
