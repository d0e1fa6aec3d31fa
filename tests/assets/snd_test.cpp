// The sounds and music the game plays by number, as the game decodes them: present with their
// group and loop flag, at a common level without clipping or offset, loops that run on across
// their seam, and close to what the generator synthesised before it encoded them.
#include "platform/ogg_sound.h"
#include "sounds.h"

#include "assets/generated_data.h"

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

using assets_test::manifest;

std::string path_of(const std::string& file) { return std::string(VELQUORA_DATA_DIR) + "/" + file; }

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

// What the game plays: the file, decoded.
std::vector<int16_t> decoded_of(int sound) {
  const json* e = entry(sound);
  if (!e) return {};
  const auto pcm = platform::decode_ogg(path_of((*e)["file"].get<std::string>()));
  return pcm ? pcm->samples : std::vector<int16_t>{};
}

// What the generator synthesised and encoded, as a 16-bit file would hold it.
std::vector<int16_t> source_of(const std::string& name) {
  for (const auto& def : assetgen::sounds()) {
    if (def.name != name) continue;
    std::vector<int16_t> out;
    for (float f : def.synth(44100)) out.push_back(static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f)));
    return out;
  }
  return {};
}
std::vector<int16_t> source_of(int sound) { return source_of(std::to_string(sound)); }

double dbfs(double level) { return 20.0 * std::log10(std::max(level, 1e-9) / 32767.0); }

TEST(SoundAssets, every_played_number_is_listed_with_its_group_and_loop_flag) {
  for (const Expect& x : sounds) {
    const json* e = entry(x.sound);
    ASSERT_NE(e, nullptr) << x.sound;
    EXPECT_EQ((*e)["group"].get<int>(), x.group) << x.sound;
    EXPECT_EQ((*e)["loop"].get<bool>(), x.loop) << x.sound;
    const std::string file = (*e)["file"].get<std::string>();
    EXPECT_EQ(file, "sound_" + std::to_string(x.sound) + ".ogg");
    std::string error;
    const auto format = platform::probe_ogg(path_of(file), &error);
    ASSERT_TRUE(format.has_value()) << error;
    EXPECT_EQ(format->channels, 1) << x.sound;
    EXPECT_EQ(format->rate, 44100) << x.sound;
    EXPECT_GT(format->frames, 44100 / 20) << x.sound;
  }
}

// One loudness rule for all, as synthesised: peak at most -1 dBFS, the loudest 50 ms at about
// -12 dBFS RMS (never hotter, and not much quieter: only a peak-limited sound sits below), no
// offset; one-shots start and end silent, so they never click. Decoded, the codec's error may
// lift a peak by a dB and the first sample off silence, but nothing clips.
TEST(SoundAssets, levels_are_matched_without_clipping_or_offset) {
  for (const Expect& x : sounds) {
    const auto d = decoded_of(x.sound);
    ASSERT_FALSE(d.empty()) << x.sound;
    int decoded_peak = 0;
    double decoded_sum = 0;
    for (int16_t v : d) {
      decoded_peak = std::max(decoded_peak, std::abs(static_cast<int>(v)));
      decoded_sum += v;
    }
    EXPECT_LT(decoded_peak, 32767) << x.sound;
    EXPECT_LT(std::abs(decoded_sum / static_cast<double>(d.size())) / 32767.0, 0.001) << x.sound;
    if (!x.loop) {  // the codec's error where a sound starts from silence stays below -26 dBFS
      EXPECT_LT(std::abs(d.front()), 1638) << x.sound;
      EXPECT_LT(std::abs(d.back()), 330) << x.sound;
    }

    const auto s = source_of(x.sound);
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

// The step from the last sample to the first must be an ordinary step of the waveform, as
// synthesised and as decoded: no larger than the 99th percentile of its steps, in value and in
// slope.
TEST(SoundAssets, loops_continue_the_waveform_across_the_seam) {
  for (const Expect& x : sounds) {
    if (!x.loop) continue;
    for (const auto& [s, what] : {std::pair{source_of(x.sound), "synthesised"}, std::pair{decoded_of(x.sound), "decoded"}}) {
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
      EXPECT_LE(std::abs(at(0) - at(n - 1)), step_limit) << x.sound << " " << what;
      EXPECT_LE(std::abs(at(0) - 2 * at(n - 1) + at(n - 2)), bend_limit) << x.sound << " " << what;
      EXPECT_LE(std::abs(at(1) - 2 * at(0) + at(n - 1)), bend_limit) << x.sound << " " << what;
    }
  }
}

// Every file decodes to what the generator synthesised, as a 16-bit file would have held it:
// the same length, every 50 ms louder than -40 dBFS within 1.5 dB of its source's loudness, and
// the waveform within a lossy codec's error, at least 8 dB of signal over error (noise-like
// crashes are lowest, about 10 dB; tones reach 30). A shifted, cut, rescaled or wrongly mixed
// decode fails these.
TEST(SoundAssets, decoded_files_match_their_synthesised_sources) {
  ASSERT_FALSE(assetgen::sounds().empty());
  for (const auto& def : assetgen::sounds()) {
    const std::vector<int16_t> synthesised = source_of(def.name);
    const std::vector<double> source(synthesised.begin(), synthesised.end());
    const json& entries = manifest()["sounds"];
    ASSERT_TRUE(entries.contains(def.name)) << def.name;
    std::string error;
    const auto decoded = platform::decode_ogg(path_of(entries[def.name]["file"].get<std::string>()), &error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->samples.size(), source.size()) << def.name;
    double signal = 0, noise = 0, worst_db = 0;
    const size_t window = 2205;
    const double quiet = std::pow(32767.0 * std::pow(10.0, -40.0 / 20.0), 2);
    for (size_t start = 0; start < source.size(); start += window) {
      double a = 0, b = 0;
      const size_t end = std::min(source.size(), start + window);
      for (size_t i = start; i < end; ++i) {
        const double d = decoded->samples[i];
        a += source[i] * source[i];
        b += d * d;
        noise += (d - source[i]) * (d - source[i]);
      }
      signal += a;
      if (end - start == window && a / window > quiet) worst_db = std::max(worst_db, std::abs(10 * std::log10(b / a)));
    }
    EXPECT_LE(worst_db, 1.5) << def.name;
    EXPECT_GE(10 * std::log10(signal / std::max(noise, 1.0)), 8.0) << def.name;
  }
}

TEST(SoundAssets, music_loops_last_at_least_a_minute) {
  for (int music : {48, 49}) EXPECT_GE(decoded_of(music).size(), 60u * 44100) << music;
}

}  // namespace
