#include "platform/asset_loader.h"

#include "engine/utf8_path.h"
#include "platform/ogg_sound.h"
#include "platform/os.h"
#include "platform/workers.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr load_rgba(const fs::path& path, std::string& error) {
  return SurfacePtr(platform::load_rgba(engine::utf8_text(path), error));
}

// A frame's place in its atlas, for the worker that builds its mask.
struct FramePlace {
  std::string sprite;
  engine::Frame* frame;
  int width, height;
};

// Decodes atlases on worker threads and builds their frames' masks there; the caller takes each
// finished atlas (to upload it) in whatever order they finish. PNG inflation is most of the start
// time, and only a couple of decoded atlases are alive at once. Joins its threads when destroyed.
class AtlasDecoder {
 public:
  AtlasDecoder(std::vector<fs::path> files, std::vector<std::vector<FramePlace>> places, unsigned threads)
      : files_(std::move(files)), places_(std::move(places)), results_(files_.size()) {
    // Largest files first, so the last one to finish is short.
    order_.resize(files_.size());
    std::vector<std::uintmax_t> sizes(files_.size());
    for (size_t a = 0; a < files_.size(); ++a) {
      std::error_code ec;
      sizes[a] = fs::file_size(files_[a], ec);
      order_[a] = a;
    }
    std::stable_sort(order_.begin(), order_.end(), [&](size_t x, size_t y) { return sizes[x] > sizes[y]; });
    // SDL shares one pixel-format record per format between surfaces, behind a lock of its own;
    // made here, before the workers start, they only ever find it.
    rgba_format_ = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    threads = std::min<unsigned>(threads, static_cast<unsigned>(files_.size()));
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
  }
  ~AtlasDecoder() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    for (auto& w : workers_) w.join();
    if (rgba_format_) SDL_FreeFormat(rgba_format_);
  }
  AtlasDecoder(const AtlasDecoder&) = delete;
  AtlasDecoder& operator=(const AtlasDecoder&) = delete;

  // Blocks until some atlas not yet taken is finished; returns its index, or -1 when all are taken.
  // Without workers the caller decodes the next one itself.
  int take(SurfacePtr& pixels, std::string& error) {
    if (workers_.empty() && next_ < order_.size()) decode(order_[next_++]);
    std::unique_lock lock(mutex_);
    if (taken_ == results_.size()) return -1;
    for (;;) {
      for (size_t a = 0; a < results_.size(); ++a) {
        Result& r = results_[a];
        if (!r.done || r.taken) continue;
        r.taken = true;
        ++taken_;
        pixels = std::move(r.pixels);
        error = std::move(r.error);
        return static_cast<int>(a);
      }
      finished_.wait(lock);
    }
  }

 private:
  struct Result {
    SurfacePtr pixels;
    std::string error;
    bool done = false, taken = false;
  };

  void work() {
    for (;;) {
      size_t a;
      {
        std::lock_guard lock(mutex_);
        if (stop_ || next_ == order_.size()) return;
        a = order_[next_++];
      }
      decode(a);
    }
  }

  void decode(size_t a) {
    std::string error;
    SurfacePtr pixels = load_rgba(files_[a], error);
    if (pixels) error = build_masks(*pixels, places_[a]);
    if (!error.empty()) pixels.reset();
    {
      std::lock_guard lock(mutex_);
      results_[a].pixels = std::move(pixels);
      results_[a].error = std::move(error);
      results_[a].done = true;
    }
    finished_.notify_all();
  }

  static std::string build_masks(const SDL_Surface& atlas, const std::vector<FramePlace>& places) {
    for (const FramePlace& p : places) {
      engine::Frame& f = *p.frame;
      if (f.x < 0 || f.y < 0 || f.x + p.width > atlas.w || f.y + p.height > atlas.h)
        return "sprite " + p.sprite + " lies outside its atlas";
      const auto* px = static_cast<const uint8_t*>(atlas.pixels) + static_cast<size_t>(f.y) * atlas.pitch + f.x * 4;
      f.mask = engine::mask_from_rgba(px, atlas.pitch, p.width, p.height);
    }
    return {};
  }

  std::vector<fs::path> files_;
  std::vector<std::vector<FramePlace>> places_;
  std::vector<size_t> order_;
  std::vector<Result> results_;
  std::mutex mutex_;
  std::condition_variable finished_;
  size_t next_ = 0, taken_ = 0;
  bool stop_ = false;
  SDL_PixelFormat* rgba_format_ = nullptr;
  std::vector<std::thread> workers_;
};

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

// The atlases of art drawn in some scenes only: decoded again and uploaded when a scene that
// draws them starts, destroyed when one that does not starts. Their masks stay from start-up.
class SceneAtlases {
 public:
  struct Atlas {
    fs::path file;
    std::vector<int> freeways;        // for freeway props: the runs that show them
    std::vector<std::string> scenes;  // otherwise: the scenes that draw them
    std::vector<engine::Frame*> frames;
    int texture = -1;
    bool needed(const std::string& scene, int background) const {
      if (!freeways.empty()) return std::find(freeways.begin(), freeways.end(), background) != freeways.end();
      return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
    }
  };
  SceneAtlases(SdlCanvas& canvas, std::vector<Atlas> atlases) : canvas_(canvas), atlases_(std::move(atlases)) {}

  void keep(const std::string& scene, int background) {
    std::vector<fs::path> files;
    std::vector<size_t> wanted;
    for (size_t a = 0; a < atlases_.size(); ++a) {
      Atlas& atlas = atlases_[a];
      const bool needed = atlas.needed(scene, background);
      if (!needed && atlas.texture >= 0) {
        canvas_.release_texture(atlas.texture);
        set_texture(atlas, -1);
      } else if (needed && atlas.texture < 0 && canvas_.has_renderer()) {
        files.push_back(atlas.file);
        wanted.push_back(a);
      }
    }
    if (files.empty()) return;
    AtlasDecoder decoder(std::move(files), std::vector<std::vector<FramePlace>>(wanted.size()), worker_threads(2));
    SurfacePtr pixels;
    std::string error;
    for (int i; (i = decoder.take(pixels, error)) >= 0;) {
      Atlas& atlas = atlases_[wanted[static_cast<size_t>(i)]];
      if (!pixels) {
        // Its art goes undrawn; the scene itself goes on.
        SDL_Log("%s", error.c_str());
        continue;
      }
      set_texture(atlas, canvas_.add_texture(pixels.get()));
      pixels.reset();
    }
  }

 private:
  static void set_texture(Atlas& atlas, int texture) {
    atlas.texture = texture;
    for (engine::Frame* f : atlas.frames) f->texture = texture;
  }
  SdlCanvas& canvas_;
  std::vector<Atlas> atlases_;
};

}  // namespace

// What a load holds between its pieces.
struct AssetLoad::State {
  engine::Assets* assets = nullptr;
  SdlCanvas* canvas = nullptr;
  fs::path dir, manifest_path;
  json m;
  // Which freeways' runs, or which scenes, need each atlas; with neither (or not given) it is
  // kept loaded all the time.
  std::vector<std::vector<int>> atlas_freeways;
  std::vector<std::vector<std::string>> atlas_scenes;
  // Atlases of one large sprite each, uploaded when the sprite is first drawn.
  std::vector<bool> on_demand;
  std::map<std::string, engine::Sprite> sprites;
  std::vector<std::vector<FramePlace>> places;
  std::unique_ptr<AtlasDecoder> decoder;
  std::vector<std::string> errors;
  size_t taken = 0;
  bool more = true;

  bool some_scenes_only(size_t a) const {
    return !on_demand[a] && (!atlas_freeways[a].empty() || !atlas_scenes[a].empty());
  }
};

AssetLoad::AssetLoad() : s_(std::make_unique<State>()) {}
AssetLoad::~AssetLoad() = default;

std::variant<std::unique_ptr<AssetLoad>, std::string> AssetLoad::begin(const std::string& data_dir,
                                                                       engine::Assets& assets, SdlCanvas& canvas) {
  std::unique_ptr<AssetLoad> load(new AssetLoad);
  State& s = *load->s_;
  s.assets = &assets;
  s.canvas = &canvas;
  s.dir = engine::utf8_path(data_dir);
  const fs::path& dir = s.dir;
  s.manifest_path = dir / "manifest.json";
  const fs::path& manifest_path = s.manifest_path;
  std::ifstream in(manifest_path);
  if (!in) return "cannot read " + engine::utf8_text(manifest_path) + " (build the game's data, or set VELQUORA_DATA)";
  json& m = s.m;
  try {
    m = json::parse(in);
  } catch (const json::exception& e) {
    return "cannot parse " + engine::utf8_text(manifest_path) + ": " + e.what();
  }
  try {
    const auto& atlas_names = m.at("atlases");
    s.atlas_freeways.resize(atlas_names.size());
    s.atlas_scenes.resize(atlas_names.size());
    s.on_demand.resize(atlas_names.size(), false);
    for (size_t a = 0; a < atlas_names.size(); ++a) {
      if (m.contains("atlas_on_demand") && a < m.at("atlas_on_demand").size())
        s.on_demand[a] = m.at("atlas_on_demand").at(a).get<bool>();
      if (m.contains("atlas_freeways") && a < m.at("atlas_freeways").size())
        s.atlas_freeways[a] = m.at("atlas_freeways").at(a).get<std::vector<int>>();
      if (m.contains("atlas_scenes") && a < m.at("atlas_scenes").size())
        s.atlas_scenes[a] = m.at("atlas_scenes").at(a).get<std::vector<std::string>>();
    }
    s.places.resize(atlas_names.size());
    for (const auto& [key, def] : m.at("sprites").items()) {
      engine::Sprite& spr = s.sprites[key];
      spr.name = key;
      spr.width = def.at("width").get<int>();
      spr.height = def.at("height").get<int>();
      spr.xorigin = def.at("xorigin").get<double>();
      spr.yorigin = def.at("yorigin").get<double>();
      spr.frames.resize(def.at("frames").size());
      size_t index = 0;
      for (const auto& fr : def.at("frames")) {
        const int a = fr.at("atlas").get<int>();
        if (a < 0 || a >= static_cast<int>(atlas_names.size())) return "sprite " + key + " names a missing atlas";
        engine::Frame& frame = spr.frames[index++];
        frame.x = fr.at("x").get<int>();
        frame.y = fr.at("y").get<int>();
        s.places[static_cast<size_t>(a)].push_back(FramePlace{key, &frame, spr.width, spr.height});
      }
    }
    std::vector<fs::path> atlas_files;
    for (const auto& name : atlas_names) atlas_files.push_back(dir / name.get<std::string>());
    // Two decoders keep a two-core machine busy while this thread uploads; more would only hold
    // more decoded atlases in memory at once.
    // Decoded atlases and background pixels are big, short-lived and freed on another thread
    // than the one that made them; mapped on their own, each goes back to the system when freed
    // instead of staying in a thread's heap.
    map_large_allocations_alone();
    s.decoder = std::make_unique<AtlasDecoder>(std::move(atlas_files), s.places, worker_threads(2));

    // While the atlases decode: background sizes, sound files, fonts.
    // Backgrounds are large and a scene shows a few: only their size is read now, the canvas
    // loads the pixels when a layer first draws one.
    for (const auto& [key, def] : m.at("backgrounds").items()) {
      const fs::path file = dir / def.at("file").get<std::string>();
      int w = 0, h = 0;
      if (!png_size(file, w, h)) return "cannot read " + engine::utf8_text(file) + " (not a PNG image)";
      engine::Background bg;
      bg.name = key;
      bg.width = w;
      bg.height = h;
      bg.file = engine::utf8_text(file);
      assets.add_background(std::move(bg));
    }
    for (const auto& [key, def] : m.at("sounds").items()) {
      const fs::path file = dir / def.at("file").get<std::string>();
      if (!fs::exists(file)) return "missing sound file " + engine::utf8_text(file);
      // Only the headers are read here; the effects are decoded when their group loads.
      if (std::string damaged; !probe_ogg(engine::utf8_text(file), &damaged)) return damaged;
      try {
        assets.add_sound(std::stoi(key), def.at("group").get<int>());
      } catch (const std::exception&) {
        // Named (unnumbered) sounds are not played by number.
      }
    }
    std::string error;
    if (!canvas.fonts_ok(error)) return error;
  } catch (const json::exception& e) {
    return "bad manifest " + engine::utf8_text(manifest_path) + ": " + e.what();
  }
  s.errors.resize(s.places.size());
  return load;
}

// Each atlas goes to its texture as soon as it is decoded, and its pixels go right after;
// freeway props' atlases give their masks only, until a run needs them, and large sprites'
// atlases until something draws them.
bool AssetLoad::step() {
  State& s = *s_;
  if (!s.more) return false;
  SurfacePtr pixels;
  std::string error;
  const int a = s.decoder->take(pixels, error);
  if (a < 0) {
    s.more = false;
    return false;
  }
  ++s.taken;
  if (!pixels) {
    s.errors[static_cast<size_t>(a)] = error;
    return true;
  }
  const size_t i = static_cast<size_t>(a);
  const int texture = s.on_demand[i] ? s.canvas->add_texture_on_demand(
                                           engine::utf8_text(s.dir / s.m.at("atlases").at(i).get<std::string>()))
                      : s.atlas_freeways[i].empty() ? s.canvas->add_texture(pixels.get())
                                                    : -1;
  pixels.reset();
  for (FramePlace& p : s.places[static_cast<size_t>(a)]) p.frame->texture = texture;
  return true;
}

double AssetLoad::progress() const {
  return s_->places.empty() ? 1.0 : static_cast<double>(s_->taken) / static_cast<double>(s_->places.size());
}

std::optional<std::string> AssetLoad::finish() {
  State& s = *s_;
  while (step()) {
  }
  s.decoder.reset();
  for (const std::string& e : s.errors)
    if (!e.empty()) return e;
  try {
    const auto& atlas_names = s.m.at("atlases");
    auto& places = s.places;
    // Where each frame of scene art sits in its sprite, to find it again once the sprites moved
    // into assets. The first scene lets go of the other scenes' art.
    std::vector<std::vector<std::pair<std::string, size_t>>> scene_frames(places.size());
    for (size_t a = 0; a < places.size(); ++a)
      if (s.some_scenes_only(a))
        for (const FramePlace& p : places[a])
          scene_frames[a].emplace_back(p.sprite, static_cast<size_t>(p.frame - s.sprites.at(p.sprite).frames.data()));
    std::vector<int> textures(places.size(), -1);
    for (size_t a = 0; a < places.size(); ++a)
      if (!places[a].empty()) textures[a] = places[a].front().frame->texture;
    for (auto& [key, spr] : s.sprites) s.assets->add_sprite(std::move(spr));
    std::vector<SceneAtlases::Atlas> scene_art;
    for (size_t a = 0; a < places.size(); ++a) {
      if (!s.some_scenes_only(a)) continue;
      SceneAtlases::Atlas atlas{s.dir / atlas_names.at(a).get<std::string>(), s.atlas_freeways[a], s.atlas_scenes[a],
                                {}, textures[a]};
      for (const auto& [name, index] : scene_frames[a])
        atlas.frames.push_back(&s.assets->sprites().at(name)->frames[index]);
      scene_art.push_back(std::move(atlas));
    }
    if (!scene_art.empty()) {
      auto keeper = std::make_shared<SceneAtlases>(*s.canvas, std::move(scene_art));
      s.assets->set_art_keeper([keeper](const std::string& scene, int background) { keeper->keep(scene, background); });
    }
  } catch (const json::exception& e) {
    return "bad manifest " + engine::utf8_text(s.manifest_path) + ": " + e.what();
  }
  return std::nullopt;
}

std::optional<std::string> load_assets(const std::string& data_dir, engine::Assets& assets, SdlCanvas& canvas) {
  auto begun = AssetLoad::begin(data_dir, assets, canvas);
  if (auto* error = std::get_if<std::string>(&begun)) return *error;
  return std::get<std::unique_ptr<AssetLoad>>(begun)->finish();
}

std::string find_data_dir(const char* argv0) {
  if (const char* env = std::getenv("VELQUORA_DATA"); env && *env) return env;
  std::error_code ec;
  fs::path exe = engine::utf8_path(executable_path());
  if (exe.empty() && argv0) exe = fs::absolute(argv0, ec);
  const fs::path here = exe.parent_path();
  for (const fs::path& candidate : {here / "data", here / ".." / "share" / "velquora"})
    if (fs::exists(candidate / "manifest.json", ec)) return engine::utf8_text(candidate.lexically_normal());
  return engine::utf8_text(here / "data");
}

}  // namespace platform
