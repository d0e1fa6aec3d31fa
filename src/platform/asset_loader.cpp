#include "platform/asset_loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// RGBA bytes in memory order, whatever the PNG held.
SurfacePtr load_rgba(const fs::path& path, std::string& error) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) {
    error = "cannot load " + path.string() + ": " + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) error = "cannot convert " + path.string() + ": " + SDL_GetError();
  return SurfacePtr(rgba);
}

// Width and height from a PNG's header chunk.
bool png_size(const fs::path& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(signature, signature + 8, head) || std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR")
    return false;
  auto be32 = [&](int at) {
    return (static_cast<uint32_t>(head[at]) << 24) | (static_cast<uint32_t>(head[at + 1]) << 16) |
           (static_cast<uint32_t>(head[at + 2]) << 8) | head[at + 3];
  };
  w = static_cast<int>(be32(16));
  h = static_cast<int>(be32(20));
  return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

std::optional<std::string> load_assets(const std::string& data_dir, engine::Assets& assets, SdlCanvas& canvas) {
  const fs::path dir = data_dir;
  const fs::path manifest_path = dir / "manifest.json";
  std::ifstream in(manifest_path);
  if (!in) return "cannot read " + manifest_path.string() + " (build the game's data, or set VELQUORA_DATA)";
  json m;
  try {
    m = json::parse(in);
  } catch (const json::exception& e) {
    return "cannot parse " + manifest_path.string() + ": " + e.what();
  }
  try {
    // One atlas in memory at a time: its frames take their masks and their texture, then its
    // pixels go.
    const auto& atlas_names = m.at("atlases");
    std::map<std::string, engine::Sprite> sprites;
    for (const auto& [key, def] : m.at("sprites").items()) {
      engine::Sprite& spr = sprites[key];
      spr.name = key;
      spr.width = def.at("width").get<int>();
      spr.height = def.at("height").get<int>();
      spr.xorigin = def.at("xorigin").get<double>();
      spr.yorigin = def.at("yorigin").get<double>();
      spr.frames.resize(def.at("frames").size());
      for (const auto& fr : def.at("frames")) {
        const int a = fr.at("atlas").get<int>();
        if (a < 0 || a >= static_cast<int>(atlas_names.size())) return "sprite " + key + " names a missing atlas";
      }
    }
    for (size_t a = 0; a < atlas_names.size(); ++a) {
      std::string error;
      auto atlas = load_rgba(dir / atlas_names[a].get<std::string>(), error);
      if (!atlas) return error;
      const int texture = canvas.add_texture(atlas.get());
      for (const auto& [key, def] : m.at("sprites").items()) {
        engine::Sprite& spr = sprites[key];
        size_t index = 0;
        for (const auto& fr : def.at("frames")) {
          engine::Frame& frame = spr.frames[index++];
          if (fr.at("atlas").get<size_t>() != a) continue;
          frame.texture = texture;
          frame.x = fr.at("x").get<int>();
          frame.y = fr.at("y").get<int>();
          if (frame.x < 0 || frame.y < 0 || frame.x + spr.width > atlas->w || frame.y + spr.height > atlas->h)
            return "sprite " + key + " lies outside its atlas";
          const auto* px = static_cast<const uint8_t*>(atlas->pixels) + static_cast<size_t>(frame.y) * atlas->pitch + frame.x * 4;
          frame.mask = engine::mask_from_rgba(px, atlas->pitch, spr.width, spr.height);
        }
      }
    }
    for (auto& [key, spr] : sprites) assets.add_sprite(std::move(spr));
    // Backgrounds are large and a scene shows a few: only their size is read now, the canvas
    // loads the pixels when a layer first draws one.
    for (const auto& [key, def] : m.at("backgrounds").items()) {
      const fs::path file = dir / def.at("file").get<std::string>();
      int w = 0, h = 0;
      if (!png_size(file, w, h)) return "cannot read " + file.string() + " (not a PNG image)";
      engine::Background bg;
      bg.name = key;
      bg.width = w;
      bg.height = h;
      bg.file = file.string();
      assets.add_background(std::move(bg));
    }
    for (const auto& [key, def] : m.at("sounds").items()) {
      const fs::path file = dir / def.at("file").get<std::string>();
      if (!fs::exists(file)) return "missing sound file " + file.string();
      try {
        assets.add_sound(std::stoi(key), def.at("group").get<int>());
      } catch (const std::exception&) {
        // Named (unnumbered) sounds are not played by number.
      }
    }
  } catch (const json::exception& e) {
    return "bad manifest " + manifest_path.string() + ": " + e.what();
  }
  std::string error;
  if (!canvas.fonts_ok(error)) return error;
  return std::nullopt;
}

std::string find_data_dir(const char* argv0) {
  if (const char* env = std::getenv("VELQUORA_DATA"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  const fs::path here = exe.parent_path();
  for (const fs::path& candidate : {here / "data", here / ".." / "share" / "velquora"})
    if (fs::exists(candidate / "manifest.json", ec)) return candidate.lexically_normal().string();
  return (here / "data").string();
}

}  // namespace platform
