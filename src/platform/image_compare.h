// Pictures against golden pictures, with a tolerance. A pixel differs when the squared distance
// of its red, green and blue from the golden's exceeds `allowed_error` (the measure of
// SDLTest_CompareSurfaces); a picture matches while few enough of its pixels differ, so an
// anti-aliased edge one step off passes and a missing label or a different word does not.
//
// Goldens may be kept shrunk by a whole factor: the picture under test is shrunk the same way
// (a box average) before the comparison.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// Red, green and blue of every pixel, row after row.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// Any PNG as red, green and blue; the error text names the file when it cannot be read.
std::variant<Picture, std::string> read_png(const std::filesystem::path& path);

struct ImageComparison {
  int width = 0, height = 0;  // of the compared pictures, after shrinking
  long long differing = 0;    // pixels beyond the allowed error
  int worst = 0;              // largest squared distance found

  double differing_fraction() const {
    return width * height > 0 ? static_cast<double>(differing) / (static_cast<double>(width) * height) : 0;
  }
};

// Compares the PNG `actual` with the PNG `golden`. When `diff` is not empty and some pixel
// differs, writes there the golden in grey with the differing pixels in red. The error text
// names the file that could not be read, or both sizes when they do not fit.
std::variant<ImageComparison, std::string> compare_png(const std::filesystem::path& actual,
                                                       const std::filesystem::path& golden, int allowed_error,
                                                       const std::filesystem::path& diff = {});

// Writes `source` shrunk by `factor` in both directions, the way goldens are kept. The error
// text when it could not; empty on success.
std::string shrink_png(const std::filesystem::path& source, const std::filesystem::path& target, int factor);

}  // namespace platform
