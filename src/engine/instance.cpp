#include "engine/instance.h"

#include "engine/world.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double deg = 3.14159265358979323846 / 180.0;

// Maps between a frame's pixels and the world with the instance's origin, scale and rotation.
struct Transform {
  double x, y, ox, oy, sx, sy, c, s;
  Transform(const Instance& i, const Sprite& spr)
      : x(i.x), y(i.y), ox(spr.xorigin), oy(spr.yorigin), sx(i.image_xscale), sy(i.image_yscale),
        c(std::cos(i.image_angle * deg)), s(std::sin(i.image_angle * deg)) {}
  void to_world(double px, double py, double& wx, double& wy) const {
    const double dx = (px - ox) * sx, dy = (py - oy) * sy;
    wx = x + dx * c + dy * s;
    wy = y - dx * s + dy * c;
  }
  void to_local(double wx, double wy, double& px, double& py) const {
    const double ddx = wx - x, ddy = wy - y;
    const double dx = ddx * c - ddy * s, dy = ddx * s + ddy * c;
    px = dx / sx + ox;
    py = dy / sy + oy;
  }
};

const Sprite* collision_sprite(const Instance& i) { return i.mask_sprite ? i.mask_sprite : i.sprite; }

const Mask* collision_mask(const Instance& i) {
  const Sprite* s = collision_sprite(i);
  if (!s || s->frames.empty() || i.image_xscale == 0 || i.image_yscale == 0) return nullptr;
  const int n = s->frame_count();
  int f = static_cast<int>(std::floor(i.image_index)) % n;
  if (f < 0) f += n;
  const Mask& m = s->frames[static_cast<size_t>(f)].mask;
  return m.empty() ? nullptr : &m;
}

}  // namespace

void Instance::remove() {
  if (removed_) return;
  removed_ = true;
  on_remove();
  if (world_) world_->forget(*this);
}

double Instance::direction() const {
  if (vx_ == 0 && vy_ == 0) return direction_when_still_;
  double d = std::atan2(-vy_, vx_) / deg;
  if (d < 0) d += 360;
  return d;
}

void Instance::set_speed(double s) { set_motion(s, direction()); }

void Instance::set_direction(double d) {
  const double s = speed();
  direction_when_still_ = std::fmod(std::fmod(d, 360.0) + 360.0, 360.0);
  vx_ = std::cos(d * deg) * s;
  vy_ = -std::sin(d * deg) * s;
}

void Instance::set_motion(double s, double d) {
  direction_when_still_ = std::fmod(std::fmod(d, 360.0) + 360.0, 360.0);
  vx_ = std::cos(d * deg) * s;
  vy_ = -std::sin(d * deg) * s;
  // Exact axis directions keep horizontal motion free of rounding residue in y.
  if (d == 180 || d == 0) vy_ = 0;
  if (d == 90 || d == 270) vx_ = 0;
}

int Instance::frame_index() const {
  if (!sprite || sprite->frames.empty()) return 0;
  const int n = sprite->frame_count();
  int f = static_cast<int>(std::floor(image_index)) % n;
  return f < 0 ? f + n : f;
}

void Instance::draw_self(Canvas& c) const {
  if (!sprite || sprite->frames.empty()) return;
  c.sprite(*sprite, frame_index(), x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

bool Instance::bbox(double& left, double& top, double& right, double& bottom) const {
  const Mask* m = collision_mask(*this);
  if (!m) return false;
  Transform t(*this, *collision_sprite(*this));
  const double px[2] = {static_cast<double>(m->left), static_cast<double>(m->right + 1)};
  const double py[2] = {static_cast<double>(m->top), static_cast<double>(m->bottom + 1)};
  left = top = std::numeric_limits<double>::max();
  right = bottom = std::numeric_limits<double>::lowest();
  for (double a : px)
    for (double b : py) {
      double wx, wy;
      t.to_world(a, b, wx, wy);
      left = std::min(left, wx);
      right = std::max(right, wx);
      top = std::min(top, wy);
      bottom = std::max(bottom, wy);
    }
  return true;
}

bool Instance::contains_point(double px, double py) const {
  double l, t, r, b;
  if (!bbox(l, t, r, b)) return false;
  return px >= l && px < r && py >= t && py < b;
}

// Broad phase on the boxes, then every world pixel of their overlap is sampled in both masks.
bool Instance::overlaps(const Instance& other) const {
  const Mask* ma = collision_mask(*this);
  const Mask* mb = collision_mask(other);
  if (!ma || !mb) return false;
  double al, at, ar, ab, bl, bt, br, bb;
  bbox(al, at, ar, ab);
  other.bbox(bl, bt, br, bb);
  const double l = std::max(al, bl), r = std::min(ar, br);
  const double t = std::max(at, bt), b = std::min(ab, bb);
  if (l >= r || t >= b) return false;
  Transform ta(*this, *collision_sprite(*this));
  Transform tb(other, *collision_sprite(other));
  const int x0 = static_cast<int>(std::floor(l)), x1 = static_cast<int>(std::ceil(r));
  const int y0 = static_cast<int>(std::floor(t)), y1 = static_cast<int>(std::ceil(b));
  for (int wy = y0; wy < y1; ++wy) {
    for (int wx = x0; wx < x1; ++wx) {
      const double cx = wx + 0.5, cy = wy + 0.5;
      double px, py;
      ta.to_local(cx, cy, px, py);
      if (!ma->at(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)))) continue;
      tb.to_local(cx, cy, px, py);
      if (mb->at(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)))) return true;
    }
  }
  return false;
}

void Instance::base_fields(Fields& f) {
  f("depth", depth);
  f("visible", visible);
  f("suspended", suspended_);
  f("image_index", image_index);
  f("image_angle", image_angle);
  f("image_xscale", image_xscale);
  f("image_yscale", image_yscale);
  f("image_alpha", image_alpha);
  if (f.reading()) {
    f.out()["speed"] = speed();
    f.out()["direction"] = direction();
    f.out()["hspeed"] = vx_;
    f.out()["vspeed"] = vy_;
    f.out()["sprite"] = sprite ? sprite->name : std::string();
    return;
  }
  const std::string& name = f.target();
  try {
    if (name == "speed") {
      f.mark_found();
      set_speed(f.value().get<double>());
    } else if (name == "direction") {
      f.mark_found();
      set_direction(f.value().get<double>());
    } else if (name == "hspeed") {
      f.mark_found();
      vx_ = f.value().get<double>();
    } else if (name == "vspeed") {
      f.mark_found();
      vy_ = f.value().get<double>();
    } else if (name == "sprite") {
      f.mark_found();
      const std::string s = f.value().is_number() ? std::to_string(f.value().get<int>()) : f.value().get<std::string>();
      const Sprite* sp = world_->assets().sprite(s);
      if (!sp && !s.empty())
        f.set_error("unknown sprite " + s);
      else
        sprite = sp;
    }
  } catch (const nlohmann::json::exception& e) {
    f.set_error("bad value for " + name + ": " + e.what());
  }
}

}  // namespace engine
