// Many seeded runs in one session: the autopilot drives, power-ups of every id drop onto the
// car and are fired from the slots at random, the run is paused and resumed, and between runs
// random taps work the game-over page, the menus and the shops. After every run the save file
// must read back, and the process's resident memory is sampled.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct soak_options {
  int runs = 3;
  uint64_t seed = 1;
  int run_seconds = 30;  // a run still going after this much play time is left for the menu
  std::filesystem::path save_dir;
  // Where the first failure leaves a script and the save folder it started from, to replay it
  // with the game itself; empty keeps nothing.
  std::filesystem::path trail_dir;
};

struct soak_figures {
  int runs = 0;
  std::vector<long> rss_kb;   // after each run
  std::vector<long> held_kb;  // after each run: what the program holds (see held_kb())
  std::vector<int> run_seconds;
  int pickups = 0, slot_taps = 0, pauses = 0, menu_taps = 0, runs_from_menu = 0, saves_read = 0, starts = 0;
  std::vector<int> ids_fired;        // every power-up id that was in a slot when it was tapped
  std::vector<std::string> kinds_tapped;  // every widget kind tapped outside the road
  std::vector<std::string> failures;  // what went wrong, one line each
  std::string summary() const;
};

soak_figures soak(const soak_options& options);

// Resident set size of this process in KiB.
long resident_kb();

// What the program itself holds, in KiB: under AddressSanitizer the allocator's live bytes, since
// the resident size there also counts the quarantine of freed blocks, which fills for hundreds of
// runs; elsewhere the resident size.
long held_kb();

}  // namespace test
