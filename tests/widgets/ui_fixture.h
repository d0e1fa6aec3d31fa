// A headless session with stand-ins for the pages and the main-menu host, so the framework can
// be driven before the real pages exist. Every page id creates a ui_test_page.
#pragma once

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/game.h"
#include "support/harness.h"
#include "widgets/back_stack.h"
#include "widgets/contracts.h"
#include "widgets/menu_father.h"
#include "widgets/navigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui_test {

class ui_test_page : public game::menu_father {
  VELQUORA_KIND(ui_test_page)
 public:
  int id_for_stack = 0;
  int refreshes = 0;
  int page_id() const override { return id_for_stack; }
  void refresh() override { ++refreshes; }
};

class ui_test_host : public engine::Instance, public game::menu_host {
  VELQUORA_KIND(ui_test_host)
 public:
  int player_refreshes = 0, news_refreshes = 0;
  void refresh_player() override { ++player_refreshes; }
  void refresh_news() override { ++news_refreshes; }
  void on_draw(engine::Canvas&) override {}
};

class ui_test_list : public engine::Instance, public game::scrolled_list {
  VELQUORA_KIND(ui_test_list)
 public:
  void on_draw(engine::Canvas&) override {}
};

class UiFixture : public ::testing::Test {
 public:
  UiFixture();
  ~UiFixture() override;

  engine::World& world() { return h.world(); }
  game::global_state& state() { return h.state(); }
  void frames(int n);
  void run(const std::string& script);
  // The sounds started since the last call.
  std::vector<int> sounds();
  // Pages of a stack id that are still there.
  std::vector<ui_test_page*> pages(int id);
  // The newest page of a stack id, or nullptr.
  ui_test_page* page(int id);
  // Removes the session's own objects, leaving an empty scene.
  void clear_scene();
  // A menu scene at rest on the main menu: back_stack, host, and page 47 in front.
  void main_menu();

  test::TempDir save_dir;
  // A save with a token balance, so the program starts in menu_scene rather than the intro.
  struct returning_player {
    explicit returning_player(const test::TempDir& dir);
  } save{save_dir};
  test::Harness h;
};

}  // namespace ui_test
