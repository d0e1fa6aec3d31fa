/*
 * Checks the credits and guide pages as a player uses them, with taps and the back key, and
 * compares the guide's pictures with the run itself. The page tests boot to the main menu, open a
 * page from there and wait for its state to change, with a limit on frames so that a page that
 * fails to arrive fails the test and does not hang it. The picture test works apart from them: it
 * runs one script per language and compares two screenshots.
 */
#include "front_fixture.h"

#include "platform/image_compare.h"
#include "text/strings.h"
#include "widgets/button.h"
#include "pages/menu_credits.h"
#include "pages/menu_guide.h"
#include "pages/menu_main.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"

namespace front_test {
namespace {

class CreditsGuide : public FrontTest {
 protected:
  // The asserts need a function returning void, and they end only this helper: the calling test
  // goes on after a failure here.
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
  // The lambda looks the page up anew each frame and keeps the pointer for the checks below once
  // the page accepts input.
  ASSERT_TRUE(frames_until([&] { return (page = world().first<game::menu_credits>()) && !page->disabled; }, 60));
  // The closing year comes from the game's own services, so the text must follow their date.
  EXPECT_NE(page->credits_text.find("2014-" + std::to_string(world().services().today().year)), std::string::npos);
  const double start = page->movement;
  struct Step {
    // The tap at y 60 hits the title bar and leaves the text standing; the first at 400 sets it
    // moving and the second stops it again.
    int y, stop;
  } steps[] = {{60, 1}, {400, 0}, {400, 1}};
  for (const auto& s : steps) {
    run("tap 640 " + std::to_string(s.y) + "\nframes 10");
    EXPECT_EQ(page->stop, s.stop) << s.y;
  }
  // Movement falls as the text scrolls, so the ten frames of the middle step must have lowered it.
  EXPECT_LT(page->movement, start);
}

TEST_F(CreditsGuide, guide_types_each_page_steps_back_and_closes_to_the_page_that_opened_it) {
  at_main_menu();
  dynamic_cast<game::button*>(world().first<game::menu_main>()->objects_array[1].get())->press();  // HELP
  ASSERT_EQ(state().current_page, game::page_guide);
  ASSERT_TRUE(frames_until([&] { return guide() && guide()->texting; }, 120));
  // A tap while the text is still being typed completes it at once instead of turning the page.
  run("tap 640 400");
  EXPECT_EQ(guide()->enabled, 1);
  EXPECT_EQ(guide()->viewed_string, guide()->text_string[0]);
  // Each page takes two taps: the first turns to it, the second, once typing has begun, completes
  // it so that the next turn is possible.
  for (int page = 1; page <= 3; ++page) {
    run("tap 640 400");
    ASSERT_TRUE(frames_until([&] { return guide()->page == page && guide()->texting; }, 60));
    run("tap 640 400");
  }
  EXPECT_TRUE(host()->suspended());
  run("key back");
  EXPECT_EQ(guide()->page, 2);
  // Stepping back starts the earlier page's text from nothing, as turning forward does.
  EXPECT_EQ(guide()->viewed_string, "");
  ASSERT_TRUE(frames_until([&] { return guide()->texting; }, 5));
  // Back counts only once a page is complete.
  run("key back");
  EXPECT_EQ(guide()->page, 2);
  for (int page = 1; page >= 0; --page) {
    // The tap completes the text so that back is accepted; the loop goes from page 2 to 1 and then
    // to 0.
    run("tap 640 400\nkey back");
    ASSERT_EQ(guide()->page, page);
    ASSERT_TRUE(frames_until([&] { return guide()->texting; }, 5));
  }
  // On the first page back closes the guide, here even while the text is being typed.
  run("key back");
  EXPECT_FALSE(host()->suspended());
  // The page behind wakes at once, but the guide itself may take about F frames to go.
  EXPECT_TRUE(frames_until([&] { return guide() == nullptr; }, engine::F + 5));
  EXPECT_EQ(state().current_page, game::page_main);
  EXPECT_NE(world().first<game::menu_main>(), nullptr);
}

// The guide's pictures show the run's display as the run shows it, words included: its POINTS
// and TIME labels, cut out of page 2's picture, match the run's own in every language.
TEST(GuidePictures, the_display_labels_follow_the_language_as_in_the_run) {
  for (const char* language : {"it", "es"}) {
    SCOPED_TRACE(language);
    test::TempDir dir;
    const auto run_shot = dir.path / "run.png", guide_shot = dir.path / "guide.png";
    // The display faded in, pause without waiting for the drive-in, HELP, and once the guide is
    // in, straight to page 2 with its text box at the bottom, clear of the labels.
    const std::string script = std::string("set language \"") + language + "\"\ngoto run_scene\nframes 62\n" +
                               "screenshot " + run_shot.string() + "\nset button_pause.disabled 0\ntap 56 664\nframes 10\ntap 640 360\nframes 62\n" +
                               "set menu_guide.page 2\nset menu_guide.text_area_at_top 0\nframes 1\n" +
                               "screenshot " + guide_shot.string() + "\ninstances menu_guide\n";
    const auto r = test::run_script(script);
    ASSERT_EQ(r.error, "");
    ASSERT_FALSE(r.lines.empty());
    // The last line of output is the list of instances. It confirms that page 2 was on screen, as
    // a shot of another page would make the comparison meaningless.
    ASSERT_EQ(nlohmann::json::parse(r.lines.back())["instances"][0]["fields"]["page"], 2);
    const auto run = platform::read_png(run_shot), guide = platform::read_png(guide_shot);
    ASSERT_TRUE(std::holds_alternative<platform::Picture>(run));
    ASSERT_TRUE(std::holds_alternative<platform::Picture>(guide));
    const auto& a = std::get<platform::Picture>(run);
    const auto& b = std::get<platform::Picture>(guide);
    // Both pictures are read with the same index, which needs rows of equal length.
    ASSERT_EQ(a.width, b.width);
    for (const double centre : {112.0, a.width - 128.0}) {
      double difference = 0;
      int count = 0;
      // Each label is cut out as 150 columns by 18 rows with 3 colour values per pixel, 8100
      // values in all.
      for (int y = 62; y < 80; ++y)
        for (int x = static_cast<int>(centre) - 75; x < static_cast<int>(centre) + 75; ++x)
          for (int c = 0; c < 3; ++c, ++count) {
            const size_t i = (static_cast<size_t>(y) * a.width + x) * 3 + c;
            difference += std::abs(a.rgb[i] - b.rgb[i]);
          }
      // The mean difference per colour value may be up to 8, which allows for small differences in
      // drawing but not for other words.
      EXPECT_LT(difference / count, 8) << "label at x " << centre;
    }
  }
}

}  // namespace
}  // namespace front_test
