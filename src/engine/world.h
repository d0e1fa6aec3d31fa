// The world: every instance of the running scene, the frame loop, and the services instances
// reach through it. One thread, one frame at a time:
//   timers -> touch and key input -> step -> motion by velocity -> collisions -> leaving the
//   view -> drawing (world draw by depth, end-of-frame overlay, screen overlay)
// then removed instances leave the lists and a requested scene change takes effect.
#pragma once

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/canvas.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/instance.h"
#include "engine/layers.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/storage.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// What the game keeps beside the world (its global state); the engine only holds it.
class GameContext {
 public:
  virtual ~GameContext() = default;
};

class World;

// Something of the game that is no instance but takes part in every frame (the keyboard focus
// ring): it sees each input event before the instances do, runs after the step phase and draws
// over everything. Hooks create no instances of their own, so instance ids stay as they were.
class WorldHook {
 public:
  virtual ~WorldHook() = default;
  // True when the event was used up and the instances are not to hear it.
  virtual bool on_input(World&, const InputEvent&) { return false; }
  virtual void after_step(World&) {}
  virtual void draw(World&, Canvas&) {}
  virtual void on_view_resize(World&) {}
};

struct Platform {
  Canvas& canvas;
  Audio& audio;
  Services& services;
  AchievementsService& achievements;
  IniStorage& storage;
  const Assets& assets;
};

class World {
 public:
  World(Platform platform, uint64_t seed);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Creation runs the creation handler before it returns.
  template <class T>
  T& create(double x, double y) {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    adopt(std::move(owned), x, y);
    return ref;
  }
  // By registered kind name; nullptr when the kind is unknown or abstract.
  Instance* create_kind(const std::string& kind, double x, double y);

  Instance* find(int id) const;

  // Queries over a kind and its descendants, in creation order; removed instances excluded.
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (auto& i : instances_)
      if (!i->removed_)
        if (auto* t = dynamic_cast<T*>(i.get())) out.push_back(t);
    return out;
  }
  template <class T>
  int count() const {
    int n = 0;
    for (auto& i : instances_)
      if (!i->removed_ && dynamic_cast<T*>(i.get())) ++n;
    return n;
  }
  template <class T>
  bool exists() const {
    return first<T>() != nullptr;
  }
  template <class T>
  T* first() const {
    for (auto& i : instances_)
      if (!i->removed_)
        if (auto* t = dynamic_cast<T*>(i.get())) return t;
    return nullptr;
  }
  template <class T>
  T* nearest(double px, double py, const Instance* except = nullptr) const {
    return extreme<T>(px, py, except, false);
  }
  template <class T>
  T* farthest(double px, double py, const Instance* except = nullptr) const {
    return extreme<T>(px, py, except, true);
  }
  std::vector<Instance*> all_of_kind(const std::string& kind) const;
  std::vector<Instance*> all_instances() const;

  // Suspends every instance except those for which keep() is true; resume_all undoes it.
  void suspend_all_except(const std::function<bool(const Instance&)>& keep);
  void resume_all();

  // Scenes: a setup function creates a scene's first instances.
  void define_scene(const std::string& name, std::function<void(World&)> setup);
  bool has_scene(const std::string& name) const { return scenes_.count(name) != 0; }
  // Runs a scene's setup now (program start only).
  void start_scene(const std::string& name);
  // Takes effect at the end of the current frame.
  void goto_scene(const std::string& name) { pending_scene_ = name; }
  const std::string& scene() const { return scene_; }
  const std::string& pending_scene() const { return pending_scene_; }
  // True while the instances of an ending scene are being removed.
  bool scene_ending() const { return scene_ending_; }

  void frame();
  long long frame_count() const { return frame_count_; }
  // Off: the draw handlers still run (they may hold logic) into a canvas that renders nothing.
  void set_render(bool on) { render_ = on; }

  int view_width() const { return view_w_; }
  int view_height() const { return view_h_; }
  // Between frames; a change of size tells every instance (on_view_resize).
  void set_view(int w, int h);

  Random& random() { return random_; }
  Particles& particles() { return particles_; }
  Layers& layers() { return layers_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Canvas& canvas() { return platform_.canvas; }
  Audio& audio() { return platform_.audio; }
  Services& services() { return platform_.services; }
  AchievementsService& achievements() { return platform_.achievements; }
  IniStorage& storage() { return platform_.storage; }
  const Assets& assets() const { return platform_.assets; }

  void add_hook(std::unique_ptr<WorldHook> h) { hooks_.push_back(std::move(h)); }
  template <class T>
  T* hook() const {
    for (auto& h : hooks_)
      if (auto* t = dynamic_cast<T*>(h.get())) return t;
    return nullptr;
  }

  void set_context(std::unique_ptr<GameContext> c) { context_ = std::move(c); }
  GameContext* context() const { return context_.get(); }

  // Called by Instance::remove().
  void forget(Instance& i);

 private:
  void adopt(std::unique_ptr<Instance> owned, double x, double y);
  void run_timers();
  void run_input();
  void run_steps();
  void run_motion();
  void run_collisions();
  void run_view_checks();
  void run_draw();
  void draw_layers(Canvas& c, bool front);
  void compact();
  void change_scene();

  template <class T>
  T* extreme(double px, double py, const Instance* except, bool far) const {
    T* best = nullptr;
    double best_d = far ? -1.0 : std::numeric_limits<double>::max();
    for (auto& i : instances_) {
      if (i->removed_ || i.get() == except) continue;
      auto* t = dynamic_cast<T*>(i.get());
      if (!t) continue;
      const double d = std::hypot(t->x - px, t->y - py);
      if (far ? d > best_d : d < best_d) {
        best_d = d;
        best = t;
      }
    }
    return best;
  }

  Platform platform_;
  Random random_;
  Particles particles_;
  Layers layers_{};
  Input input_;
  std::vector<std::unique_ptr<Instance>> instances_;
  std::unordered_map<int, Instance*> by_id_;
  int next_id_ = 1;
  std::map<std::string, std::function<void(World&)>> scenes_;
  std::string scene_, pending_scene_;
  bool scene_ending_ = false;
  long long frame_count_ = 0;
  bool render_ = true;
  int view_w_ = 1280, view_h_ = 720;
  std::unique_ptr<GameContext> context_;
  std::vector<std::unique_ptr<WorldHook>> hooks_;
};

}  // namespace engine
