// Images and sounds the game refers to by number or name, as the platform loaded them.
// The runtime keeps each frame's alpha mask for precise collisions.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One frame's solid pixels, one bit per pixel, plus the box around them.
struct Mask {
  int width = 0, height = 0;
  std::vector<uint64_t> bits;  // row-major, width * height bits, 1 = solid
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive bounds of solid pixels; empty when right < left
  bool at(int px, int py) const {
    if (px < 0 || py < 0 || px >= width || py >= height) return false;
    const size_t i = static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px);
    return (bits[i >> 6] >> (i & 63)) & 1u;
  }
  bool empty() const { return right < left; }
};

struct Frame {
  int texture = -1;  // platform texture id
  int x = 0, y = 0;  // place in the texture
  Mask mask;
};

struct Sprite {
  std::string name;
  int width = 0, height = 0;
  double xorigin = 0, yorigin = 0;
  std::vector<Frame> frames;
  int frame_count() const { return static_cast<int>(frames.size()); }
};

struct Background {
  std::string name;
  int texture = -1;   // platform texture id when loaded up front; -1 when the canvas loads `file` itself
  int width = 0, height = 0;
  std::string file;  // image file, for canvases that load backgrounds on first use
};

class Assets {
 public:
  // Lookups return nullptr for an unknown name; callers that need the asset check at start-up.
  const Sprite* sprite(const std::string& name) const;
  const Sprite* sprite(int number) const { return sprite(std::to_string(number)); }
  const Background* background(int number) const;
  const Background* background(const std::string& name) const;
  bool has_sound(int number) const;
  int sound_group(int number) const;  // -1 music, 0/1 effect groups; -2 unknown

  // Art drawn in one kind of scene takes memory only there: freeway props during a run on a
  // freeway that shows them, the main menu's sign in the menus, the maker's logo at the first
  // start. A scene's start names itself and, for a run, its freeway (-1 otherwise); the platform
  // uploads that art and lets the rest go, so nothing waits for art while driving.
  void keep_scene_art(const std::string& scene, int background) const {
    if (art_keeper_) art_keeper_(scene, background);
  }
  void set_art_keeper(std::function<void(const std::string&, int)> keeper) { art_keeper_ = std::move(keeper); }

  Sprite& add_sprite(Sprite s);
  Background& add_background(Background b);
  void add_sound(int number, int group);

  const std::map<std::string, std::unique_ptr<Sprite>>& sprites() const { return sprites_; }
  const std::map<std::string, std::unique_ptr<Background>>& backgrounds() const { return backgrounds_; }

 private:
  // unique_ptr keeps Sprite addresses stable: instances hold plain pointers to them.
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<Background>> backgrounds_;
  std::map<int, int> sounds_;
  std::function<void(const std::string&, int)> art_keeper_;
};

// Builds a frame's mask from straight RGBA pixels (row stride in bytes); alpha above the
// threshold counts as solid.
Mask mask_from_rgba(const uint8_t* rgba, int stride, int width, int height, uint8_t threshold = 0);

// Art the game draws with no stand-in in shapes. A part of the game names each such sprite once,
// at namespace scope, with the frames it draws of it:
//   const engine::RequiredSprite mascot_mouth{"mascot_mouth", 4};
// and draws mascot_mouth.in(assets). The program does not start on a data folder that lacks one
// (first_missing, checked when a session starts), so a drawing never meets a missing sprite.
class RequiredSprite {
 public:
  RequiredSprite(const char* name, int frames = 1);
  RequiredSprite(const RequiredSprite&) = delete;
  RequiredSprite& operator=(const RequiredSprite&) = delete;

  const char* name() const { return name_; }
  // The sprite; a missing one stops the program naming it (the start-up check rules that out).
  const Sprite& in(const Assets& assets) const;

  // What is wrong with the first required sprite, by name, that `assets` lacks or holds fewer
  // frames of than the game draws; empty when nothing is.
  static std::string first_missing(const Assets& assets);

 private:
  const char* name_;
  int frames_;
};

}  // namespace engine
