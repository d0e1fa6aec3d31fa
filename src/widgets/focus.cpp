#include "widgets/focus.h"

#include "engine/canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace game {

namespace {

constexpr int ring_color = 65535;  // yellow
constexpr double stick_zone = 0.5;

struct target {
  engine::Instance* owner = nullptr;
  focusable* f = nullptr;
  int index = 0;
  focus_box box;
};

bool on_screen(const engine::World& w, const focus_box& b) {
  return b.r > 0 && b.l < w.view_width() && b.b > 0 && b.t < w.view_height();
}

std::vector<target> targets(engine::World& w) {
  std::vector<target> out;
  for (engine::Instance* i : w.all_instances()) {
    if (i->removed() || i->suspended() || !i->visible) continue;
    auto* f = dynamic_cast<focusable*>(i);
    if (!f) continue;
    for (int k = 0, n = f->focus_count(); k < n; ++k) {
      focus_box b;
      if (f->focus_target(k, b) && (f->focus_scrolls(k) || on_screen(w, b))) out.push_back({i, f, k, b});
    }
  }
  return out;
}

class focus_ring final : public engine::WorldHook {
 public:
  bool on_input(engine::World& w, const engine::InputEvent& e) override {
    using T = engine::InputEvent::Type;
    using engine::Key;
    using engine::Pad;
    switch (e.type) {
      case T::touch_down:
        shown_ = false;
        hovering_ = false;
        return false;
      case T::touch_move: {
        const engine::Touch& t = w.input().touch(e.point);
        if (t.x != e.x || t.y != e.y) {
          shown_ = false;
          // Only a mouse moves with nothing held: a finger's last place is no hover.
          hovering_ = !t.down;
        }
        return false;
      }
      case T::key_down:
        switch (e.key) {
          case Key::up: case Key::w: return arrow(w, 0, -1);
          case Key::down: case Key::s: return arrow(w, 0, 1);
          case Key::left: return arrow(w, -1, 0);
          case Key::right: return arrow(w, 1, 0);
          case Key::enter: case Key::space: return press(w);
          case Key::tab: return walk(w, w.input().key_down(Key::shift) ? -1 : 1);
          default: return false;
        }
      case T::pad_down:
        switch (e.pad) {
          case Pad::dpad_up: return arrow(w, 0, -1);
          case Pad::dpad_down: return arrow(w, 0, 1);
          case Pad::dpad_left: return arrow(w, -1, 0);
          case Pad::dpad_right: return arrow(w, 1, 0);
          case Pad::a: return press(w);
          default: return false;
        }
      case T::axis_lefty: {
        // The stick moves the ring once each time it leaves the middle.
        const int zone = e.x <= -stick_zone ? -1 : e.x >= stick_zone ? 1 : 0;
        const int was = stick_;
        stick_ = zone;
        if (zone == 0 || zone == was) return false;
        return arrow(w, 0, zone);
      }
      default: return false;
    }
  }

  // A ring the game placed itself (not the player) moves on to a better start once one shows
  // up: the hub's signs rise after the header is already there.
  void after_step(engine::World& w) override {
    if (!shown_) return;
    auto all = targets(w);
    const target* now = find(all);
    if (!now || (picked_ && better_default(all, *now))) {
      pick_default(all);
      picked_ = true;
    }
  }

  void on_view_resize(engine::World& w) override {
    if (auto* t = current(w)) t->f->focus_reveal(t->index);
  }

  void draw(engine::World& w, engine::Canvas& c) override {
    if (shown_) {
      auto all = targets(w);
      if (const target* t = find(all)) {
        const focus_box& b = t->box;
        for (int k = 0; k < 4; ++k)
          c.rectangle(b.l - 4 - k, b.t - 4 - k, b.r + 4 + k, b.b + 4 + k, ring_color, 1, true);
      }
      return;
    }
    // Hover: the mouse over a control lights it up while the pointer is what the player uses.
    if (!hovering_ || w.input().last_device() != engine::Device::pointer) return;
    const engine::Touch& m = w.input().touch(0);
    if (m.down) return;
    for (const target& t : targets(w)) {
      if (!t.f->hover_shown(t.index)) continue;
      const focus_box& b = t.box;
      if (m.x < b.l || m.x > b.r || m.y < b.t || m.y > b.b) continue;
      if (t.owner->sprite && t.owner->contains_point(m.x, m.y) && t.f->focus_count() == 1) {
        const double alpha = t.owner->image_alpha;
        c.set_blend(engine::Blend::additive);
        t.owner->image_alpha = 0.3;
        t.owner->draw_self(c);
        t.owner->image_alpha = alpha;
        c.set_blend(engine::Blend::normal);
      } else if (!t.owner->sprite || t.f->focus_count() != 1) {
        c.set_blend(engine::Blend::additive);
        c.rectangle(b.l, b.t, b.r, b.b, engine::c_white, 0.15, false);
        c.set_blend(engine::Blend::normal);
      }
      break;
    }
  }

  std::optional<focused_info> info(engine::World& w) {
    if (!shown_) return std::nullopt;
    auto all = targets(w);
    const target* t = find(all);
    if (!t) return std::nullopt;
    return focused_info{t->owner->kind_name(), t->owner->id(), t->box.cx(), t->box.cy()};
  }

 private:
  const target* find(const std::vector<target>& all) const {
    for (const target& t : all)
      if (t.owner->id() == owner_ && t.index == index_) return &t;
    return nullptr;
  }
  target* current(engine::World& w) {
    cache_ = targets(w);
    for (target& t : cache_)
      if (t.owner->id() == owner_ && t.index == index_) return &t;
    return nullptr;
  }

  void take(const target& t) {
    owner_ = t.owner->id();
    index_ = t.index;
    t.f->focus_reveal(t.index);
  }

  bool better_default(const std::vector<target>& all, const target& now) const {
    const int p = now.f->focus_priority(now.index);
    for (const target& t : all)
      if (t.f->focus_priority(t.index) > p) return true;
    return false;
  }

  void pick_default(const std::vector<target>& all) {
    const target* best = nullptr;
    int best_p = std::numeric_limits<int>::min();
    for (const target& t : all) {
      const int p = t.f->focus_priority(t.index);
      if (p > best_p) {
        best_p = p;
        best = &t;
      }
    }
    if (best) take(*best);
    else owner_ = -1;
  }

  // The nearest control whose centre lies in the direction, within 45 degrees of it or lined up
  // with the focused one; one that lines up counts as nearer than one off to the side.
  const target* nearest(const std::vector<target>& all, const target& from, int dx, int dy) const {
    const target* best = nullptr;
    const target* beyond = nullptr;  // the best outside the 45 degrees
    double best_score = std::numeric_limits<double>::max(), beyond_score = best_score;
    const double fx = from.box.cx(), fy = from.box.cy();
    for (const target& t : all) {
      if (&t == &from) continue;
      const double along = (t.box.cx() - fx) * dx + (t.box.cy() - fy) * dy;
      if (along <= 1) continue;
      double across;
      if (dx != 0) across = t.box.b < from.box.t ? from.box.t - t.box.b : t.box.t > from.box.b ? t.box.t - from.box.b : 0;
      else across = t.box.r < from.box.l ? from.box.l - t.box.r : t.box.l > from.box.r ? t.box.l - from.box.r : 0;
      const double score = along + 2 * across;
      const double off = std::abs((t.box.cx() - fx) * dy) + std::abs((t.box.cy() - fy) * dx);
      if (off <= along || across == 0) {
        if (score < best_score) best_score = score, best = &t;
      } else if (score < beyond_score) {
        beyond_score = score, beyond = &t;
      }
    }
    // Right of a column is not the row below; but up and down reach the row above or below
    // even where it stands off to the side (a page's buttons over its selectors).
    return best ? best : (dy != 0 ? beyond : nullptr);
  }

  // The first key or pad press only shows the ring (on the page's default when nothing holds
  // the focus); a control under the ring is returned only once it is showing.
  const target* showing(std::vector<target>& all) {
    const target* now = find(all);
    if (!shown_ || !now) {
      shown_ = true;
      if (!now) {
        pick_default(all);
        picked_ = true;
      }
      return nullptr;
    }
    picked_ = false;
    return now;
  }

  bool arrow(engine::World& w, int dx, int dy) {
    auto all = targets(w);
    if (all.empty()) return false;
    const target* now = showing(all);
    if (!now) return true;
    target* t = const_cast<target*>(now);
    if (t->f->focus_arrow(t->index, dx, dy)) return true;
    if (const target* next = nearest(all, *now, dx, dy)) take(*next);
    return true;
  }

  // Tab goes through the controls in reading order, Shift+Tab backwards, round and round: the
  // way other programs on a desktop take it.
  bool walk(engine::World& w, int dir) {
    auto all = targets(w);
    if (all.empty()) return false;
    const target* now = showing(all);
    if (!now) return true;
    std::vector<const target*> order;
    for (const target& t : all) order.push_back(&t);
    // Controls whose centres are within a row's height of each other read as one row.
    const auto row = [](const target* t) { return std::lround(t->box.cy() / 24); };
    std::stable_sort(order.begin(), order.end(), [&](const target* a, const target* b) {
      return row(a) != row(b) ? row(a) < row(b) : a->box.cx() < b->box.cx();
    });
    const auto at = std::find(order.begin(), order.end(), now) - order.begin();
    const auto n = static_cast<long>(order.size());
    take(*order[static_cast<size_t>(((at + dir) % n + n) % n)]);
    return true;
  }

  bool press(engine::World& w) {
    auto all = targets(w);
    if (all.empty()) return false;
    const target* now = showing(all);
    if (!now) return true;
    now->f->focus_press(now->index);
    return true;
  }

  bool shown_ = false;
  bool hovering_ = false;
  bool picked_ = false;  // the ring's place was chosen by the game, not moved by the player
  int owner_ = -1, index_ = 0;
  int stick_ = 0;
  std::vector<target> cache_;
};

}  // namespace

int touch_focus::focus_count() const {
  std::vector<focus_box> all;
  touch_regions(all);
  return static_cast<int>(all.size());
}

bool touch_focus::focus_target(int i, focus_box& box) const {
  std::vector<focus_box> all;
  touch_regions(all);
  if (i < 0 || i >= static_cast<int>(all.size())) return false;
  box = all[static_cast<size_t>(i)];
  return true;
}

void touch_focus::focus_press(int i) {
  focus_box b;
  auto* self = dynamic_cast<engine::Instance*>(this);
  if (!self || !focus_target(i, b)) return;
  engine::Touch t;
  t.x = t.press_x = b.cx();
  t.y = t.press_y = b.cy();
  t.released = true;
  self->on_touch_released(t);
}

std::vector<focus_entry> focus_targets(engine::World& world) {
  std::vector<focus_entry> out;
  for (const target& t : targets(world))
    out.push_back({t.owner->kind_name(), t.owner->id(), t.index, t.box, t.f->focus_scrolls(t.index)});
  return out;
}

std::optional<focused_info> focused_control(engine::World& world) {
  if (auto* r = world.hook<focus_ring>()) return r->info(world);
  return std::nullopt;
}

void install_focus_ring(engine::World& world) {
  if (!world.hook<focus_ring>()) world.add_hook(std::make_unique<focus_ring>());
}

}  // namespace game
