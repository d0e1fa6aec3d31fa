/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream in memory. Audio passes
 * through libvorbis analysis chunk by chunk, the packets go into one Ogg stream, and finished
 * pages are appended to the result. Header packets must enter the stream before any audio, and
 * teardown runs in reverse order of setup.
 */
#include "ogg_vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace assetgen {

namespace {

// Copies the bytes at once, because a page only points into the stream's buffers, which later
// stream calls may reuse.
void append(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> encode_ogg_vorbis(const std::vector<float>& samples, int channels, int sample_rate,
                                             float quality, uint32_t serial) {
  std::vector<unsigned char> out;
  // Also keeps the frame count below from dividing by zero.
  if (channels < 1) return out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, sample_rate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(serial));

  ogg_packet id, tags, books;
  vorbis_analysis_headerout(&dsp, &comment, &id, &tags, &books);
  ogg_stream_packetin(&stream, &id);
  ogg_stream_packetin(&stream, &tags);
  ogg_stream_packetin(&stream, &books);
  ogg_page page;
  // The headers end a page of their own, so audio starts on a fresh one as decoders expect.
  while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

  // Must run after each vorbis_analysis_wrote to empty the encoder of ready blocks. pageout gives
  // up only pages it considers full, so leftover packets wait in the stream for the final flush.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) append(out, page);
      }
    }
  };
  constexpr size_t chunk = 4096;
  // Whole frames only: 7 stereo samples give 3 frames and the last sample is dropped.
  const size_t ch = static_cast<size_t>(channels), frames = samples.size() / ch;
  // 10000 frames go in as 4096, 4096 and 1808.
  for (size_t at = 0; at < frames; at += chunk) {
    const size_t n = std::min(chunk, frames - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i)
      for (size_t c = 0; c < ch; ++c) buffer[c][i] = std::clamp(samples[(at + i) * ch + c], -1.0f, 1.0f);
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);  // end of stream: the last page carries the exact length
  // The end mark releases audio the encoder was holding back for block overlap.
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace assetgen
