#include "engine/assets.h"

#include <algorithm>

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
  m.bits.assign((static_cast<size_t>(width) * static_cast<size_t>(height) + 63) / 64, 0);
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
  if (m.right < 0) m.left = m.top = 0;
  return m;
}

}  // namespace engine
