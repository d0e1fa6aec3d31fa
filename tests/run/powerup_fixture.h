// A run on a headless session with the director's timers stopped, so nothing enters the road
// unless a test puts it there, and with this file's own power-up slots.
#pragma once

#include "run/button_pwrup.h"
#include "state/powerup_catalogue.h"
#include "run/powerups.h"
#include "run/pwup.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/other_cars.h"
#include "run/player_car.h"
#include "state/game.h"
#include "state/run_frame.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {

struct RunFixture {
  explicit RunFixture(int slots = 4, int selected_pwrup = 0, bool pixels = false) : h(headless_options(), pixels) {
    h.state().selected_pwrup = selected_pwrup;
    const auto r = h.run("goto run_scene\nframes 2\n");
    EXPECT_EQ(r.error, "");
    quiet_director();
    for (auto* s : w().all<game::button_pwrup>()) s->remove();
    for (auto* p : w().all<game::pwup>()) p->remove();
    game::create_powerup_slots(w(), slots, selected_pwrup);
    frames(1);
    w().audio().take_started();
  }

  engine::World& w() { return h.world(); }
  game::global_state& s() { return h.state(); }
  game::player_car& car() { return *w().first<game::player_car>(); }
  game::director& dir() { return *w().first<game::director>(); }
  std::vector<game::button_pwrup*> slots() { return w().all<game::button_pwrup>(); }

  void quiet_director() {
    for (int t = 0; t < engine::timer_count; ++t) dir().set_timer(t, 0);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w().frame();
  }
  void script(const std::string& text) {
    const auto r = h.run(text);
    ASSERT_EQ(r.error, "") << text;
  }
  // A traffic car standing still at (x, y).
  game::other_cars& parked_car(double x, double y) {
    auto& v = w().create<game::other_cars>(x, y);
    v.x = x;
    v.y = y;
    v.set_hspeed(0);
    return v;
  }
  std::vector<int> sounds() {
    std::vector<int> out;
    for (const auto& st : w().audio().take_started()) out.push_back(st.sound);
    return out;
  }

  Harness h;
};

}  // namespace test
