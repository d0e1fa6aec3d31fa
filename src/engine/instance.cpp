/*
 * Gives every object kind its motion, sprite frame, hit testing and harness fields. Velocity is
 * stored only as components; speed and direction are worked out from them, with a remembered
 * heading for when both are zero. Collision tests place the current mask frame in the world with a
 * transform, compare the bounding boxes first, and sample mask pixels only where the boxes cross.
 * Removal runs the kind's handler before the world is told to forget the instance.
 */
#include "engine/instance.h"

#include "engine/world.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {


// Maps between a frame's pixels and the world with the instance's origin, scale and rotation.
struct Transform {
  double x, y, ox, oy, sx, sy, c, s;
  Transform(const Instance& i, const Sprite& spr)
      : x(i.x), y(i.y), ox(spr.xorigin), oy(spr.yorigin), sx(i.image_xscale), sy(i.image_yscale),
        c(std::cos(i.image_angle * deg)), s(std::sin(i.image_angle * deg)) {}
  // Scales about the origin, then rotates counter-clockwise with y pointing down. At 90 degrees (c
  // = 0, s = 1) a pixel one to the right of the origin lands at (x, y - 1), which is above it.
  void to_world(double px, double py, double& wx, double& wy) const {
    const double dx = (px - ox) * sx, dy = (py - oy) * sy;
    wx = x + dx * c + dy * s;
    wy = y - dx * s + dy * c;
  }
  // The exact inverse of to_world: undo the rotation, then the scale. It divides by both scales,
  // so neither may be zero.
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
  // A zero scale counts as having no mask, which keeps the divisions in to_local and row_span away
  // from zero.
  if (!s || s->frames.empty() || i.image_xscale == 0 || i.image_yscale == 0) return nullptr;
  const int n = s->frame_count();
  int f = static_cast<int>(std::floor(i.image_index)) % n;
  // % keeps the sign of its left operand: with 4 frames, an image_index of -0.5 floors to -1 and
  // wraps to 3.
  if (f < 0) f += n;
  const Mask& m = s->frames[static_cast<size_t>(f)].mask;
  return m.empty() ? nullptr : &m;
}

}  // namespace

void Instance::remove() {
  if (removed_) return;
  // Set before the handler runs, so a remove() made from inside on_remove returns at once instead
  // of recursing.
  removed_ = true;
  on_remove();
  if (world_) world_->forget(*this);
}

double Instance::direction() const {
  if (vx_ == 0 && vy_ == 0) return direction_when_still_;
  // vy is negated because y grows downward: vx = 0, vy = -3 gives 90, straight up. atan2 can
  // return negative angles, which are shifted into 0..360.
  double d = std::atan2(-vy_, vx_) / deg;
  if (d < 0) d += 360;
  return d;
}

// Passes on the current direction, so stopping with speed 0 stores the heading and a later
// set_speed carries on along it.
void Instance::set_speed(double s) { set_motion(s, direction()); }

void Instance::set_direction(double d) {
  const double s = speed();
  // Wrapped twice so that negative angles also end in 0..360: -90 becomes 270. With speed 0 this
  // is the only trace the new direction leaves.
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
  // Mask bounds are inclusive pixel indexes, so the far edge is one further: left 2 and right 5
  // span 2 to 6.
  const double px[2] = {static_cast<double>(m->left), static_cast<double>(m->right + 1)};
  const double py[2] = {static_cast<double>(m->top), static_cast<double>(m->bottom + 1)};
  left = top = std::numeric_limits<double>::max();
  right = bottom = std::numeric_limits<double>::lowest();
  // Rotation or a negative scale can make any corner the extreme one, so all four are measured.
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

// Tests the box only, not the mask's pixels. Right and bottom edges are excluded, so boxes side by
// side do not both claim a point on their shared edge.
bool Instance::contains_point(double px, double py) const {
  double l, t, r, b;
  if (!bbox(l, t, r, b)) return false;
  return px >= l && px < r && py >= t && py < b;
}

namespace {

// The world x-range of row wy (at pixel centres cy) over which a transform lands inside the
// mask's solid bounds: local coordinates are linear in wx along a row.
bool row_span(const Transform& t, const Mask& m, double cy, double& lo, double& hi) {
  // px(wx) = ((wx - x) c - (cy - y) s) / sx + ox ; py(wx) = ((wx - x) s + (cy - y) c) / sy + oy
  const double ddy = cy - t.y;
  // Narrows lo..hi to where one local coordinate stays in bounds. At scale 2, unrotated, with
  // bounds 0 to 8, slope 0.5 and offset 0 give u from 0 to 16. A negative slope reverses the ends,
  // hence the swap.
  auto clip = [&](double slope, double offset, double low, double high) {
    // low <= slope * u + offset < high, with u = wx - x
    if (slope == 0) {
      // The coordinate is constant along this row, so the row passes whole or not at all. The
      // reversed interval stays empty through later clips, which only raise lo and lower hi.
      if (offset < low || offset >= high) lo = 1, hi = 0;
      return;
    }
    double a = (low - offset) / slope, b = (high - offset) / slope;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a + t.x);
    hi = std::min(hi, b + t.x);
  };
  clip(t.c / t.sx, -ddy * t.s / t.sx + t.ox, m.left, m.right + 1.0);
  clip(t.s / t.sy, ddy * t.c / t.sy + t.oy, m.top, m.bottom + 1.0);
  return lo < hi;
}

// `other` is taken (dx, dy) from where it stands; its box is given already moved.
bool masks_meet(const Instance& a, const Instance& other, double dx, double dy, double al, double at, double ar,
                double ab, double bl, double bt, double br, double bb) {
  const Mask* ma = collision_mask(a);
  const Mask* mb = collision_mask(other);
  if (!ma || !mb) return false;
  const double l = std::max(al, bl), r = std::min(ar, br);
  const double t = std::max(at, bt), b = std::min(ab, bb);
  if (l >= r || t >= b) return false;
  Transform ta(a, *collision_sprite(a));
  Transform tb(other, *collision_sprite(other));
  // Only the transform moves, not the instance; the shift must equal the one already in the box
  // arguments.
  tb.x += dx;
  tb.y += dy;
  const int y0 = static_cast<int>(std::floor(t)), y1 = static_cast<int>(std::ceil(b));
  // Rows from the middle outward: overlapping shapes meet there first.
  const int mid = (y0 + y1) / 2;
  for (int k = 0; k < y1 - y0; ++k) {
    // For rows 10 to 13, mid is 12 and the order is 12, 11, 13, 10.
    const int wy = (k % 2 == 0) ? mid + k / 2 : mid - 1 - k / 2;
    if (wy < y0 || wy >= y1) continue;
    const double cy = wy + 0.5;
    double lo = l, hi = r;
    // The second call narrows the span left by the first, so what remains lies within both masks'
    // bounds.
    if (!row_span(ta, *ma, cy, lo, hi) || !row_span(tb, *mb, cy, lo, hi)) continue;
    // Column wx is sampled at wx + 0.5, hence the half-pixel shift. Rounding outward keeps edge
    // columns in: 3.2 to 7.9 visits columns 2 to 8.
    const int x0 = static_cast<int>(std::floor(lo - 0.5)), x1 = static_cast<int>(std::ceil(hi - 0.5));
    for (int wx = x0; wx <= x1; ++wx) {
      const double cx = wx + 0.5;
      double px, py;
      ta.to_local(cx, cy, px, py);
      if (!ma->at(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)))) continue;
      tb.to_local(cx, cy, px, py);
      if (mb->at(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)))) return true;
    }
  }
  return false;
}

}  // namespace

// Broad phase on the boxes; then, row by row, only the pixels that lie inside both masks'
// solid bounds are sampled in both masks.
bool Instance::overlaps(const Instance& other) const {
  double al, at, ar, ab, bl, bt, br, bb;
  if (!bbox(al, at, ar, ab) || !other.bbox(bl, bt, br, bb)) return false;
  return overlaps(other, al, at, ar, ab, bl, bt, br, bb);
}

bool Instance::overlaps(const Instance& other, double al, double at, double ar, double ab, double bl, double bt,
                        double br, double bb) const {
  return masks_meet(*this, other, 0, 0, al, at, ar, ab, bl, bt, br, bb);
}

bool Instance::overlaps_after_move(const Instance& other, double dx, double dy) const {
  double al, at, ar, ab, bl, bt, br, bb;
  if (!bbox(al, at, ar, ab) || !other.bbox(bl, bt, br, bb)) return false;
  // A plain move shifts the box without changing its size, so it need not be measured again.
  return masks_meet(*this, other, dx, dy, al, at, ar, ab, bl + dx, bt + dy, br + dx, bb + dy);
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
  using nlohmann::json;
  // Speed and direction have no variable of their own, so writes go through the setters; the two
  // components below are written directly and leave the remembered heading alone.
  f.property("speed", [&] { return speed(); }, [&](const json& v) { set_speed(v.get<double>()); });
  f.property("direction", [&] { return direction(); }, [&](const json& v) { set_direction(v.get<double>()); });
  f.property("hspeed", [&] { return vx_; }, [&](const json& v) { vx_ = v.get<double>(); });
  f.property("vspeed", [&] { return vy_; }, [&](const json& v) { vy_ = v.get<double>(); });
  f.property(
      "sprite", [&] { return sprite ? sprite->name : std::string(); },
      [&](const json& v) {
        // A number is looked up by its decimal text, so 12 and "12" ask for the same sprite.
        const std::string s = v.is_number() ? std::to_string(v.get<int>()) : v.get<std::string>();
        const Sprite* sp = world_->assets().sprite(s);
        // An unknown name reports an error and keeps the current sprite; an empty one that finds
        // nothing clears it.
        if (!sp && !s.empty())
          f.set_error("unknown sprite " + s);
        else
          sprite = sp;
      });
}

}  // namespace engine
