#include "platform/asset_loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    std::vector<SurfacePtr> atlases;
    std::vector<int> atlas_textures;
    for (const auto& name : m.at("atlases")) {
      std::string error;
      auto s = load_rgba(dir / name.get<std::string>(), error);
      if (!s) return error;
      atlas_textures.push_back(canvas.add_texture(s.get()));
      atlases.push_back(std::move(s));
    }
    for (const auto& [key, def] : m.at("sprites").items()) {
      engine::Sprite spr;
      spr.name = key;
      spr.width = def.at("width").get<int>();
      spr.height = def.at("height").get<int>();
      spr.xorigin = def.at("xorigin").get<double>();
      spr.yorigin = def.at("yorigin").get<double>();
      for (const auto& fr : def.at("frames")) {
        const int a = fr.at("atlas").get<int>();
        if (a < 0 || a >= static_cast<int>(atlases.size())) return "sprite " + key + " names a missing atlas";
        engine::Frame frame;
        frame.texture = atlas_textures[static_cast<size_t>(a)];
        frame.x = fr.at("x").get<int>();
        frame.y = fr.at("y").get<int>();
        SDL_Surface* atlas = atlases[static_cast<size_t>(a)].get();
        if (frame.x < 0 || frame.y < 0 || frame.x + spr.width > atlas->w || frame.y + spr.height > atlas->h)
          return "sprite " + key + " lies outside its atlas";
        const auto* px = static_cast<const uint8_t*>(atlas->pixels) + static_cast<size_t>(frame.y) * atlas->pitch + frame.x * 4;
        frame.mask = engine::mask_from_rgba(px, atlas->pitch, spr.width, spr.height);
        spr.frames.push_back(std::move(frame));
      }
      assets.add_sprite(std::move(spr));
    }
    for (const auto& [key, def] : m.at("backgrounds").items()) {
      std::string error;
      auto s = load_rgba(dir / def.at("file").get<std::string>(), error);
      if (!s) return error;
      engine::Background bg;
      bg.name = key;
      bg.width = s->w;
      bg.height = s->h;
      bg.texture = canvas.add_texture(s.get());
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
