/*
 * Reads PNGs into tightly packed RGB bytes, compares them pixel by pixel and writes shrunk or
 * marked copies. A comparison loads both files, box-averages the actual picture down when it is a
 * whole multiple of the golden, and then counts the pixels beyond the tolerance while painting a
 * second picture of them. Failures travel as text: in the variant where there is a result to
 * return, otherwise as a string that is empty on success.
 */
#include "platform/image_compare.h"

#include "engine/utf8_path.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

std::variant<Picture, std::string> read_png(const std::filesystem::path& path) {
  SDL_Surface* raw = IMG_Load(engine::utf8_text(path).c_str());
  if (!raw) return "cannot read " + engine::utf8_text(path) + ": " + IMG_GetError();
  // One known layout whatever the file held (palette, grey, RGB or RGBA).
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  // Freed before the check below, so neither outcome of the conversion leaks the loaded surface.
  SDL_FreeSurface(raw);
  if (!s) return "cannot convert " + engine::utf8_text(path) + ": " + SDL_GetError();
  Picture p;
  p.width = s->w;
  p.height = s->h;
  p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
  SDL_LockSurface(s);
  for (int y = 0; y < p.height; ++y) {
    // Rows are copied one at a time because a surface may pad them: 5 pixels take 15 bytes, but
    // the pitch can be 16.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    std::copy(row, row + p.width * 3, p.rgb.begin() + static_cast<ptrdiff_t>(y) * p.width * 3);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return p;
}

namespace {

// Pixels beyond the last whole block are dropped: a width of 7 shrunk by 2 gives 3. A factor of 1
// or less returns the picture unchanged.
Picture shrink(const Picture& p, int factor) {
  if (factor <= 1) return p;
  Picture out;
  out.width = p.width / factor;
  out.height = p.height / factor;
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  const int area = factor * factor;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx)
            sum += p.rgb[(static_cast<size_t>(y * factor + dy) * p.width + (x * factor + dx)) * 3 + c];
        // Half the area is added to round to nearest: with factor 2, a sum of 10 gives (10 + 2) /
        // 4 = 3, not 2.
        out.rgb[(static_cast<size_t>(y) * out.width + x) * 3 + c] = static_cast<uint8_t>((sum + area / 2) / area);
      }
  return out;
}

std::string save(const Picture& p, const std::filesystem::path& path) {
  // The surface borrows the picture's bytes instead of copying them, so the picture must outlive
  // it; the cast only satisfies SDL's signature, as saving just reads them.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.rgb.data()), p.width, p.height, 24,
                                                      p.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) return std::string("cannot make a surface: ") + SDL_GetError();
  const bool ok = IMG_SavePNG(s, engine::utf8_text(path).c_str()) == 0;
  SDL_FreeSurface(s);
  return ok ? "" : "cannot write " + engine::utf8_text(path) + ": " + IMG_GetError();
}

}  // namespace

std::variant<ImageComparison, std::string> compare_png(const std::filesystem::path& actual,
                                                       const std::filesystem::path& golden, int allowed_error,
                                                       const std::filesystem::path& diff) {
  auto a = read_png(actual);
  if (auto* e = std::get_if<std::string>(&a)) return *e;
  auto g = read_png(golden);
  if (auto* e = std::get_if<std::string>(&g)) return *e;
  Picture& want = std::get<Picture>(g);
  Picture got = std::get<Picture>(a);
  // Both directions must give the same factor: 1280x720 against 640x360 shrinks by 2, but 1280x360
  // gives 2 and 1, stays as it is and ends in the size error below.
  if (want.width > 0 && want.height > 0 && got.width % want.width == 0 && got.height % want.height == 0 &&
      got.width / want.width == got.height / want.height)
    got = shrink(got, got.width / want.width);
  if (got.width != want.width || got.height != want.height)
    return engine::utf8_text(actual) + " is " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", " +
           engine::utf8_text(golden) + " is " + std::to_string(want.width) + "x" + std::to_string(want.height);

  ImageComparison r;
  r.width = want.width;
  r.height = want.height;
  Picture marks = want;
  for (size_t i = 0; i < want.rgb.size(); i += 3) {
    int distance = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = static_cast<int>(got.rgb[i + c]) - want.rgb[i + c];
      distance += d * d;
    }
    // Taken for pixels within the tolerance too, so it shows how near a matching picture came; the
    // most it can reach is 3 * 255 * 255 = 195075.
    r.worst = std::max(r.worst, distance);
    const bool differs = distance > allowed_error;
    if (differs) ++r.differing;
    // Grey at half brightness, so the red marks stand out on any screen.
    const auto grey = static_cast<uint8_t>((want.rgb[i] * 3 + want.rgb[i + 1] * 6 + want.rgb[i + 2]) / 20);
    marks.rgb[i] = differs ? 255 : grey;
    marks.rgb[i + 1] = differs ? 0 : grey;
    marks.rgb[i + 2] = differs ? 0 : grey;
  }
  // Without a differing pixel nothing is written, and a file already at that path stays. A failed
  // write replaces the whole result with its error.
  if (!diff.empty() && r.differing > 0)
    if (auto e = save(marks, diff); !e.empty()) return e;
  return r;
}

std::string shrink_png(const std::filesystem::path& source, const std::filesystem::path& target, int factor) {
  auto p = read_png(source);
  if (auto* e = std::get_if<std::string>(&p)) return *e;
  return save(shrink(std::get<Picture>(p), factor), target);
}

}  // namespace platform
