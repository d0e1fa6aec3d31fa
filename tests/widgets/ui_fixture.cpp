/*
 * Runs interface tests in a headless session where each page id creates a plain test page. The
 * save file is written before the harness starts, so the session opens in menu_scene, and the
 * constructor then empties that scene and its sounds. Frames and scripts go through the one
 * harness, and reading the sounds also clears them.
 */
#include "ui_fixture.h"

#include "persistence/de_crypt_string.h"

#include <fstream>

namespace ui_test {

VELQUORA_REGISTER_KIND(ui_test_page)
VELQUORA_REGISTER_KIND(ui_test_host)
VELQUORA_REGISTER_KIND(ui_test_list)

UiFixture::returning_player::returning_player(const test::TempDir& dir) {
  engine::Random random(1);
  // The stream is a temporary, so the file is closed by the end of this statement, before the
  // harness reads it.
  std::ofstream(dir.path / "save_data.ini") << "[game]\ntokens=" << game::de_crypt_string(150, true, random) << "\n";
}

UiFixture::UiFixture() : h(test::headless_options(1, save_dir.path.string())) {
  game::set_page_factory([](engine::World& w, int id) -> engine::Instance* {
    auto& p = w.create<ui_test_page>(0, 0);
    p.id_for_stack = id;
    return &p;
  });
  world().audio().load_group(0);
  world().audio().load_group(1);
  run("frames 1");
  EXPECT_EQ(world().scene(), "menu_scene");
  clear_scene();
  sounds();
}

// The factory is global and would otherwise outlast the fixture.
UiFixture::~UiFixture() { game::set_page_factory(nullptr); }

void UiFixture::frames(int n) { run("frames " + std::to_string(n)); }

void UiFixture::run(const std::string& script) {
  const auto r = h.run(script);
  // A failed assertion leaves only this helper; the calling test carries on with the failure
  // recorded.
  ASSERT_EQ(r.error, "") << script;
}

std::vector<int> UiFixture::sounds() {
  std::vector<int> out;
  for (const auto& s : world().audio().take_started()) out.push_back(s.sound);
  return out;
}

std::vector<ui_test_page*> UiFixture::pages(int id) {
  std::vector<ui_test_page*> out;
  for (auto* p : world().all<ui_test_page>())
    if (p->id_for_stack == id) out.push_back(p);
  return out;
}

ui_test_page* UiFixture::page(int id) {
  auto all = pages(id);
  return all.empty() ? nullptr : all.back();
}

void UiFixture::clear_scene() {
  for (auto* i : world().all_instances()) i->remove();
  frames(1);
}

void UiFixture::main_menu() {
  world().create<game::back_stack>(0, 0);
  world().create<ui_test_host>(0, 0);
  game::create_page(world(), 47);
  state().current_page = 47;
  frames(40);
  sounds();
}

}  // namespace ui_test
