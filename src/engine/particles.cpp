/*
 * Simulates and draws short-lived particles. Types, systems and emitters live in maps under ids
 * that count up and are not handed out twice, even after clear_all. Particles enter a system
 * through spawn, which draws their starting values from the shared generator; create, emit and
 * effect all lead there. update emits the streams, then moves, ages and drops particles, while
 * draw_system works out colour, opacity and drawn size from age without changing anything.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {


// Mixes channel by channel, because mixing the whole integers would carry from one channel into
// the next. Halfway between 0 and 255 a channel gives lround(127.5), which is 128.
int lerp_color(int a, int b, double t) {
  auto ch = [&](int shift) {
    const int ca = (a >> shift) & 255, cb = (b >> shift) & 255;
    return static_cast<int>(std::lround(ca + (cb - ca) * t)) << shift;
  };
  return ch(0) | ch(8) | ch(16);
}

// Ramps one to three values over a life fraction t in [0, 1].
template <class T, class Mix>
T ramp(const T* v, int n, double t, Mix mix) {
  if (n <= 1) return v[0];
  if (n == 2) return mix(v[0], v[1], t);
  // Three values split the life at its middle, and each half is stretched back to 0..1: at t =
  // 0.75 an opacity ramp of 0.6, 0.3, 0 mixes 0.3 and 0 at 0.5, giving 0.15.
  return t < 0.5 ? mix(v[0], v[1], t * 2) : mix(v[1], v[2], (t - 0.5) * 2);
}

}  // namespace

int Particles::type_create(const ParticleType& t) {
  types_[next_type_] = t;
  return next_type_++;
}

// The pointer goes into a map node, so adding other types leaves it valid until type_destroy or
// clear_all. Edits through it reach living particles too, since update and draw_system look the
// type up again.
ParticleType* Particles::type(int id) {
  auto it = types_.find(id);
  return it == types_.end() ? nullptr : &it->second;
}

// Removes the type's particles from all systems as well. Streams set to this type stay and add
// nothing, because spawn returns on an unknown type, though emit still draws their positions from
// the generator.
void Particles::type_destroy(int id) {
  types_.erase(id);
  for (auto& [sid, s] : systems_)
    std::erase_if(s.particles, [id](const Particle& p) { return p.type == id; });
}

int Particles::system_create(double depth) {
  systems_[next_system_].depth = depth;
  return next_system_++;
}

void Particles::system_destroy(int id) { systems_.erase(id); }

void Particles::system_depth(int id, double depth) {
  if (auto it = systems_.find(id); it != systems_.end()) it->second.depth = depth;
}

void Particles::system_freeze(int id, bool frozen) {
  if (auto it = systems_.find(id); it != systems_.end()) it->second.frozen = frozen;
}

void Particles::system_clear(int id) {
  if (auto it = systems_.find(id); it != systems_.end()) it->second.particles.clear();
}

int Particles::particle_count(int system) const {
  auto it = systems_.find(system);
  return it == systems_.end() ? 0 : static_cast<int>(it->second.particles.size());
}

int Particles::particle_count() const {
  int n = 0;
  for (auto& [id, s] : systems_) n += static_cast<int>(s.particles.size());
  return n;
}

// The five range draws come in a fixed order and are made even when a range is a single value;
// reordering them or skipping one shifts what later code gets from the same seed.
void Particles::spawn(System& s, double x, double y, int type_id, int color) {
  auto it = types_.find(type_id);
  if (it == types_.end()) return;
  const ParticleType& t = it->second;
  Particle p;
  p.type = type_id;
  p.x = x;
  p.y = y;
  p.life = random_.irandom_range(t.life_min, std::max(t.life_min, t.life_max));
  p.size = random_.random_range(t.size_min, t.size_max);
  p.speed = random_.random_range(t.speed_min, t.speed_max);
  p.direction = random_.random_range(t.dir_min, t.dir_max);
  p.angle = random_.random_range(t.orient_min, t.orient_max);
  p.dir_x = std::cos(p.direction * deg);
  p.dir_y = -std::sin(p.direction * deg);
  if (t.sprite && t.random_frame && t.sprite->frame_count() > 1)
    p.frame = random_.irandom_range(0, t.sprite->frame_count() - 1);
  p.tint = color;
  // Phases spread by the golden angle: no draw from the generator, so adding a wiggle to a type
  // leaves every other random outcome of a run as it was.
  if (t.size_wiggle != 0) p.wiggle_phase = 2.399963229728653 * static_cast<double>(wiggle_count_++ % 1000);
  s.particles.push_back(p);
}

void Particles::emit(System& s, const Emitter& e, int type, int count) {
  for (int i = 0; i < count; ++i) {
    double u, v;
    if (e.distribution == Distribution::gaussian) {
      // Sum of three uniforms: a cheap bell that stays inside the region.
      u = (random_.random(1) + random_.random(1) + random_.random(1)) / 3.0;
      v = (random_.random(1) + random_.random(1) + random_.random(1)) / 3.0;
    } else {
      u = random_.random(1);
      v = random_.random(1);
    }
    // The test works in the unit square, where the region's ellipse is a circle of radius 0.5
    // around (0.5, 0.5). New tries are uniform for both distributions, and after eight of them the
    // last point is kept even if it lies outside.
    if (e.shape == EmitterShape::ellipse) {
      // Reject points outside the ellipse, a few tries at most.
      for (int k = 0; k < 8 && (u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) > 0.25; ++k) {
        u = random_.random(1);
        v = random_.random(1);
      }
    }
    spawn(s, e.x1 + (e.x2 - e.x1) * u, e.y1 + (e.y2 - e.y1) * v, type, -1);
  }
}

void Particles::create(int system, double x, double y, int type, int count, int color) {
  auto it = systems_.find(system);
  if (it == systems_.end()) return;
  for (int i = 0; i < count; ++i) spawn(it->second, x, y, type, color);
}

int Particles::emitter_create(int system) {
  auto it = systems_.find(system);
  if (it == systems_.end()) return -1;
  it->second.emitters[next_emitter_] = Emitter{};
  return next_emitter_++;
}

void Particles::emitter_destroy(int system, int emitter) {
  if (auto it = systems_.find(system); it != systems_.end()) it->second.emitters.erase(emitter);
}

void Particles::emitter_region(int system, int emitter, double x1, double x2, double y1, double y2,
                               EmitterShape shape, Distribution distribution) {
  auto it = systems_.find(system);
  if (it == systems_.end()) return;
  auto e = it->second.emitters.find(emitter);
  if (e == it->second.emitters.end()) return;
  e->second.x1 = x1;
  e->second.x2 = x2;
  e->second.y1 = y1;
  e->second.y2 = y2;
  e->second.shape = shape;
  e->second.distribution = distribution;
}

void Particles::emitter_burst(int system, int emitter, int type, int count) {
  auto it = systems_.find(system);
  if (it == systems_.end()) return;
  auto e = it->second.emitters.find(emitter);
  if (e == it->second.emitters.end()) return;
  // A negative count is a chance: -4 draws from 1 to 4 and emits one particle on a 1. Zero emits
  // nothing.
  if (count < 0) {
    if (random_.irandom_range(1, -count) == 1) emit(it->second, e->second, type, 1);
  } else {
    emit(it->second, e->second, type, count);
  }
}

void Particles::emitter_stream(int system, int emitter, int type, int count) {
  auto it = systems_.find(system);
  if (it == systems_.end()) return;
  auto e = it->second.emitters.find(emitter);
  if (e == it->second.emitters.end()) return;
  e->second.stream_type = type;
  e->second.stream_count = count;
}

namespace {

// speed_scale applies to the speed range alone; speed_incr and gravity are taken as written.
// Fields without a column, such as dir_incr and animate, keep ParticleType's defaults.
ParticleType type_of(const ParticleRow& row, const Sprite* sprite, double speed_scale) {
  ParticleType t;
  t.sprite = sprite;
  t.size_min = row.size.min;
  t.size_max = row.size.max;
  t.size_incr = row.size_incr;
  t.size_wiggle = row.size_wiggle;
  t.orient_min = row.orient.min;
  t.orient_max = row.orient.max;
  t.orient_incr = row.orient_incr;
  t.orient_relative = row.orient_relative;
  std::copy_n(row.colors.values, row.colors.count, t.colors);
  t.color_count = row.colors.count;
  std::copy_n(row.alphas.values, row.alphas.count, t.alphas);
  t.alpha_count = row.alphas.count;
  t.additive = row.blend == Blend::additive;
  t.life_min = row.life.min;
  t.life_max = row.life.max;
  t.speed_min = row.speed.min * speed_scale;
  t.speed_max = row.speed.max * speed_scale;
  t.speed_incr = row.speed_incr;
  t.dir_min = row.direction.min;
  t.dir_max = row.direction.max;
  t.gravity = row.gravity;
  t.gravity_dir = row.gravity_dir;
  t.disc_radius = row.disc_radius;
  return t;
}

// The built-in effects draw discs. Columns as in ParticleRow: sprite, size, its growth, orientation,
// its turn, colours, opacities, blend, life, speed, its change, direction, then turned along the
// motion, size wiggle, gravity, gravity's direction, disc radius.
constexpr ParticleRow effect_smoke_row = {-1, {0.6, 1.0},   0.02,   {0, 0}, 0, {c_white}, {0.6, 0.3, 0}, Blend::normal,   {30, 50}, {0.3, 1.2}, 0,     {0, 360}, false, 0, 0,    270, 10};
// A spark of size 0.25 that lives 45 frames ends near 0.25 - 45 * 0.005 = 0.025, so it shrinks
// without vanishing early. One starting at speed 2 has lost it after 25 frames and then moves by
// gravity alone.
constexpr ParticleRow effect_spark_row = {-1, {0.25, 0.45}, -0.005, {0, 0}, 0, {c_white}, {1, 0},        Blend::additive, {25, 45}, {2, 5},     -0.08, {0, 360}, false, 0, 0.05, 270, 8};

}  // namespace

ParticleType particle_type(const ParticleRow& row, const Assets& assets, double speed_scale) {
  return type_of(row, row.sprite >= 0 ? assets.sprite(row.sprite) : nullptr, speed_scale);
}

// Builds on first use, with effects_below_ as the mark; clear_all sets it back to -1 so the next
// effect builds everything anew. World draws the deepest first, so depth 1000000 goes behind
// instances of ordinary depth and -1000000 in front.
void Particles::ensure_effect_types() {
  if (effects_below_ >= 0) return;
  effects_below_ = system_create(1000000);
  effects_above_ = system_create(-1000000);
  smoke_type_ = type_create(type_of(effect_smoke_row, nullptr, 1));
  spark_type_ = type_create(type_of(effect_spark_row, nullptr, 1));
}

void Particles::effect(Effect e, double x, double y, bool large, int color, bool above) {
  ensure_effect_types();
  System& s = systems_[above ? effects_above_ : effects_below_];
  const double k = large ? 2.0 : 1.0;
  if (e == Effect::smoke) {
    const int n = large ? 14 : 7;
    for (int i = 0; i < n; ++i) {
      const double a = random_.random(360) * deg, r = random_.random(12 * k);
      spawn(s, x + std::cos(a) * r, y - std::sin(a) * r, smoke_type_, color);
      s.particles.back().size *= k;
    }
  } else {
    const int n = large ? 40 : 20;
    for (int i = 0; i < n; ++i) {
      spawn(s, x, y, spark_type_, color);
      s.particles.back().speed *= k;
    }
  }
}

void Particles::update() {
  for (auto& [id, s] : systems_) {
    if (s.frozen) continue;
    for (auto& [eid, e] : s.emitters) {
      if (e.stream_type < 0 || e.stream_count == 0) continue;
      if (e.stream_count < 0) {
        if (random_.irandom_range(1, -e.stream_count) == 1) emit(s, e, e.stream_type, 1);
      } else {
        emit(s, e, e.stream_type, e.stream_count);
      }
    }
    const ParticleType* t = nullptr;
    int t_id = -1;
    for (auto& p : s.particles) {
      if (p.type != t_id) {
        t_id = p.type;
        t = type(p.type);
      }
      // Without its type a particle cannot be moved; setting its age to its life makes the erase
      // below take it.
      if (!t) {
        p.age = p.life;
        continue;
      }
      ++p.age;
      p.x += p.dir_x * p.speed + p.vx;
      p.y += p.dir_y * p.speed + p.vy;
      if (t->speed_incr != 0) p.speed = std::max(0.0, p.speed + t->speed_incr);
      if (t->dir_incr != 0) {
        p.direction += t->dir_incr;
        p.dir_x = std::cos(p.direction * deg);
        p.dir_y = -std::sin(p.direction * deg);
      }
      if (t->size_incr != 0) p.size = std::max(0.0, p.size + t->size_incr);
      p.angle += t->orient_incr;
      // Gravity gathers in vx and vy, apart from speed and direction, so a speed slowed to 0 does
      // not stop the fall.
      if (t->gravity != 0) {
        p.vx += std::cos(t->gravity_dir * deg) * t->gravity;
        p.vy -= std::sin(t->gravity_dir * deg) * t->gravity;
      }
    }
    // Erasing after the loop keeps its iterators valid, and the survivors keep their order, which
    // is also their drawing order.
    std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.life; });
  }
}

void Particles::draw_system(int id, Canvas& c) const {
  auto it = systems_.find(id);
  if (it == systems_.end()) return;
  bool additive = false;
  for (const auto& p : it->second.particles) {
    auto ti = types_.find(p.type);
    if (ti == types_.end()) continue;
    const ParticleType& t = ti->second;
    // update removes a particle once age reaches life, so the last drawn age is life - 1, and
    // dividing by that lets the ramps reach their end: with life 30, age 29 gives 1. A life of 1
    // would divide by zero.
    const double life_t = p.life > 1 ? std::min(1.0, static_cast<double>(p.age) / (p.life - 1)) : 1.0;
    const int color = p.tint >= 0 ? p.tint : ramp(t.colors, t.color_count, life_t, lerp_color);
    const double alpha = ramp(t.alphas, t.alpha_count, life_t, [](double a, double b, double u) { return a + (b - a) * u; });
    // A swing of a few frames' period, each particle at its own phase.
    const double size = t.size_wiggle != 0 ? std::max(0.0, p.size + t.size_wiggle * std::sin(p.wiggle_phase + p.age * 0.8)) : p.size;
    if (alpha <= 0 || size <= 0) continue;
    // Switches the blend just when it changes between neighbours; the line after the loop puts it
    // back to normal for whatever draws next.
    if (t.additive != additive) {
      additive = t.additive;
      c.set_blend(additive ? Blend::additive : Blend::normal);
    }
    if (t.sprite) {
      int frame = p.frame;
      // At life_t = 1 the product equals the frame count, one past the last frame, so it is
      // capped. With four frames, life_t = 0.5 shows frame 2.
      if (t.animate && t.sprite->frame_count() > 1)
        frame = std::min(t.sprite->frame_count() - 1, static_cast<int>(life_t * t.sprite->frame_count()));
      const double angle = p.angle + (t.orient_relative ? p.direction : 0);
      c.sprite(*t.sprite, frame, p.x, p.y, size * t.xscale, size * t.yscale, angle, color, alpha);
    } else {
      c.circle(p.x, p.y, t.disc_radius * size, color, alpha, false);
    }
  }
  if (additive) c.set_blend(Blend::normal);
}

// The list is in id order, not sorted; World::run_draw sorts it together with the instances.
std::vector<std::pair<double, int>> Particles::systems_by_depth() const {
  std::vector<std::pair<double, int>> out;
  for (auto& [id, s] : systems_)
    if (!s.particles.empty()) out.emplace_back(s.depth, id);
  return out;
}

// Keeps the id counters running, so an id held from before does not match something made later.
void Particles::clear_all() {
  systems_.clear();
  types_.clear();
  effects_below_ = effects_above_ = smoke_type_ = spark_type_ = -1;
}

}  // namespace engine
