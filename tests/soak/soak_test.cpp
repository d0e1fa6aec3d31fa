// The soak: many runs in one process, under the sanitizers when built with them. The short one
// runs with the rest of the suite; the long one (ctest label "soak", scripts/soak) runs as many
// runs as VELQUORA_SOAK_RUNS says, 300 by default, and must keep its memory flat.
#include "soak/soak.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>

namespace test {
namespace {

void expect_clean(const soak_figures& f, int runs) {
  std::cout << "soak: " << f.summary() << "\n";
  for (const auto& line : f.failures) ADD_FAILURE() << line;
  EXPECT_EQ(f.runs, runs);
  EXPECT_EQ(f.saves_read, f.runs) << "a save file was missing or unreadable after a run";
  EXPECT_GT(f.pickups, 0);
  EXPECT_GT(f.slot_taps, 0);
  EXPECT_GT(f.menu_taps, 0);
}

TEST(Soak, ShortSessionOfRunsMenusAndPowerUps) {
  TempDir dir;
  soak_options o;
  o.runs = 3;
  o.seed = 7;
  o.run_seconds = 12;
  o.save_dir = dir.path;
  expect_clean(soak(o), o.runs);
}

TEST(Soak, DISABLED_Long) {
  TempDir dir;
  soak_options o;
  o.runs = 300;
  if (const char* n = std::getenv("VELQUORA_SOAK_RUNS")) o.runs = std::max(1, std::atoi(n));
  o.seed = 20261223;
  if (const char* seed = std::getenv("VELQUORA_SOAK_SEED")) o.seed = std::strtoull(seed, nullptr, 10);
  if (const char* trail = std::getenv("VELQUORA_SOAK_TRAIL")) o.trail_dir = trail;
  o.save_dir = dir.path;
  const soak_figures f = soak(o);
  expect_clean(f, o.runs);
  std::set<int> fired(f.ids_fired.begin(), f.ids_fired.end());
  for (int id = 8; id <= 28; ++id) EXPECT_TRUE(fired.count(id)) << "power-up " << id << " was never fired";
  EXPECT_GT(f.pauses, 0);
  // Flat: what the process holds after the hundredth run is what it holds at the end.
  if (f.held_kb.size() >= 150) {
    const long at_100 = f.held_kb[99], last = f.held_kb.back();
    EXPECT_LE(last - at_100, 16 * 1024) << "memory held grew from " << at_100 << " KiB to " << last << " KiB";
  }
}

}  // namespace
}  // namespace test
