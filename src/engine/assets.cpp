/*
 * Stores sprites, backgrounds and sound groups for lookup, and turns pixels into collision masks.
 * It also keeps a list that each RequiredSprite joins when constructed; first_missing() checks the
 * whole list against the loaded assets, and in() checks a single sprite again whenever it is
 * fetched.
 */
#include "engine/assets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

const Sprite* Assets::sprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

const Background* Assets::background(const std::string& name) const {
  auto it = backgrounds_.find(name);
  return it == backgrounds_.end() ? nullptr : it->second.get();
}

const Background* Assets::background(int number) const { return background(std::to_string(number)); }

bool Assets::has_sound(int number) const { return sounds_.count(number) != 0; }

int Assets::sound_group(int number) const {
  auto it = sounds_.find(number);
  return it == sounds_.end() ? -2 : it->second;
}

Sprite& Assets::add_sprite(Sprite s) {
  // The slot is found before the move empties the name. Adding a name again deletes the earlier
  // Sprite, so pointers to that one no longer hold.
  auto& slot = sprites_[s.name];
  slot = std::make_unique<Sprite>(std::move(s));
  return *slot;
}

Background& Assets::add_background(Background b) {
  auto& slot = backgrounds_[b.name];
  slot = std::make_unique<Background>(std::move(b));
  return *slot;
}

void Assets::add_sound(int number, int group) { sounds_[number] = group; }

Mask mask_from_rgba(const uint8_t* rgba, int stride, int width, int height, uint8_t threshold) {
  Mask m;
  m.width = width;
  m.height = height;
  // Rounded up to whole 64-bit words: 10 x 7 pixels are 70 bits and take 2 words. Rows follow each
  // other without padding, so pixel (3, 2) there is bit 23.
  m.bits.assign((static_cast<size_t>(width) * static_cast<size_t>(height) + 63) / 64, 0);
  // The box starts inside out, so the first solid pixel sets all four sides.
  m.left = width;
  m.top = height;
  m.right = -1;
  m.bottom = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* alpha = rgba + static_cast<size_t>(y) * stride + 3;
    const size_t row_start = static_cast<size_t>(y) * static_cast<size_t>(width);
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
      if (alpha[x * 4] <= threshold) continue;
      const size_t i = row_start + static_cast<size_t>(x);
      m.bits[i >> 6] |= uint64_t{1} << (i & 63);
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    m.left = std::min(m.left, first);
    m.right = std::max(m.right, last);
    m.top = std::min(m.top, y);
    m.bottom = y;
  }
  // Without a solid pixel right stays -1, which is what empty() tests.
  if (m.right < 0) m.left = m.top = 0;
  return m;
}

namespace {
std::vector<const RequiredSprite*>& required_sprites() {
  // Local to the function, so it exists before its first use, whatever order the namespace-scope
  // sprites of different files are constructed in.
  static std::vector<const RequiredSprite*> all;
  return all;
}
}  // namespace

RequiredSprite::RequiredSprite(const char* name, int frames) : name_(name), frames_(frames) {
  // The list keeps this address, so the object must outlive every check.
  required_sprites().push_back(this);
}

const Sprite& RequiredSprite::in(const Assets& assets) const {
  const Sprite* s = assets.sprite(name_);
  if (!s || s->frame_count() < frames_) {
    std::fprintf(stderr, "velquora: %s\n", first_missing(assets).c_str());
    std::abort();
  }
  return *s;
}

std::string RequiredSprite::first_missing(const Assets& assets) {
  // Sorting a copy by name makes the reported sprite independent of construction order.
  std::vector<const RequiredSprite*> all = required_sprites();
  std::sort(all.begin(), all.end(), [](const RequiredSprite* a, const RequiredSprite* b) {
    return std::strcmp(a->name_, b->name_) < 0;
  });
  for (const RequiredSprite* r : all) {
    const Sprite* s = assets.sprite(r->name_);
    if (!s) return std::string("the sprite ") + r->name_ + " is missing";
    if (s->frame_count() < r->frames_)
      return std::string("the sprite ") + r->name_ + " holds " + std::to_string(s->frame_count()) + " of the " +
             std::to_string(r->frames_) + " frames the game draws";
  }
  return {};
}

}  // namespace engine
