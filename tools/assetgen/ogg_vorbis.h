// Ogg Vorbis encoding of the generator's sounds. The same samples give the same bytes: the
// stream's serial number is fixed and the encoder adds nothing that changes from run to run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// samples: interleaved when there is more than one channel. Samples outside [-1, 1] are clipped,
// as a 16-bit file would clip them. quality is Vorbis's VBR quality, -0.1 to 1. An empty result
// means the encoder refused the settings.
std::vector<unsigned char> encode_ogg_vorbis(const std::vector<float>& samples, int channels, int sample_rate,
                                             float quality, uint32_t serial = 1);

}  // namespace assetgen
