// Sounds as the data folder ships them: Ogg Vorbis files, read through libvorbisfile as 16-bit
// mono (positional sound in OpenAL needs mono buffers; a file with more channels is mixed
// down). Effects are decoded whole once; music is read a piece at a time, so a track is never
// held whole. Every failure comes back as a message that names the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct OggFormat {
  int rate = 0;
  int channels = 0;
  int64_t frames = 0;  // samples per channel
  double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};

// The file's format from its headers and last page; nullopt when it is missing or not an Ogg
// Vorbis stream.
std::optional<OggFormat> probe_ogg(const std::string& path, std::string* error = nullptr);

struct MonoPcm {
  int rate = 0;
  std::vector<int16_t> samples;
};

// The whole file; nullopt when it cannot be opened or is damaged anywhere in it.
std::optional<MonoPcm> decode_ogg(const std::string& path, std::string* error = nullptr);

// One file read piece by piece, from its first sample.
class OggStream {
 public:
  static std::unique_ptr<OggStream> open(const std::string& path, std::string* error = nullptr);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  int rate() const;
  // Writes up to `count` samples; with `loop` the file's first sample follows its last one.
  // Returns fewer only at the end of the file without `loop`, or when the file turns out damaged
  // (then error() says so and the stream gives nothing more).
  size_t read(int16_t* out, size_t count, bool loop);
  const std::string& error() const { return error_; }

  struct File;  // libvorbisfile's state, kept out of this header

 private:
  explicit OggStream(std::unique_ptr<File> file);
  std::unique_ptr<File> file_;
  std::string path_;
  std::string error_;
  int64_t frames_ = 0;    // the length its last page gives
  int64_t position_ = 0;  // samples given since the first
};

}  // namespace platform
