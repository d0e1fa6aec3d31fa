// What one saved change costs, on a save file of a realistic size, seen two ways:
// - save_one_key_frame: what the frame pays, open, write one key and close, which turns the
//   document into text and hands it to the store's writer thread. The writer is still busy
//   with the file's previous commit, as when saves come in consecutive frames.
// - save_one_key_durable: the same plus flush(), until the atomic commit (temporary file,
//   fsync, rename, fsync of the folder) is on disk.
// Repetitions give the median and the 99th percentile of the iteration time.
#include "platform/ini_storage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class SaveFolder {
 public:
  SaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velquora-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~SaveFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// About the size of a player's file after a while: settings, a dozen cars with colours,
// achievements, bought freeways and the social counters.
void fill_like_a_save(platform::IniFileStorage& s) {
  s.open("save_data.ini");
  s.write_real("settings", "vquality", 3);
  s.write_real("settings", "music", 10);
  s.write_real("settings", "soundfx", 10);
  s.write_string("settings", "speed_m", "mph");
  s.write_string("settings", "language", "en");
  for (int i = 0; i < 12; ++i) {
    s.write_string("game", "car" + std::to_string(i), "4F2A7C1D3B5E6A7C8D9E0F1A");
    s.write_real("game", "color" + std::to_string(i), 16777215);
  }
  for (int i = 0; i < 10; ++i) s.write_string("game", "achiv" + std::to_string(i), "3C4D5E6F7A8B9C0D1E2F");
  for (int i = 0; i < 15; ++i) s.write_string("game", "bbg" + std::to_string(i), "1A2B3C4D5E6F");
  for (const char* key : {"fb_share", "gp_share", "tw_share", "fb_sub", "gp_sub", "tw_sub", "sm_sub", "yt_sub"}) {
    s.write_real("social", key, 139);
  }
  s.close();
}

void save_one_key(benchmark::State& state, bool durable) {
  SaveFolder folder;
  platform::IniFileStorage storage(folder.path());
  fill_like_a_save(storage);
  if (durable) storage.flush();
  double tokens = 1000;
  for (auto _ : state) {
    storage.open("save_data.ini");
    storage.write_real("game", "tokens", tokens);
    bool ok = storage.close();
    if (durable) ok = storage.flush() && ok;
    benchmark::DoNotOptimize(ok);
    tokens += 1;
  }
}

void save_one_key_frame(benchmark::State& state) { save_one_key(state, false); }
void save_one_key_durable(benchmark::State& state) { save_one_key(state, true); }

double percentile_99(const std::vector<double>& v) {
  std::vector<double> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.99 * sorted.size()))];
}

}  // namespace

// One commit per repetition, so median and p99 are those of single saved changes.
BENCHMARK(save_one_key_frame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(400)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", percentile_99);
BENCHMARK(save_one_key_durable)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(400)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", percentile_99);
