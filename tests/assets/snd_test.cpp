// The sounds and music the game plays by number: present with their group and loop flag, at a
// common level without clipping or offset, and loops that run on across their seam.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const json& manifest() {
  static const json m = [] {
    std::ifstream in(VELQUORA_DATA_DIR "/manifest.json");
    return in ? json::parse(in) : json();
  }();
  return m;
}

struct Wav {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<int16_t> samples;
};

uint32_t le32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t le16(const char* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

std::optional<Wav> read_wav(const std::string& file) {
  std::ifstream in(std::string(VELQUORA_DATA_DIR) + "/" + file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  Wav w;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const char* chunk = bytes.data() + at;
    const uint32_t size = le32(chunk + 4);
    if (at + 8 + size > bytes.size()) return std::nullopt;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      w.channels = le16(chunk + 10);
      w.rate = static_cast<int>(le32(chunk + 12));
      w.bits = le16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      w.samples.resize(size / 2);
      std::memcpy(w.samples.data(), chunk + 8, w.samples.size() * 2);
    }
    at += 8 + size + (size & 1);
  }
  return w;
}

struct Expect {
  int sound;
  int group;  // 0 run effects, 1 interface effects, -1 music
  bool loop;
};

// Every number the game plays; 28 and 42 are never played.
const Expect sounds[] = {
    {0, 0, true},   {1, 0, true},   {2, 0, true},   {3, 0, true},   {4, 0, false},  {5, 0, false},
    {6, 0, false},  {7, 0, false},  {8, 0, false},  {9, 0, false},  {10, 0, false}, {11, 0, false},
    {12, 0, false}, {13, 0, false}, {14, 0, false}, {15, 0, false}, {16, 0, false}, {17, 0, false},
    {18, 0, true},  {19, 0, false}, {20, 0, false}, {21, 0, false}, {22, 0, false}, {23, 0, false},
    {24, 0, false}, {25, 0, false}, {26, 1, false}, {27, 0, false}, {29, 0, false}, {30, 0, false},
    {31, 0, true},  {32, 0, false}, {33, 0, false}, {34, 0, false}, {35, 0, false}, {36, 0, false},
    {37, 0, false}, {38, 0, false}, {39, 0, false}, {40, 0, false}, {41, 0, false}, {43, 1, false},
    {44, 1, false}, {45, 1, false}, {46, 1, false}, {47, 1, false}, {48, -1, true}, {49, -1, true},
};

const json* entry(int sound) {
  const json& s = manifest()["sounds"];
  const std::string key = std::to_string(sound);
  return s.contains(key) ? &s[key] : nullptr;
}

std::vector<int16_t> samples_of(int sound) {
  const json* e = entry(sound);
  if (!e) return {};
  const auto w = read_wav((*e)["file"].get<std::string>());
  return w ? w->samples : std::vector<int16_t>{};
}

double dbfs(double level) { return 20.0 * std::log10(std::max(level, 1e-9) / 32767.0); }

TEST(SoundAssets, every_played_number_is_listed_with_its_group_and_loop_flag) {
  for (const Expect& x : sounds) {
    const json* e = entry(x.sound);
    ASSERT_NE(e, nullptr) << x.sound;
    EXPECT_EQ((*e)["group"].get<int>(), x.group) << x.sound;
    EXPECT_EQ((*e)["loop"].get<bool>(), x.loop) << x.sound;
    const auto w = read_wav((*e)["file"].get<std::string>());
    ASSERT_TRUE(w.has_value()) << x.sound;
    EXPECT_EQ(w->channels, 1) << x.sound;
    EXPECT_EQ(w->rate, 44100) << x.sound;
    EXPECT_EQ(w->bits, 16) << x.sound;
    EXPECT_GT(w->samples.size(), 44100u / 20) << x.sound;
  }
}

// One loudness rule for all: peak at most -1 dBFS, the loudest 50 ms at about -12 dBFS RMS
// (never hotter, and not much quieter: only a peak-limited sound sits below), no offset.
TEST(SoundAssets, levels_are_matched_without_clipping_or_offset) {
  for (const Expect& x : sounds) {
    const auto s = samples_of(x.sound);
    ASSERT_FALSE(s.empty()) << x.sound;
    int peak = 0;
    double sum = 0;
    for (int16_t v : s) {
      peak = std::max(peak, std::abs(static_cast<int>(v)));
      sum += v;
    }
    EXPECT_LE(dbfs(peak), -0.95) << x.sound;
    EXPECT_LT(std::abs(sum / static_cast<double>(s.size())) / 32767.0, 0.001) << x.sound;
    const size_t w = 2205;
    double acc = 0, loudest = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      acc += static_cast<double>(s[i]) * s[i];
      if (i >= w) acc -= static_cast<double>(s[i - w]) * s[i - w];
      if (i + 1 >= w) loudest = std::max(loudest, acc);
    }
    const double window_db = dbfs(std::sqrt(std::max(loudest, 0.0) / w));
    EXPECT_LE(window_db, -11.5) << x.sound;
    EXPECT_GE(window_db, -16.0) << x.sound;
    if (!x.loop) {  // one-shots start and end silent, so they never click
      EXPECT_LT(std::abs(s.front()), 330) << x.sound;
      EXPECT_LT(std::abs(s.back()), 330) << x.sound;
    }
  }
}

// The step from the last sample to the first must be an ordinary step of the waveform: no larger
// than the 99th percentile of its steps, in value and in slope.
TEST(SoundAssets, loops_continue_the_waveform_across_the_seam) {
  for (const Expect& x : sounds) {
    if (!x.loop) continue;
    const auto s = samples_of(x.sound);
    ASSERT_GT(s.size(), 3u) << x.sound;
    const size_t n = s.size();
    auto at = [&](size_t i) { return static_cast<double>(s[i % n]); };
    std::vector<double> step, bend;
    for (size_t i = 1; i + 1 < n; ++i) {
      step.push_back(std::abs(at(i) - at(i - 1)));
      bend.push_back(std::abs(at(i + 1) - 2 * at(i) + at(i - 1)));
    }
    auto p99 = [](std::vector<double> v) {
      std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() * 99 / 100), v.end());
      return v[v.size() * 99 / 100];
    };
    const double step_limit = p99(step), bend_limit = p99(bend);
    EXPECT_LE(std::abs(at(0) - at(n - 1)), step_limit) << x.sound;
    EXPECT_LE(std::abs(at(0) - 2 * at(n - 1) + at(n - 2)), bend_limit) << x.sound;
    EXPECT_LE(std::abs(at(1) - 2 * at(0) + at(n - 1)), bend_limit) << x.sound;
  }
}

TEST(SoundAssets, music_loops_last_at_least_a_minute) {
  for (int music : {48, 49}) EXPECT_GE(samples_of(music).size(), 60u * 44100) << music;
}

}  // namespace
