#include "run/autopilot.h"

#include "engine/kinds.h"
#include "freeways/puddle.h"
#include "run/car_father.h"
#include "run/player_car.h"
#include "state/run_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

// The planner looks 90 frames ahead in steps of 3; a step may move the car by up to
// 3 x max_speed, tried at five fractions of that.
constexpr int step_frames = 3;
constexpr int horizon_steps = 30;
constexpr int rows = 97;  // positions across the road band
constexpr double crash_cost = 1e6, puddle_cost = 2e4, move_cost = 1;
// Sprites carry a transparent margin; a few pixels of slack either way is still a touch.
constexpr double slack = 6;

double obstacle_y(const road_obstacle& o, double t) { return std::clamp(o.y + o.vy * t, o.y_min, o.y_max); }

}  // namespace

std::vector<road_obstacle> road_obstacles(const engine::World& world) {
  std::vector<road_obstacle> out;
  for (car_father* v : world.all<car_father>()) {
    road_obstacle o;
    o.x = v->x;
    o.y = v->y;
    o.half_w = v->half_size;
    o.half_h = v->half_height > 0 ? v->half_height : 50;
    o.vx = v->hspeed();
    o.y_min = road_top + o.half_h;
    o.y_max = road_bottom - o.half_h;
    // Knocked-out cars slide aside at 8 px per frame until the road's edge stops them.
    if (!v->alive && v->slides()) o.vy = v->collision_goup ? -8 : 8;
    out.push_back(o);
  }
  for (puddle* p : world.all<puddle>()) {
    if (p->hit) continue;
    road_obstacle o;
    o.x = p->x;
    o.y = p->y;
    o.half_w = 44;
    o.half_h = 30;
    o.vx = p->hspeed();
    o.y_min = o.y_max = p->y;
    o.harmless = true;
    out.push_back(o);
  }
  return out;
}

// A dynamic programme over (time step, row): the cost of the cheapest path from each cell to the
// horizon, where touching a vehicle costs more the sooner it happens.
autopilot_plan plan_path(double car_x, double car_y, double car_half_w, double car_half_h, double max_speed,
                         const std::vector<road_obstacle>& obstacles) {
  const double lo = road_top + car_half_h, hi = road_bottom - car_half_h;
  auto row_y = [&](int r) { return lo + (hi - lo) * r / (rows - 1); };
  const double reach = max_speed * step_frames;  // pixels a step can cover
  const int reach_rows = std::max(1, static_cast<int>(std::floor(reach / ((hi - lo) / (rows - 1)))));

  // cost_at[s][r]: what being at row r over step s costs (a crash or a puddle).
  std::vector<std::vector<double>> cost_at(horizon_steps, std::vector<double>(rows, 0));
  for (int s = 0; s < horizon_steps; ++s) {
    const double t0 = s * step_frames, t1 = t0 + step_frames;
    for (const road_obstacle& o : obstacles) {
      const double x0 = o.x + o.vx * t0, x1 = o.x + o.vx * t1;
      const double left = std::min(x0, x1) - o.half_w, right = std::max(x0, x1) + o.half_w;
      if (right < car_x - car_half_w + slack || left > car_x + car_half_w - slack) continue;
      const double y0 = obstacle_y(o, t0), y1 = obstacle_y(o, t1);
      const double top = std::min(y0, y1) - o.half_h, bottom = std::max(y0, y1) + o.half_h;
      const double cost = o.harmless ? puddle_cost : crash_cost * (horizon_steps - s + 4);
      for (int r = 0; r < rows; ++r) {
        const double y = row_y(r);
        if (y + car_half_h - slack > top && y - car_half_h + slack < bottom) cost_at[s][r] += cost;
      }
    }
  }

  // Backwards: best[r] is the cheapest future from row r at step s. Ending near the middle of the
  // road keeps more ways out for what comes after the horizon.
  std::vector<double> best(rows), next(rows);
  for (int r = 0; r < rows; ++r) best[r] = std::fabs(row_y(r) - 362) * 0.5;
  std::vector<int> first_move(rows, 0);
  for (int s = horizon_steps - 1; s >= 1; --s) {
    for (int r = 0; r < rows; ++r) {
      double b = std::numeric_limits<double>::max();
      for (int d = -reach_rows; d <= reach_rows; ++d) {
        const int q = r + d;
        if (q < 0 || q >= rows) continue;
        b = std::min(b, best[q] + move_cost * std::abs(d));
      }
      next[r] = cost_at[s][r] + b;
    }
    best.swap(next);
  }

  // The first step starts from the car's own place, which lies between rows.
  const double here = std::clamp(car_y, lo, hi);
  autopilot_plan plan;
  plan.target_y = here;
  double best_cost = std::numeric_limits<double>::max();
  for (int r = 0; r < rows; ++r) {
    const double y = row_y(r);
    if (std::fabs(y - here) > reach + 1e-9) continue;
    const double c = best[r] + cost_at[0][r] + move_cost * std::fabs(y - here) / ((hi - lo) / (rows - 1));
    if (c < best_cost) {
      best_cost = c;
      plan.target_y = y;
    }
  }
  // How long the chosen path stays clear of vehicles.
  plan.frames_safe = horizon_steps * step_frames;
  double y = plan.target_y;
  for (int s = 0; s < horizon_steps; ++s) {
    const int r = static_cast<int>(std::lround((y - lo) / (hi - lo) * (rows - 1)));
    if (cost_at[s][std::clamp(r, 0, rows - 1)] >= crash_cost) {
      plan.frames_safe = s * step_frames;
      break;
    }
  }
  return plan;
}

void autopilot::on_create() {
  visible = false;
  finger_down = 0;
}

void autopilot::press(engine::InputEvent::Type type, double y) {
  engine::InputEvent e{type};
  e.point = finger;
  e.x = finger_x;
  e.y = y;
  world().input().queue(e);
}

void autopilot::on_step() {
  using T = engine::InputEvent::Type;
  player_car* car = world().first<player_car>();
  const bool driving = car && !car->start && !car->game_over;
  if (!driving) {
    if (finger_down) press(T::touch_up, target_y);
    finger_down = 0;
    return;
  }
  const autopilot_plan plan =
      plan_path(car->x, car->y, car->half_width, car->half_height, car->max_speed, road_obstacles(world()));
  target_y = plan.target_y;
  frames_safe = plan.frames_safe;
  // The car takes a finger only as it goes down; one that went down during the drive-in or
  // another finger's turn is lifted and put down again.
  if (!finger_down) {
    press(T::touch_down, target_y);
    finger_down = 1;
  } else if (!car->device_active || car->device_current != finger) {
    press(T::touch_up, target_y);
    finger_down = 0;
  } else {
    press(T::touch_move, target_y);
  }
}

void autopilot::switch_on(engine::World& world) {
  if (!world.exists<autopilot>()) world.create<autopilot>(0, 0);
}

void autopilot::switch_off(engine::World& world) {
  for (autopilot* a : world.all<autopilot>()) {
    if (a->finger_down) a->press(engine::InputEvent::Type::touch_up, a->target_y);
    a->remove();
  }
}

void autopilot::fields(engine::Fields& f) {
  f("target_y", target_y);
  f("frames_safe", frames_safe);
  f("finger_down", finger_down);
}

VELQUORA_REGISTER_KIND(autopilot)

}  // namespace game
