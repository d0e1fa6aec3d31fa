#include "app/attract_mode.h"

#include "engine/input.h"
#include "pages/intro_first_car.h"
#include "pages/intro_pages.h"
#include "run/autopilot.h"
#include "widgets/button.h"
#include "widgets/msg_box.h"

namespace app {

namespace {

using T = engine::InputEvent::Type;

constexpr int choice_page = 4;  // the intro's page where a car must be chosen
// A tap anywhere on the intro counts for the page it was meant for, not the next one.
constexpr int intro_tap_id = -100;

void queue_touch(engine::World& world, T type, double x, double y) {
  engine::InputEvent e{type};
  e.point = 0;  // the finger a person taps with
  e.x = x;
  e.y = y;
  world.input().queue(e);
}

bool takes_taps(const game::ui_widget& w) { return !w.disabled && w.visible && !w.suspended(); }

}  // namespace

bool AttractMode::at_rest(int id, double x, double y) const {
  auto it = seen_before_.find(id);
  return it != seen_before_.end() && it->second.first == x && it->second.second == y;
}

void AttractMode::tap_down(engine::World& world, double x, double y) {
  queue_touch(world, T::touch_down, x, y);
  finger_down_ = true;
  finger_x_ = x;
  finger_y_ = y;
}

std::optional<AttractMode::Target> AttractMode::target(engine::World& world) {
  seen_before_.swap(seen_);
  seen_.clear();
  auto still = [&](const engine::Instance& i) {
    seen_[i.id()] = {i.x, i.y};
    return at_rest(i.id(), i.x, i.y);
  };
  auto at = [](const engine::Instance& i) { return Target{i.x, i.y, i.id()}; };

  // A message box holds everything else still: close it.
  if (world.exists<game::msg_box>()) {
    for (game::msg_button* b : world.all<game::msg_button>())
      if (b->type == game::msg_button::close && still(*b) && takes_taps(*b)) return at(*b);
    return std::nullopt;
  }

  if (game::intro* in = world.first<game::intro>()) {
    if (in->page != choice_page) {
      if (!in->enabled) return std::nullopt;  // still typing: a person reads along
      return Target{world.view_width() / 2.0, world.view_height() / 2.0, intro_tap_id - in->page};
    }
    std::vector<game::button_first_car*> resting;
    for (game::button_first_car* b : world.all<game::button_first_car>())
      if (still(*b) && b->visible) resting.push_back(b);
    if (resting.size() != 3) return std::nullopt;  // still dropping in, or already flying out
    for (auto* b : resting)
      if (b->id() == looking_at_) return at(*b);
    // A different first car from one start to the next.
    return at(*resting[static_cast<size_t>(world.frame_count() / engine::F % 3)]);
  }

  using game::button;
  std::optional<Target> hub;
  for (button* b : world.all<button>()) {
    const bool wanted = b->action == button::start_run || b->action == button::play_again ||
                        b->action == button::resume_game;
    if (!wanted && b->action != button::play_hub) continue;
    if (!still(*b) || !takes_taps(*b)) continue;
    if (wanted) return at(*b);
    hub = at(*b);  // PLAY leads through the play hub when the player has freeways to choose
  }
  return hub;
}

void AttractMode::step(engine::World& world) {
  if (finger_down_) {
    queue_touch(world, T::touch_up, finger_x_, finger_y_);
    finger_down_ = false;
    settle_ = settle_frames;
  }
  // The built-in driver takes every run; it keeps its hands off before the drive-in ends and
  // after the crash.
  if (world.scene() == "run_scene") game::autopilot::switch_on(world);
  const auto t = target(world);  // every frame, so that rest is judged frame to frame
  if (settle_ > 0) {
    --settle_;
    return;
  }
  if (!t) {
    looking_at_ = -2;
    looked_ = 0;
    return;
  }
  if (t->id != looking_at_) {
    looking_at_ = t->id;
    looked_ = 0;
  }
  if (++looked_ < look_frames) return;
  tap_down(world, t->x, t->y);
  looking_at_ = -2;
  looked_ = 0;
}

void AttractMode::hand_back(engine::World& world) {
  if (finger_down_) queue_touch(world, T::touch_up, finger_x_, finger_y_);
  finger_down_ = false;
  game::autopilot::switch_off(world);
}

}  // namespace app
