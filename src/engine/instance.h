// The base of every object kind. The runtime calls the virtual handlers in the frame order of
// World::frame(); the defaults do nothing (draw draws the instance's sprite).
#pragma once

#include "engine/assets.h"
#include "engine/canvas.h"
#include "engine/fields.h"
#include "engine/input.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

class World;

constexpr int F = 60;  // frames per second, fixed for the whole program
constexpr int timer_count = 12;

// Seconds to whole frames.
constexpr int seconds(double s) { return static_cast<int>(s * F + (s >= 0 ? 0.5 : -0.5)); }

// Declares a kind's name inside its class: VELQUORA_KIND(player_car)
#define VELQUORA_KIND(name)                                        \
 public:                                                           \
  static constexpr const char* kind_static = #name;                \
  const char* kind_name() const override { return kind_static; }  \
                                                                   \
 private:

class Instance {
 public:
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  virtual ~Instance() = default;

  virtual const char* kind_name() const = 0;

  World& world() const { return *world_; }
  int id() const { return id_; }
  bool removed() const { return removed_; }
  // Runs the removal handler now; the instance leaves the lists at the end of the frame.
  void remove();

  // Handlers.
  virtual void on_create() {}
  virtual void on_remove() {}
  virtual void on_step() {}
  virtual void on_timer(int /*n*/) {}
  virtual void on_draw(Canvas& c) { draw_self(c); }
  virtual void on_draw_end(Canvas&) {}     // end-of-frame overlay
  virtual void on_draw_screen(Canvas&) {}  // screen overlay, over everything
  virtual void on_touch_pressed(const Touch&) {}   // anywhere
  virtual void on_touch_released(const Touch&) {}  // anywhere
  virtual void on_released_over(const Touch&) {}   // released over this instance's mask
  virtual void on_pressed_over(const Touch&) {}    // pressed over this instance's mask
  virtual void on_key_pressed(Key) {}
  virtual void on_key_released(Key) {}
  virtual void on_pad_pressed(Pad) {}
  virtual void on_pad_released(Pad) {}
  // The left stick's vertical axis moved to v.
  virtual void on_axis_lefty(double /*v*/) {}
  // The mouse wheel turned by dy notches (positive away from the player).
  virtual void on_wheel(double /*dy*/) {}
  // The view changed size between frames; suspended instances hear it too, so a page under
  // another one is laid out again before it comes back.
  virtual void on_view_resize() {}
  virtual void on_background() {}  // the program went to the background
  virtual void on_collision(Instance& /*other*/) {}
  // The instance's box left the view after having been inside it.
  virtual void on_outside_view() {}
  virtual void on_scene_end() {}
  // Which kinds this one's collision handler wants; checked pairwise every frame.
  virtual bool collides_with(const Instance& /*other*/) const { return false; }
  virtual bool wants_collisions() const { return false; }
  // The kind's own fields, for the scenario harness.
  virtual void fields(Fields&) {}
  // Runs a handler by its name for the harness's `call`; false when the kind has none of that name.
  virtual bool call_handler(const std::string& /*name*/) { return false; }

  // Timers count frames down; reaching 0 runs on_timer(n). 0 or -1 stops without running.
  void set_timer(int n, int frames) {
    timers_[static_cast<size_t>(n)] = frames;
    timers_set_ |= 1u << n;
  }
  int timer(int n) const { return timers_[static_cast<size_t>(n)]; }

  // Suspension: no timers, input, step or drawing.
  bool suspended() const { return suspended_; }
  void suspend() { suspended_ = true; }
  void resume() { suspended_ = false; }

  // Motion: one velocity, read and written as speed + direction or as its components.
  double hspeed() const { return vx_; }
  double vspeed() const { return vy_; }
  double speed() const { return std::hypot(vx_, vy_); }
  double direction() const;
  void set_hspeed(double h) { vx_ = h; }
  void set_vspeed(double v) { vy_ = v; }
  void set_speed(double s);
  void set_direction(double d);
  void set_motion(double speed, double direction);

  // Drawing state.
  const Sprite* sprite = nullptr;
  const Sprite* mask_sprite = nullptr;  // nullptr: the sprite's own masks
  double image_index = 0;
  double image_speed = 0;  // frames advanced per step
  double image_xscale = 1, image_yscale = 1;
  double image_angle = 0;
  double image_alpha = 1;
  int image_blend = c_white;
  double depth = 0;  // larger depth draws first (behind)
  bool visible = true;

  double x = 0, y = 0;
  double xstart = 0, ystart = 0;
  double xprevious = 0, yprevious = 0;

  void draw_self(Canvas& c) const;
  int frame_index() const;
  // World-space box of the mask (with scale and rotation); false when there is none.
  bool bbox(double& left, double& top, double& right, double& bottom) const;
  bool contains_point(double px, double py) const;
  bool overlaps(const Instance& other) const;
  // The same with both boxes already known (the collision phase computes each once a frame).
  bool overlaps(const Instance& other, double al, double at, double ar, double ab, double bl, double bt, double br,
                double bb) const;
  // Whether this will touch `other` once `other` has moved by (dx, dy), as the motion phase moves it.
  bool overlaps_after_move(const Instance& other, double dx, double dy) const;

  // Base fields every kind shows to the harness (depth, visible, speed ...).
  void base_fields(Fields& f);

 private:
  friend class World;
  World* world_ = nullptr;
  int id_ = -1;
  bool removed_ = false;
  bool suspended_ = false;
  bool inside_view_ = false;
  double vx_ = 0, vy_ = 0;
  double direction_when_still_ = 0;
  std::array<int, timer_count> timers_{};
  unsigned timers_set_ = 0;  // timers set since the timer phase began firing
};

}  // namespace engine
