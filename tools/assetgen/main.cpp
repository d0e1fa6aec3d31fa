// assetgen OUT_DIR FONT_DISPLAY FONT_TEXT
// Draws every registered sprite and background, packs the sprites into atlases, synthesises the
// sounds and writes manifest.json. The output depends only on the sources, so two runs match.
#include "ogg_vorbis.h"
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
#include <tuple>

namespace assetgen {

std::vector<SpriteDef>& sprites() {
  static std::vector<SpriteDef> all;
  return all;
}
std::vector<BackgroundDef>& backgrounds() {
  static std::vector<BackgroundDef> all;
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
// Vorbis quality, set by listening and by the sound tests: beside the 16-bit originals the
// spectra match up to 19 kHz and every 50 ms keeps its loudness within 1 dB. The effects' loops
// need 0.5 for their seams to stay ordinary steps (at 0.4 an engine's seam ticks faintly); the
// two minute-long music tracks are most of the data and sound the same at 0.4.
constexpr float effect_quality = 0.5f;
constexpr float music_quality = 0.4f;

struct Placed {
  int atlas, x, y;
};

// Maximal-rectangles packing, best short side fit: free space is kept as every largest empty
// rectangle, so short images fill in beside tall ones instead of leaving a shelf's height empty.
// Ties go to the top-left place, so the packing depends only on the order of the images.
class Bin {
 public:
  Bin(int width, int height) : free_{{0, 0, width, height}} {}
  bool place(int w, int h, int& x, int& y) {
    const Rect* best = nullptr;
    int best_short = 0, best_long = 0;
    for (const Rect& f : free_) {
      if (f.w < w || f.h < h) continue;
      const int a = f.w - w, b = f.h - h, shorter = std::min(a, b), longer = std::max(a, b);
      if (!best || shorter < best_short || (shorter == best_short && longer < best_long) ||
          (shorter == best_short && longer == best_long && (f.y < best->y || (f.y == best->y && f.x < best->x)))) {
        best = &f;
        best_short = shorter;
        best_long = longer;
      }
    }
    if (!best) return false;
    x = best->x;
    y = best->y;
    const Rect used{x, y, w, h};
    std::vector<Rect> next;
    for (const Rect& f : free_) {
      if (used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h || used.y + used.h <= f.y) {
        next.push_back(f);
        continue;
      }
      if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
      if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
      if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
      if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
    }
    free_.clear();
    for (size_t i = 0; i < next.size(); ++i) {
      bool inside = false;
      for (size_t j = 0; j < next.size() && !inside; ++j)
        inside = i != j && contains(next[j], next[i]) && (!contains(next[i], next[j]) || j < i);
      if (!inside) free_.push_back(next[i]);
    }
    used_w_ = std::max(used_w_, x + w);
    used_h_ = std::max(used_h_, y + h);
    return true;
  }
  int used_width() const { return used_w_; }
  int used_height() const { return used_h_; }

 private:
  struct Rect {
    int x, y, w, h;
  };
  static bool contains(const Rect& outer, const Rect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
  }
  std::vector<Rect> free_;
  int used_w_ = 0, used_h_ = 0;
};

// Freeway props are drawn only during a run on a freeway that spawns them, so each set of them
// gets atlases of its own, uploaded for that run only. The numbers are the freeways' backgrounds.
// Everything not named here (the puddles of every freeway too) stays loaded all the time.
const std::map<std::string, std::vector<int>>& scenery_freeways() {
  static const std::map<std::string, std::vector<int>> table = {
      {"env_banner_pictures", {7, 8, 9, 10}},
      {"env_city_banner", {7, 9, 10}},
      {"env_city_manhole", {7, 9, 10}},
      {"env_citypark_powerline", {7}},
      {"env_citypark_bus_stop", {7}},
      {"env_race_banner", {8}},
      {"env_racetrack_skid_marks", {8}},
      {"env_city_crossroad_fg", {9, 10}},
      {"env_city_crossroad_bg", {9, 10}},
      {"env_railroad_train", {11}},
      {"env_railroad_train_wagon", {11}},
      {"env_airport_planes", {18}},
      {"env_paper_big", {23}},
      {"env_paper_small", {23}},
      {"env_starstage_stuff", {24}},
      {"env_toy_tracks", {28}},
      {"env_toy_sides", {28}},
      {"env_toy_finishline", {28}},
      {"env_sky_planes", {29}},
  };
  return table;
}

// Art only one kind of scene draws: the main menu's sign in the menus, the maker's logo at the
// first start. Uploaded while such a scene is on, so a run does not carry them.
const std::map<std::string, std::vector<std::string>>& scene_only() {
  static const std::map<std::string, std::vector<std::string>> table = {
      {"menu_sign", {"menu_scene"}},
      {"details_box_car", {"menu_scene"}},
      {"details_box_items", {"menu_scene"}},
      {"logo_studio", {"intro_scene"}},
  };
  return table;
}

// A sprite with this many pixels in all its frames gets an atlas of its own, uploaded the first
// time it is drawn and let go of while it is not: the 43 cars and the large vehicles, panels and
// icon sheets. A run at one speed draws a dozen of the cars, the menus none of the run's trucks.
// The small art stays in atlases loaded all the time.
constexpr long long own_atlas_pixels = 65536;

bool write_png(cairo_surface_t* s, const fs::path& path) {
  cairo_surface_flush(s);
  return cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool write_file(const std::vector<unsigned char>& bytes, const fs::path& path) {
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
  // Per atlas, the freeways whose runs need it; empty for the atlases kept loaded all the time.
  manifest["atlas_freeways"] = json::array();
  // Per atlas, the scenes that draw it; empty for the atlases every scene may draw.
  manifest["atlas_scenes"] = json::array();
  // Per atlas, whether it holds one large sprite, uploaded when first drawn.
  manifest["atlas_on_demand"] = json::array();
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
  for (auto* d : order) {
    if (d->width <= 0 || d->height <= 0 || d->width + padding > atlas_size || d->height + padding > atlas_size) {
      std::cerr << "assetgen: sprite " << d->name << " has a bad size\n";
      return 1;
    }
  }
  // Groups in a fixed order: the always-loaded art first, then each large sprite alone, then each
  // set of freeways' props and scenes' art.
  struct Group {
    std::vector<int> freeways;
    std::vector<std::string> scenes;
    std::string own;  // a large sprite on its own, loaded on demand
    bool operator<(const Group& o) const {
      return std::tie(freeways, scenes, own) < std::tie(o.freeways, o.scenes, o.own);
    }
  };
  std::map<Group, std::vector<const SpriteDef*>> groups;
  for (auto* d : order) {
    Group g;
    if (auto it = scenery_freeways().find(d->name); it != scenery_freeways().end()) g.freeways = it->second;
    if (auto it = scene_only().find(d->name); it != scene_only().end()) g.scenes = it->second;
    if (g.freeways.empty() && g.scenes.empty() &&
        static_cast<long long>(d->width) * d->height * d->frames >= own_atlas_pixels)
      g.own = d->name;
    groups[g].push_back(d);
  }
  struct AtlasInfo {
    Group group;
    int width, height;
  };
  std::vector<AtlasInfo> atlas_info;
  std::vector<std::pair<const SpriteDef*, std::vector<Placed>>> placed;
  for (const auto& [group, members] : groups) {
    // Every frame in the group, in packing order.
    std::vector<std::pair<size_t, int>> items;
    for (size_t m = 0; m < members.size(); ++m) {
      placed.emplace_back(members[m], std::vector<Placed>(static_cast<size_t>(members[m]->frames)));
      for (int f = 0; f < members[m]->frames; ++f) items.emplace_back(placed.size() - 1, f);
    }
    auto size_of = [&](const std::pair<size_t, int>& it) {
      const SpriteDef* d = placed[it.first].first;
      return std::pair{d->width + padding, d->height + padding};
    };
    // Full-size atlases while frames are left over; then the rest goes into the narrowest
    // atlas of the least area that holds it all.
    size_t next = 0;
    while (next < items.size()) {
      Bin full(atlas_size, atlas_size);
      std::vector<std::pair<int, int>> spots;
      size_t fitted = next;
      for (; fitted < items.size(); ++fitted) {
        const auto [w, h] = size_of(items[fitted]);
        int x = 0, y = 0;
        if (!full.place(w, h, x, y)) break;
        spots.emplace_back(x, y);
      }
      int width = atlas_size, height = full.used_height();
      if (fitted == items.size()) {
        long long best_area = static_cast<long long>(atlas_size) * full.used_height();
        for (int trial = 16; trial < atlas_size; trial += 8) {
          Bin b(trial, atlas_size);
          std::vector<std::pair<int, int>> trial_spots;
          bool ok = true;
          for (size_t i = next; i < items.size() && ok; ++i) {
            const auto [w, h] = size_of(items[i]);
            int x = 0, y = 0;
            ok = b.place(w, h, x, y);
            trial_spots.emplace_back(x, y);
          }
          if (!ok || static_cast<long long>(b.used_width()) * b.used_height() >= best_area) continue;
          best_area = static_cast<long long>(b.used_width()) * b.used_height();
          spots = trial_spots;
          width = b.used_width();
          height = b.used_height();
        }
      } else {
        width = full.used_width();
      }
      const int atlas = static_cast<int>(atlas_info.size());
      for (size_t i = next; i < fitted; ++i)
        placed[items[i].first].second[static_cast<size_t>(items[i].second)] =
            Placed{atlas, spots[i - next].first, spots[i - next].second};
      atlas_info.push_back({group, std::max(1, width), std::max(1, height)});
      next = fitted;
    }
  }
  std::vector<cairo_surface_t*> atlases;
  for (const AtlasInfo& a : atlas_info)
    atlases.push_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.width, a.height));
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
    manifest["atlas_freeways"].push_back(atlas_info[a].group.freeways);
    manifest["atlas_scenes"].push_back(atlas_info[a].group.scenes);
    manifest["atlas_on_demand"].push_back(!atlas_info[a].group.own.empty());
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
    const std::string name = "sound_" + s.name + ".ogg";
    if (!write_file(encode_ogg_vorbis(s.synth(sample_rate), 1, sample_rate,
                                      s.group == -1 ? music_quality : effect_quality), out / name)) {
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
