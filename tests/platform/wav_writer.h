// Small PCM WAV files for audio tests, written where a test wants them.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace platform_test {

// A sine tone; channels 1 or 2, bits 8 or 16.
inline void write_wav(const std::string& path, double seconds, int rate = 44100, int channels = 1, int bits = 16,
                      double hz = 440) {
  // A fraction of a frame is cut off. One frame holds a sample per channel, so at 2 channels and
  // 16 bits a block is 4 bytes.
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
  const uint32_t data_size = frames * block;
  std::vector<unsigned char> out;
  // WAV numbers are little-endian; shifting out the lowest byte first gives that order on any
  // host.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i))); };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36.
  u32(36 + data_size);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  // Format 1 is uncompressed PCM.
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * block);
  u16(block);
  u16(static_cast<uint16_t>(bits));
  tag("data");
  u32(data_size);
  for (uint32_t i = 0; i < frames; ++i) {
    const double s = 0.5 * std::sin(2 * M_PI * hz * i / rate);
    for (int c = 0; c < channels; ++c) {
      if (bits == 16) {
        // Going through int16_t keeps the two's complement bits of negative samples; a negative
        // double cast straight to an unsigned type would be undefined.
        u16(static_cast<uint16_t>(static_cast<int16_t>(s * 32767)));
      } else {
        // 8-bit WAV samples are unsigned with silence at 128, so this half-strength tone runs from
        // 64 to 191.
        out.push_back(static_cast<unsigned char>(128 + s * 127));
      }
    }
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

}  // namespace platform_test
