// A returning player in menu_scene, with the real main-menu host behind the shop pages. Message
// boxes are plain (video quality 0), so their buttons answer at once.
#pragma once

#include "engine/world.h"
#include "persistence/de_crypt_string.h"
#include "persistence/save_data.h"
#include "state/game.h"
#include "support/harness.h"
#include "widgets/msg_box.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace shop_test {

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override { start("2026-02-14"); }

  // A new process on the same save folder, on another day.
  void start(const std::string& date) {
    if (!std::filesystem::exists(dir.path / "save_data.ini")) {
      engine::Random random(1);
      std::ofstream(dir.path / "save_data.ini")
          << "[game]\ntokens=" << game::de_crypt_string(150, true, random) << "\n";
    }
    h.reset();
    auto o = test::headless_options(1, dir.path.string());
    o.date = date;
    h = std::make_unique<test::Harness>(o);
    world().audio().load_group(0);
    world().audio().load_group(1);
    run("frames 1");
    ASSERT_EQ(world().scene(), "menu_scene");
    state().vquality = 0;
    state().tokens = 0;
    state().cars_owned = {"i5000"};
    state().cars_color = {game::white};
    state().selected_car = "i5000";
    state().selected_color = game::white;
  }

  engine::World& world() { return h->world(); }
  game::global_state& state() { return h->state(); }
  void run(const std::string& script) {
    const auto r = h->run(script);
    ASSERT_EQ(r.error, "") << script;
  }
  void frames(int n) { run("frames " + std::to_string(n)); }
  void tap(double x, double y) { run("tap " + std::to_string(x) + " " + std::to_string(y)); }

  // Opens a page the way a button does and lets it arrive and settle.
  template <class T>
  T& open(int id) {
    auto& s = state();
    s.previous_pages.push_back(s.current_page);
    s.current_page = id;
    auto& page = world().create<T>(0, 0);
    frames(40);
    return page;
  }

  game::msg_box* box() { return world().first<game::msg_box>(); }
  // Presses the first (YES or OK) or the right button of the box showing, and lets it go.
  void answer(bool first) {
    auto* b = box();
    ASSERT_NE(b, nullptr);
    auto* button = first ? b->btn1.get() : b->btn2.get();
    ASSERT_NE(button, nullptr);
    button->press();
    frames(3);
  }

  std::string saved(const std::string& section, const std::string& key) {
    auto& ini = world().storage();
    ini.open("save_data.ini");
    const std::string v = ini.read_string(section, key, "");
    ini.close();
    return v;
  }
  std::string saved_plain(const std::string& key) { return game::de_crypt_string(saved("game", key)); }

  std::vector<int> sounds() {
    std::vector<int> out;
    for (const auto& s : world().audio().take_started()) out.push_back(s.sound);
    return out;
  }

  test::TempDir dir;
  std::unique_ptr<test::Harness> h;
};

}  // namespace shop_test
