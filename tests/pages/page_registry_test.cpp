// Every page id opens the page kind of its harness name, and that page stands for its id on
// the stack; an id registered twice stops the program at start-up.
#include "front_fixture.h"

#include "widgets/contracts.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"

#include <string>
#include <utility>
#include <vector>

namespace front_test {
namespace {

class PageRegistry : public FrontTest {};

TEST_F(PageRegistry, every_page_id_opens_its_kind_which_stands_for_that_id) {
  // The order of the rows counts: their ids are compared with registered_pages() element by
  // element, so a new page needs its row at the matching place.
  const std::vector<std::pair<int, std::string>> pages = {
      {game::page_main, "menu_main"},
      {game::page_play, "menu_play"},
      {game::page_shop, "menu_shop"},
      {game::page_extras, "menu_extras"},
      {game::page_settings, "menu_settings"},
      {game::page_garage, "menu_garage"},
      {game::page_credits, "menu_credits"},
      {game::page_challenges, "menu_challenges"},
      {game::page_achievements, "menu_achievements"},
      {game::page_shop_game, "menu_shop_game"},
      {game::page_shop_car, "menu_shop_car"},
      {game::page_shop_color, "menu_shop_color"},
      {game::page_shop_pwrups, "menu_shop_pwrups"},
      {game::page_shop_tokens, "menu_shop_tokens"},
      {game::page_shop_freeway, "menu_shop_freeway"},
      {game::page_guide, "menu_guide"},
  };
  boot(installed_save(2));
  run("frames 2");
  std::vector<int> ids;
  for (const auto& [id, kind] : pages) {
    ids.push_back(id);
    engine::Instance* page = game::create_page(world(), id);
    ASSERT_NE(page, nullptr) << id;
    EXPECT_EQ(page->kind_name(), kind) << id;
    // The cast gives null for an instance that is not a menu page, and such an instance could not
    // stand for an id on the stack.
    auto* on_stack = dynamic_cast<game::menu_page*>(page);
    ASSERT_NE(on_stack, nullptr) << kind;
    EXPECT_EQ(on_stack->page_id(), id) << kind;
    page->remove();
    // Runs a frame after the removal before the next page is created, so the pages are tried one
    // at a time.
    run("frames 1");
  }
  EXPECT_EQ(game::registered_pages(), ids) << "a page id without a row here, or a row without a page";
  // Ids without a page give null instead of stopping the program, unlike a bad registration.
  for (const int none : {0, 1, 62}) EXPECT_EQ(game::create_page(world(), none), nullptr) << none;
}

// Fills the opener argument of register_page(). The program stops at the registration, so it is
// not called.
engine::Instance& no_page(engine::World& w) { return *w.all_instances().front(); }

// EXPECT_DEATH runs its statement in a child process, so the table of pages in this one stays as
// it was. The garage's id is already taken at start-up, which makes a single further registration
// enough.
TEST(PageRegistryDeathTest, an_id_taken_twice_or_the_run_screens_id_stops_the_program) {
  EXPECT_DEATH(game::register_page(game::page_garage, no_page), "two pages are registered under page id 52");
  EXPECT_DEATH(game::register_page(game::page_in_run, no_page), "page id 0 stands for a run's screens");
}

}  // namespace
}  // namespace front_test
