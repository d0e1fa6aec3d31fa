// Particle types, systems and emitters, and the one-shot smoke and firework effects. All their
// randomness comes from the world's generator, so a seeded run stays reproducible.
#pragma once

#include "engine/assets.h"
#include "engine/canvas.h"
#include "engine/random.h"

#include <initializer_list>
#include <map>
#include <vector>

namespace engine {

struct ParticleType {
  const Sprite* sprite = nullptr;  // nullptr: a soft disc
  bool animate = false;            // step through the sprite's frames over the life
  bool random_frame = false;
  double size_min = 1, size_max = 1, size_incr = 0;
  double size_wiggle = 0;  // the drawn size swings by up to this much around the size
  double xscale = 1, yscale = 1;
  double orient_min = 0, orient_max = 0, orient_incr = 0;
  bool orient_relative = false;  // add the direction of motion
  int colors[3] = {c_white, c_white, c_white};
  int color_count = 1;  // 1..3 colours, ramped over the life
  double alphas[3] = {1, 1, 1};
  int alpha_count = 1;
  bool additive = false;
  int life_min = 60, life_max = 60;  // frames
  double speed_min = 0, speed_max = 0, speed_incr = 0;
  double dir_min = 0, dir_max = 0, dir_incr = 0;
  double gravity = 0, gravity_dir = 270;
  double disc_radius = 8;  // radius of the disc at size 1 when there is no sprite
};

// A particle type written as one row of a table: the sprite by its number, a range as
// {min, max}, a ramp as one to three values. particle_type() makes the type from it.
struct ParticleRow {
  template <class T>
  struct Range {
    T min = 0, max = 0;
  };
  template <class T>
  struct Ramp {
    T values[3] = {};
    int count = 0;
    constexpr Ramp(std::initializer_list<T> list) : count(static_cast<int>(list.size())) {
      if (list.size() < 1 || list.size() > 3) throw "a ramp holds one to three values";
      int i = 0;
      for (T v : list) values[i++] = v;
    }
  };
  int sprite = -1;  // -1: a soft disc
  Range<double> size{1, 1};
  double size_incr = 0;
  Range<double> orient{0, 0};
  double orient_incr = 0;
  Ramp<int> colors{c_white};
  Ramp<double> alphas{1};
  Blend blend = Blend::normal;
  Range<int> life{60, 60};  // frames
  Range<double> speed{0, 0};  // times the speed scale given to particle_type()
  double speed_incr = 0;
  Range<double> direction{0, 0};
  // Rarely used, so last: a row may leave them out.
  bool orient_relative = false;
  double size_wiggle = 0;
  double gravity = 0, gravity_dir = 270;
  double disc_radius = 8;
};

// The type of a row; its sprite comes from `assets` (nullptr when the row draws a disc or the
// sprite is missing). Speeds are the row's times `speed_scale`.
ParticleType particle_type(const ParticleRow& row, const Assets& assets, double speed_scale = 1);

enum class EmitterShape { rectangle, ellipse };
enum class Distribution { linear, gaussian };

struct Particle {
  int type = -1;
  double x = 0, y = 0;
  double speed = 0, direction = 0;
  double dir_x = 1, dir_y = 0;  // unit vector of direction, y down
  double vx = 0, vy = 0;  // gravity's contribution
  double size = 1, angle = 0;
  int life = 1, age = 0;
  int frame = 0;
  int tint = -1;  // a colour given at creation replaces the type's ramp
  double wiggle_phase = 0;
};

class Particles {
 public:
  explicit Particles(Random& random) : random_(random) {}

  int type_create(const ParticleType& t);
  ParticleType* type(int id);
  void type_destroy(int id);

  int system_create(double depth = 0);
  void system_destroy(int id);
  bool system_exists(int id) const { return systems_.count(id) != 0; }
  void system_depth(int id, double depth);
  // Frozen systems keep their particles but neither move nor age them.
  void system_freeze(int id, bool frozen);
  void system_clear(int id);
  int particle_count(int system) const;
  int particle_count() const;
  void create(int system, double x, double y, int type, int count, int color = -1);

  int emitter_create(int system);
  void emitter_destroy(int system, int emitter);
  void emitter_region(int system, int emitter, double x1, double x2, double y1, double y2, EmitterShape shape,
                      Distribution distribution);
  void emitter_burst(int system, int emitter, int type, int count);
  // Every frame: count particles; a negative count gives one with chance 1 / -count.
  void emitter_stream(int system, int emitter, int type, int count);

  enum class Effect { smoke, firework };
  // One-shot built-in effects; large doubles their size. Above or below the instances.
  void effect(Effect e, double x, double y, bool large, int color, bool above);

  void update();
  void draw_system(int id, Canvas& c) const;
  std::vector<std::pair<double, int>> systems_by_depth() const;  // (depth, id)
  void clear_all();

 private:
  struct Emitter {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    EmitterShape shape = EmitterShape::rectangle;
    Distribution distribution = Distribution::linear;
    int stream_type = -1, stream_count = 0;
  };
  struct System {
    double depth = 0;
    bool frozen = false;
    std::vector<Particle> particles;
    std::map<int, Emitter> emitters;
  };
  void spawn(System& s, double x, double y, int type, int color);
  void emit(System& s, const Emitter& e, int type, int count);
  void ensure_effect_types();

  Random& random_;
  std::map<int, ParticleType> types_;
  std::map<int, System> systems_;
  int next_type_ = 0, next_system_ = 0, next_emitter_ = 0;
  int effects_below_ = -1, effects_above_ = -1;
  long long wiggle_count_ = 0;
  int smoke_type_ = -1, spark_type_ = -1;
};

}  // namespace engine
