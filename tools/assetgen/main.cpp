// assetgen OUT_DIR FONT_DISPLAY FONT_TEXT
// Draws every registered sprite and background, packs the sprites into atlases, synthesises the
// sounds and writes manifest.json. The output depends only on the sources, so two runs match.
#include "registry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

namespace assetgen {

std::vector<SpriteDef>& sprites() {
  static std::vector<SpriteDef> all;
  return all;
}
std::vector<BackgroundDef>& backgrounds() {
  static std::vector<BackgroundDef> all;
  return all;
}
std::vector<SoundDef>& sounds() {
  static std::vector<SoundDef> all;
  return all;
}

}  // namespace assetgen

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace assetgen;

constexpr int atlas_size = 2048;
constexpr int padding = 2;  // keeps linear filtering from bleeding neighbours in
constexpr int sample_rate = 44100;

struct Placed {
  int atlas, x, y;
};

// Shelf packing, tallest images first; deterministic because the sort is stable on names.
class Packer {
 public:
  Placed place(int w, int h) {
    for (;;) {
      if (shelf_x + w + padding <= atlas_size && shelf_y + h + padding <= atlas_size &&
          (shelf_h == 0 || h <= shelf_h)) {
        Placed p{atlas, shelf_x, shelf_y};
        shelf_x += w + padding;
        shelf_h = std::max(shelf_h, h + padding);
        return p;
      }
      if (shelf_h != 0 && shelf_y + shelf_h + h + padding <= atlas_size) {
        shelf_y += shelf_h;
        shelf_x = 0;
        shelf_h = 0;
        continue;
      }
      ++atlas;
      shelf_x = shelf_y = shelf_h = 0;
    }
  }
  int atlas_count() const { return atlas + 1; }
  // Rows the current (last) atlas uses; earlier atlases are full.
  int used_height() const { return std::min(atlas_size, shelf_y + shelf_h); }

 private:
  int atlas = 0, shelf_x = 0, shelf_y = 0, shelf_h = 0;
};

bool write_png(cairo_surface_t* s, const fs::path& path) {
  cairo_surface_flush(s);
  return cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool write_wav(const std::vector<float>& samples, const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(sample_rate);
  u32(sample_rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (float f : samples) {
    const float c = std::clamp(f, -1.0f, 1.0f);
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: assetgen OUT_DIR FONT_DISPLAY FONT_TEXT\n";
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out / "fonts");
  json manifest;
  manifest["atlases"] = json::array();
  manifest["sprites"] = json::object();
  manifest["backgrounds"] = json::object();
  manifest["sounds"] = json::object();

  // Sprites into atlases.
  auto& defs = sprites();
  std::vector<const SpriteDef*> order;
  for (auto& d : defs) order.push_back(&d);
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) {
    if (a->height != b->height) return a->height > b->height;
    return a->name < b->name;
  });
  std::map<std::string, int> seen;
  for (auto& d : defs) {
    if (seen[d.name]++) {
      std::cerr << "assetgen: sprite " << d.name << " registered twice\n";
      return 1;
    }
  }
  Packer packer;
  std::vector<std::pair<const SpriteDef*, std::vector<Placed>>> placed;
  for (auto* d : order) {
    if (d->width <= 0 || d->height <= 0 || d->width > atlas_size || d->height > atlas_size) {
      std::cerr << "assetgen: sprite " << d->name << " has a bad size\n";
      return 1;
    }
    std::vector<Placed> frames;
    for (int f = 0; f < d->frames; ++f) frames.push_back(packer.place(d->width, d->height));
    placed.emplace_back(d, frames);
  }
  std::vector<cairo_surface_t*> atlases;
  // The last atlas keeps only the rows it fills: texture memory is what players pay for.
  for (int a = 0; a < packer.atlas_count(); ++a) {
    const int height = a + 1 == packer.atlas_count() ? std::max(1, packer.used_height()) : atlas_size;
    atlases.push_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, atlas_size, height));
  }
  for (auto& [d, frames] : placed) {
    json s;
    s["width"] = d->width;
    s["height"] = d->height;
    s["xorigin"] = d->xorigin;
    s["yorigin"] = d->yorigin;
    s["frames"] = json::array();
    for (int f = 0; f < d->frames; ++f) {
      cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d->width, d->height);
      cairo_t* cr = cairo_create(img);
      d->draw(cr, f);
      cairo_destroy(cr);
      cairo_t* acr = cairo_create(atlases[frames[f].atlas]);
      cairo_set_source_surface(acr, img, frames[f].x, frames[f].y);
      cairo_paint(acr);
      cairo_destroy(acr);
      cairo_surface_destroy(img);
      s["frames"].push_back({{"atlas", frames[f].atlas}, {"x", frames[f].x}, {"y", frames[f].y}});
    }
    manifest["sprites"][d->name] = s;
  }
  for (size_t a = 0; a < atlases.size(); ++a) {
    const std::string name = "atlas_" + std::to_string(a) + ".png";
    if (!write_png(atlases[a], out / name)) {
      std::cerr << "assetgen: cannot write " << (out / name) << "\n";
      return 1;
    }
    manifest["atlases"].push_back(name);
    cairo_surface_destroy(atlases[a]);
  }

  for (auto& b : backgrounds()) {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b.width, b.height);
    cairo_t* cr = cairo_create(img);
    b.draw(cr);
    cairo_destroy(cr);
    const std::string name = "bg_" + b.name + ".png";
    if (!write_png(img, out / name)) {
      std::cerr << "assetgen: cannot write " << (out / name) << "\n";
      return 1;
    }
    cairo_surface_destroy(img);
    manifest["backgrounds"][b.name] = {{"file", name}, {"width", b.width}, {"height", b.height}};
  }

  for (auto& s : sounds()) {
    const std::string name = "sound_" + s.name + ".wav";
    if (!write_wav(s.synth(sample_rate), out / name)) {
      std::cerr << "assetgen: cannot write " << (out / name) << "\n";
      return 1;
    }
    manifest["sounds"][s.name] = {{"file", name}, {"group", s.group}, {"loop", s.loop}};
  }

  std::error_code ec;
  fs::copy_file(argv[2], out / "fonts/display.ttf", fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::cerr << "assetgen: cannot copy font " << argv[2] << ": " << ec.message() << "\n";
    return 1;
  }
  fs::copy_file(argv[3], out / "fonts/text.ttf", fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::cerr << "assetgen: cannot copy font " << argv[3] << ": " << ec.message() << "\n";
    return 1;
  }
  manifest["fonts"] = {{"display", "fonts/display.ttf"}, {"text", "fonts/text.ttf"}};

  std::ofstream(out / "manifest.json") << manifest.dump(1) << "\n";
  return 0;
}
