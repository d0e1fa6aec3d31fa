// Small Ogg Vorbis files for audio tests, made by the generator's own encoder.
#pragma once

#include "ogg_vorbis.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace platform_test {

// A sine tone at half scale; channels 1 or 2.
inline void write_ogg(const std::string& path, double seconds, int rate = 44100, int channels = 1, double hz = 440) {
  const size_t frames = static_cast<size_t>(seconds * rate);
  std::vector<float> samples;
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * i / rate)));
  const auto bytes = assetgen::encode_ogg_vorbis(samples, channels, rate, 0.4f);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace platform_test
