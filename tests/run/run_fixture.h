// A headless session with a run started: the director, its player car and the recorded sound.
#pragma once

#include "run/director.h"
#include "run/player_car.h"
#include "state/game.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace test {

class RunTest : public ::testing::Test {
 protected:
  // Effects only play while their groups are loaded, which boot does in the full game.
  void start_run(const std::string& before = "") {
    h.world().audio().load_group(0);
    h.world().audio().load_group(1);
    const auto r = h.run(before + "goto run_scene\nframes 1\n");
    ASSERT_EQ(r.error, "");
    ASSERT_NE(dir(), nullptr);
    ASSERT_NE(car(), nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) h.session().frame();
  }
  // Drive-in finished: the car is at x = 240 and steerable.
  void drive_in() { frames(130); }

  game::director* dir() { return h.world().first<game::director>(); }
  game::player_car* car() { return h.world().first<game::player_car>(); }
  game::global_state& state() { return h.state(); }
  std::vector<int> sounds_started() {
    std::vector<int> out;
    for (const auto& s : h.world().audio().take_started()) out.push_back(s.sound);
    return out;
  }

  Harness h;
};

}  // namespace test
