/*
 * Runs the game a frame at a time: timers, input, steps, motion, collisions, view checks, drawing,
 * then a pending scene change. The world owns the instances in creation order, with by_id_ beside
 * them for lookup. An instance taken out in mid-frame stays in the list with removed_ set until
 * compact frees it, so loops can still hold a reference and check the flag. Handlers may create
 * instances, which can reallocate the list; the loops that run handlers therefore use indexes, and
 * their references go to the instances themselves, which do not move.
 */
#include "engine/world.h"

#include "engine/kinds.h"

#include <algorithm>
#include <cmath>

namespace engine {

Instance* find_instance(const World* world, int id) { return world && id >= 0 ? world->find(id) : nullptr; }

World::World(Platform platform, uint64_t seed) : platform_(platform), random_(seed), particles_(random_) {
  input_.reset();
}

World::~World() {
  // Removal handlers free sounds and particle systems; run them while the world still stands.
  scene_ending_ = true;
  // The size is read again on each pass, so instances that a removal handler creates are removed
  // too.
  for (size_t i = 0; i < instances_.size(); ++i)
    if (!instances_[i]->removed_) instances_[i]->remove();
  instances_.clear();
}

// World, id, position and the by_id_ entry are all in place before on_create, so that handler can
// look its own instance up and create others.
void World::adopt(std::unique_ptr<Instance> owned, double x, double y) {
  Instance& i = *owned;
  i.world_ = this;
  i.id_ = next_id_++;
  i.x = i.xstart = i.xprevious = x;
  i.y = i.ystart = i.yprevious = y;
  by_id_[i.id_] = &i;
  instances_.push_back(std::move(owned));
  i.on_create();
}

Instance* World::create_kind(const std::string& kind, double x, double y) {
  const KindInfo* info = Kinds::find(kind);
  // Null answers both an unknown name and an abstract kind, whose make is empty.
  if (!info || !info->make) return nullptr;
  auto owned = info->make();
  Instance* raw = owned.get();
  adopt(std::move(owned), x, y);
  return raw;
}

Instance* World::find(int id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

void World::forget(Instance& i) { by_id_.erase(i.id_); }

std::vector<Instance*> World::all_of_kind(const std::string& kind) const {
  std::vector<Instance*> out;
  const KindInfo* info = Kinds::find(kind);
  if (!info) return out;
  for (auto& i : instances_)
    if (!i->removed_ && info->is(*i)) out.push_back(i.get());
  return out;
}

std::vector<Instance*> World::all_instances() const {
  std::vector<Instance*> out;
  for (auto& i : instances_)
    if (!i->removed_) out.push_back(i.get());
  return out;
}

// Marks the instances present now; later ones are not touched, and a kept one that was already
// suspended stays so.
void World::suspend_all_except(const std::function<bool(const Instance&)>& keep) {
  for (auto& i : instances_)
    if (!i->removed_ && !keep(*i)) i->suspended_ = true;
}

void World::resume_all() {
  for (auto& i : instances_) i->suspended_ = false;
}

void World::define_scene(const std::string& name, std::function<void(World&)> setup) {
  scenes_[name] = std::move(setup);
}

// Resets the layers before the setup runs, so the setup's own layers stand. An unknown name still
// becomes the current scene, with nothing set up. Old instances are left alone here; change_scene
// removes them first.
void World::start_scene(const std::string& name) {
  scene_ = name;
  pending_scene_.clear();
  layers_ = Layers{};
  auto it = scenes_.find(name);
  if (it != scenes_.end()) it->second(*this);
}

void World::frame() {
  input_.begin_frame();
  run_timers();
  run_input();
  run_steps();
  for (auto& h : hooks_) h->after_step(*this);
  run_motion();
  run_collisions();
  run_view_checks();
  run_draw();
  platform_.audio.update_frame();
  compact();
  ++frame_count_;
  if (!pending_scene_.empty()) change_scene();
}

// Instances created during a phase wait for the next phase: loops run over the count at its start.
// A timer that one handler starts must not lose a frame to the countdown already under way:
// every running timer counts down first, then those that reached zero fire in order, unless a
// handler that fired before them set them again.
void World::run_timers() {
  const size_t n = instances_.size();
  for (size_t k = 0; k < n; ++k) {
    Instance& i = *instances_[k];
    if (i.removed_ || i.suspended_) continue;
    unsigned due = 0;
    for (int t = 0; t < timer_count; ++t) {
      int& left = i.timers_[static_cast<size_t>(t)];
      // If timers 0 and 2 reach zero, due is binary 101. Should on_timer(0) set timer 2 again, its
      // bit in timers_set_ makes the loop below pass over it.
      if (left > 0 && --left == 0) due |= 1u << t;
    }
    if (!due) continue;
    i.timers_set_ = 0;
    for (int t = 0; t < timer_count; ++t) {
      if (!(due & (1u << t)) || (i.timers_set_ & (1u << t))) continue;
      i.on_timer(t);
      // The other due timers are lost, not postponed: they already stand at 0, and the countdown
      // touches those above 0.
      if (i.removed_ || i.suspended_) break;
    }
  }
}

namespace {
bool t_moved(const Touch& t, const InputEvent& e) { return t.x != e.x || t.y != e.y; }
}  // namespace

void World::set_view(int w, int h) {
  if (w == view_w_ && h == view_h_) return;
  view_w_ = w;
  view_h_ = h;
  const size_t n = instances_.size();
  for (size_t k = 0; k < n && k < instances_.size(); ++k)
    if (!instances_[k]->removed_) instances_[k]->on_view_resize();
  for (auto& h : hooks_) h->on_view_resize(*this);
}

void World::run_input() {
  for (const InputEvent& e : input_.take_pending()) {
    using T = InputEvent::Type;
    bool used = false;
    // on_input stands left of the ||, so every hook sees the event even after another used it. A
    // used event also leaves the key, touch and pad state below unchanged.
    for (auto& h : hooks_) used = h->on_input(*this, e) || used;
    if (used) continue;
    const size_t n = instances_.size();
    auto each = [&](auto&& fn) {
      for (size_t k = 0; k < n && k < instances_.size(); ++k) {
        Instance& i = *instances_[k];
        if (!i.removed_ && !i.suspended_) fn(i);
      }
    };
    // A key's state, then every instance told of it.
    auto deliver_key = [&](Key k, bool down) {
      input_.set_key(k, down);
      each([&](Instance& i) { down ? i.on_key_pressed(k) : i.on_key_released(k); });
    };
    switch (e.type) {
      case T::touch_down: {
        input_.set_last_device(Device::pointer);
        Touch& t = input_.touch(e.point);
        t.down = t.pressed = true;
        t.x = t.press_x = e.x;
        t.y = t.press_y = e.y;
        // Handlers get a copy, so both passes report the same touch whatever happens to the input
        // meanwhile. The general press goes round before the one for instances under the point.
        const Touch snap = t;
        each([&](Instance& i) { i.on_touch_pressed(snap); });
        each([&](Instance& i) {
          if (i.contains_point(snap.x, snap.y)) i.on_pressed_over(snap);
        });
        break;
      }
      case T::touch_move: {
        // A mouse that only moved is the player taking the pointer again.
        if (t_moved(input_.touch(e.point), e)) input_.set_last_device(Device::pointer);
        Touch& t = input_.touch(e.point);
        t.x = e.x;
        t.y = e.y;
        break;
      }
      case T::touch_up: {
        Touch& t = input_.touch(e.point);
        t.down = false;
        t.released = true;
        t.x = e.x;
        t.y = e.y;
        const Touch snap = t;
        each([&](Instance& i) { i.on_touch_released(snap); });
        each([&](Instance& i) {
          if (i.contains_point(snap.x, snap.y)) i.on_released_over(snap);
        });
        break;
      }
      case T::key_down:
      case T::key_up: {
        const bool down = e.type == T::key_down;
        input_.set_last_device(Device::keyboard);
        deliver_key(e.key, down);
        // Escape and Backspace are the desktop's back key.
        if (e.key == Key::escape || e.key == Key::backspace) deliver_key(Key::back, down);
        break;
      }
      case T::pad_down:
      case T::pad_up: {
        const bool down = e.type == T::pad_down;
        input_.set_pad(e.pad, down);
        input_.set_last_device(Device::pad);
        each([&](Instance& i) { down ? i.on_pad_pressed(e.pad) : i.on_pad_released(e.pad); });
        // The pad's B is the back key.
        if (e.pad == Pad::b) deliver_key(Key::back, down);
        break;
      }
      case T::axis_lefty:
        input_.set_axis_lefty(e.x);
        input_.set_last_device(Device::pad);
        each([&](Instance& i) { i.on_axis_lefty(e.x); });
        break;
      case T::wheel:
        each([&](Instance& i) { i.on_wheel(e.y); });
        break;
      case T::background:
        each([&](Instance& i) { i.on_background(); });
        break;
      case T::tilt:
        input_.set_tilt(e.x);
        break;
    }
  }
}

void World::run_steps() {
  const size_t n = instances_.size();
  for (size_t k = 0; k < n; ++k) {
    Instance& i = *instances_[k];
    if (i.removed_ || i.suspended_) continue;
    i.on_step();
    if (!i.removed_ && i.image_speed != 0 && i.sprite && i.sprite->frame_count() > 0) {
      const double frames = i.sprite->frame_count();
      // Wraps both ways: with 4 frames, index 0 and speed -0.25, fmod gives -0.25 and the next
      // line makes it 3.75.
      i.image_index = std::fmod(i.image_index + i.image_speed, frames);
      if (i.image_index < 0) i.image_index += frames;
    }
  }
}

void World::run_motion() {
  for (auto& p : instances_) {
    Instance& i = *p;
    if (i.removed_ || i.suspended_) continue;
    // Taken after on_step, so it does not show a position that on_step set directly, just the move
    // by velocity below.
    i.xprevious = i.x;
    i.yprevious = i.y;
    i.x += i.vx_;
    i.y += i.vy_;
  }
  for (auto& layer : layers_) layer.x += layer.hspeed;
  particles_.update();
}

void World::run_collisions() {
  const size_t n = instances_.size();
  struct Box {
    bool has;
    double l, t, r, b;
  };
  // Boxes are taken once, before any collision handler runs: a handler that moves an instance does
  // not change the boxes used for the rest of this pass, and one it creates has no box until the
  // next frame.
  std::vector<Box> boxes(n);
  for (size_t k = 0; k < n; ++k) {
    Instance& i = *instances_[k];
    Box& bx = boxes[k];
    bx.has = !i.removed_ && !i.suspended_ && i.bbox(bx.l, bx.t, bx.r, bx.b);
  }
  for (size_t a = 0; a < n; ++a) {
    Instance& i = *instances_[a];
    if (!boxes[a].has || i.removed_ || i.suspended_ || !i.wants_collisions()) continue;
    // Visits pairs both ways round, so two instances that both want collisions can each be told
    // about the other.
    for (size_t b = 0; b < n; ++b) {
      if (a == b || !boxes[b].has) continue;
      Instance& o = *instances_[b];
      const Box &ba = boxes[a], &bb = boxes[b];
      // Boxes that merely touch do not meet: 0..10 beside 10..20 is skipped.
      if (ba.l >= bb.r || bb.l >= ba.r || ba.t >= bb.b || bb.t >= ba.b) continue;
      if (o.removed_ || o.suspended_ || !i.collides_with(o)) continue;
      if (i.overlaps(o, ba.l, ba.t, ba.r, ba.b, bb.l, bb.t, bb.r, bb.b)) {
        i.on_collision(o);
        if (i.removed_ || i.suspended_) break;
      }
    }
  }
}

void World::run_view_checks() {
  const size_t n = instances_.size();
  for (size_t k = 0; k < n; ++k) {
    Instance& i = *instances_[k];
    if (i.removed_ || i.suspended_) continue;
    double l, t, r, b;
    if (!i.bbox(l, t, r, b)) l = r = i.x, t = b = i.y;
    // Only a move from inside to outside counts: traffic that spawns just off the edge has not left.
    const bool outside = r < 0 || l > view_w_ || b < 0 || t > view_h_;
    // Clearing the flag makes on_outside_view run once per departure; it is set again when the
    // instance is back inside.
    if (outside && i.inside_view_) {
      i.inside_view_ = false;
      i.on_outside_view();
    } else if (!outside) {
      i.inside_view_ = true;
    }
  }
}

void World::draw_layers(Canvas& c, bool front) {
  for (const BackgroundLayer& layer : layers_) {
    if (!layer.visible || layer.front != front || layer.image < 0) continue;
    const Background* bg = platform_.assets.background(layer.image);
    if (!bg || bg->width <= 0 || bg->height <= 0) continue;
    const double w = bg->width * layer.xscale, h = bg->height * layer.yscale;
    // A tile without positive size would keep the loops below from advancing.
    if (w <= 0 || h <= 0) continue;
    double x0 = std::fmod(layer.x, w);
    // Brings the first tile to the left edge or before it: x = 130 with width 100 leaves 30, then
    // -70, so tiles start at -70, 30, 130.
    if (x0 > 0) x0 -= w;
    double y0 = layer.y, y1 = layer.y + h;
    if (layer.vtiled) {
      y0 = std::fmod(layer.y, h);
      if (y0 > 0) y0 -= h;
      y1 = view_h_;
    }
    // The yy == y0 test guarantees one row. Without vertical tiling the next yy equals y1, so it
    // stays at one.
    for (double yy = y0; yy < y1 || yy == y0; yy += h)
      for (double xx = x0; xx < view_w_; xx += w) c.background(*bg, xx, yy, layer.xscale, layer.yscale, layer.color, layer.alpha);
  }
}

// With render_ off the layers and particles are left out, while instances still get their draw
// calls and the canvas its begin and end of frame.
void World::run_draw() {
  Canvas& c = platform_.canvas;
  c.begin_frame(c_black);
  if (render_) draw_layers(c, false);

  // Instances and particle systems, deepest first; ties keep creation order.
  struct Item {
    double depth;
    size_t order;
    Instance* inst;
    int system;
  };
  std::vector<Item> items;
  items.reserve(instances_.size() + 8);
  for (size_t k = 0; k < instances_.size(); ++k) {
    Instance* i = instances_[k].get();
    if (!i->removed_ && !i->suspended_ && i->visible) items.push_back({i->depth, k, i, -1});
  }
  for (auto [depth, id] : particles_.systems_by_depth()) items.push_back({depth, instances_.size() + id, nullptr, id});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  for (const Item& it : items) {
    if (it.inst) {
      // An earlier on_draw may have removed or suspended this one since the list was made.
      if (!it.inst->removed_ && !it.inst->suspended_) it.inst->on_draw(c);
    } else if (render_) {
      particles_.draw_system(it.system, c);
    }
  }
  if (render_) draw_layers(c, true);
  const size_t n = instances_.size();
  for (size_t k = 0; k < n; ++k) {
    Instance& i = *instances_[k];
    if (!i.removed_ && !i.suspended_ && i.visible) i.on_draw_end(c);
  }
  for (size_t k = 0; k < n; ++k) {
    Instance& i = *instances_[k];
    if (!i.removed_ && !i.suspended_ && i.visible) i.on_draw_screen(c);
  }
  for (auto& h : hooks_) h->draw(*this, c);
  c.end_frame();
}

void World::compact() {
  std::erase_if(instances_, [](const std::unique_ptr<Instance>& i) { return i->removed_; });
}

void World::change_scene() {
  // A copy, because start_scene clears pending_scene_ and goes on using the name it was given.
  const std::string next = pending_scene_;
  pending_scene_.clear();
  const size_t n = instances_.size();
  // Suspended instances are told too, and all of this happens before the first removal, so
  // handlers can still reach one another.
  for (size_t k = 0; k < n && k < instances_.size(); ++k)
    if (!instances_[k]->removed_) instances_[k]->on_scene_end();
  scene_ending_ = true;
  for (size_t k = 0; k < instances_.size(); ++k)
    if (!instances_[k]->removed_) instances_[k]->remove();
  compact();
  // Whatever a removal handler created while the scene ended belongs to no scene.
  while (!instances_.empty()) {
    // Repeats until nothing is left, so a removal handler must not go on creating replacements
    // without end.
    for (size_t k = 0; k < instances_.size(); ++k)
      if (!instances_[k]->removed_) instances_[k]->remove();
    compact();
  }
  scene_ending_ = false;
  // Comes after the removals, whose handlers may still use their particle systems.
  particles_.clear_all();
  input_.begin_frame();
  start_scene(next);
}

}  // namespace engine
