/*
 * Turns Ogg Vorbis files into 16-bit mono samples through libvorbisfile. OggStream::open opens a
 * file and notes its total length, and read pulls pieces through read_mono, which mixes the
 * channels down and converts them. decode_ogg runs that same stream to its end, so whole sounds
 * and streamed ones pass the same damage checks, while probe_ogg opens the file only for its
 * format. Failures become text in fail, handed back through an error pointer or kept in the
 * stream.
 */
#include "platform/ogg_sound.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::string reason(int code) {
  switch (code) {
    case OV_EREAD: return "cannot be read";
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EVERSION: return "an unsupported Vorbis version";
    case OV_EBADHEADER: return "damaged Vorbis headers";
    case OV_HOLE: return "damaged: a gap in its data";
    case OV_EBADLINK: return "damaged: a broken stream link";
    default: return "damaged (libvorbisfile error " + std::to_string(code) + ")";
  }
}

void fail(std::string* error, const std::string& path, const std::string& why) {
  if (error) *error = "sound file " + path + ": " + why;
}

// Decoded Vorbis can overshoot 1.0, so the value is clamped before scaling, or the cast would
// wrap. 0.5 becomes 16384, and -1.0 becomes -32767.
int16_t to_16(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

// Decoded samples mixed down to mono, appended to out; returns the count or a negative code.
long read_mono(OggVorbis_File& vf, int16_t* out, size_t count) {
  float** pcm = nullptr;
  int link = 0;
  // The cap keeps the count within int. One call often gives far fewer samples than asked, so
  // callers must loop.
  const long got = ov_read_float(&vf, &pcm, static_cast<int>(std::min<size_t>(count, 1 << 16)), &link);
  if (got <= 0) return got;
  // Chained streams may change their channel count midway, so the format is looked up for the link
  // these samples came from.
  const vorbis_info* info = ov_info(&vf, link);
  const int channels = info ? info->channels : 1;
  for (long i = 0; i < got; ++i) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += pcm[c][i];
    // Averaging keeps loud stereo in range: 0.8 and 0.4 give 0.6, where their sum would clip.
    out[i] = to_16(channels == 1 ? sum : sum / static_cast<float>(channels));
  }
  return got;
}

}  // namespace

struct OggStream::File {
  OggVorbis_File vf;
  bool opened = false;  // a failed ov_fopen may leave vf unset: nothing to clear then
  ~File() {
    if (opened) ov_clear(&vf);
  }
};

namespace {

// ov_fopen gives OV_FALSE when the file itself cannot be opened, before any Vorbis data is looked
// at.
std::string open_failure(int code) { return code == OV_FALSE || code == OV_EREAD ? "missing or unreadable" : reason(code); }

}  // namespace

std::optional<OggFormat> probe_ogg(const std::string& path, std::string* error) {
  OggStream::File file;
  const int opened = ov_fopen(path.c_str(), &file.vf);
  if (opened != 0) {
    fail(error, path, open_failure(opened));
    return std::nullopt;
  }
  file.opened = true;
  OggFormat f;
  const vorbis_info* info = ov_info(&file.vf, -1);
  f.rate = info ? static_cast<int>(info->rate) : 0;
  f.channels = info ? info->channels : 0;
  // Here -1 means the sum over all chained streams; the call is negative when the file cannot be
  // seeked.
  f.frames = ov_pcm_total(&file.vf, -1);
  if (f.rate <= 0 || f.channels <= 0 || f.frames < 0) {
    fail(error, path, "damaged: no length or format");
    return std::nullopt;
  }
  return f;
}

std::optional<MonoPcm> decode_ogg(const std::string& path, std::string* error) {
  auto stream = OggStream::open(path, error);
  if (!stream) return std::nullopt;
  MonoPcm pcm;
  pcm.rate = stream->rate();
  constexpr size_t piece = 4096;
  for (;;) {
    const size_t at = pcm.samples.size();
    pcm.samples.resize(at + piece);
    const size_t got = stream->read(pcm.samples.data() + at, piece, false);
    pcm.samples.resize(at + got);
    // Without looping, a short piece means the end or damage. 10000 samples arrive as 4096, 4096
    // and 1808.
    if (got < piece) break;
  }
  if (!stream->error().empty()) {
    if (error) *error = stream->error();
    return std::nullopt;
  }
  pcm.samples.shrink_to_fit();
  return pcm;
}

std::unique_ptr<OggStream> OggStream::open(const std::string& path, std::string* error) {
  auto file = std::make_unique<File>();
  const int opened = ov_fopen(path.c_str(), &file->vf);
  if (opened != 0) {
    fail(error, path, open_failure(opened));
    return nullptr;
  }
  // Set before the length check, so that the early return there still closes the file.
  file->opened = true;
  const int64_t frames = ov_pcm_total(&file->vf, -1);
  if (frames < 0) {
    fail(error, path, "damaged: no length");
    return nullptr;
  }
  std::unique_ptr<OggStream> s(new OggStream(std::move(file)));
  s->path_ = path;
  s->frames_ = frames;
  return s;
}

OggStream::OggStream(std::unique_ptr<File> file) : file_(std::move(file)) {}
OggStream::~OggStream() = default;

int OggStream::rate() const {
  const vorbis_info* info = ov_info(&file_->vf, -1);
  return info ? static_cast<int>(info->rate) : 0;
}

// Fills out across as many decoder calls as it takes. A looping file of 1000 samples asked for
// 4096 is rewound four times within one call. Once error_ is set, later calls return 0.
size_t OggStream::read(int16_t* out, size_t count, bool loop) {
  size_t done = 0;
  bool rewound = false;  // a file that yields nothing after a rewind must not spin for ever
  while (done < count && error_.empty()) {
    const long got = read_mono(file_->vf, out + done, count - done);
    if (got > 0) {
      done += static_cast<size_t>(got);
      position_ += got;
      rewound = false;
    } else if (got == 0) {
      // A damaged page is dropped by its checksum without a word: the file ends short.
      if (position_ != frames_) {
        fail(&error_, path_,
             "damaged: its samples end at " + std::to_string(position_) + " of " + std::to_string(frames_));
        break;
      }
      // With loop, an empty file reads 0, is rewound, reads 0 again and stops here.
      if (!loop || rewound) break;
      const int sought = ov_pcm_seek(&file_->vf, 0);
      if (sought != 0) {
        fail(&error_, path_, reason(sought));
        break;
      }
      position_ = 0;
      rewound = true;
    } else {
      // Even a gap the decoder could skip ends the stream; samples already written still count in
      // the result.
      fail(&error_, path_, reason(static_cast<int>(got)));
    }
  }
  return done;
}

}  // namespace platform
