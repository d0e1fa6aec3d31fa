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

// The planner looks 180 frames ahead in steps of 3; a step may move the car by up to
// 3 x max_speed, in rows a few pixels apart.
constexpr int step_frames = 3;
constexpr int horizon_steps = 60;
constexpr int rows = 97;  // positions across the road band
constexpr double crash_cost = 1e6, puddle_share = 0.3, move_cost = 1;
// Masks reach the sprites' edges; keep a few pixels clear besides, and rather more where it
// costs nothing, so the car gets out of the way early instead of at the last moment.
constexpr double slack = -4, comfort = -24, discomfort_cost = 50;
constexpr double edge_step_cost = 20, edge_end_cost = 3000, threat_cost = 40;

double obstacle_y(const road_obstacle& o, double t) { return std::clamp(o.y + o.vy * t, o.y_min, o.y_max); }

}  // namespace

// Extents come from the collision boxes, which turn with a spinning wreck or a tilted puddle.
std::vector<road_obstacle> road_obstacles(const engine::World& world) {
  std::vector<road_obstacle> out;
  auto seen = [&out](const engine::Instance& i, double fallback_w, double fallback_h) -> road_obstacle& {
    road_obstacle o;
    double l, t, r, b;
    if (i.bbox(l, t, r, b)) {
      o.x = (l + r) / 2;
      o.y = (t + b) / 2;
      o.half_w = (r - l) / 2;
      o.half_h = (b - t) / 2;
    } else {
      o.x = i.x;
      o.y = i.y;
      o.half_w = fallback_w;
      o.half_h = fallback_h;
    }
    o.vx = i.hspeed();
    o.y_min = o.y_max = o.y;
    out.push_back(o);
    return out.back();
  };
  for (car_father* v : world.all<car_father>()) {
    road_obstacle& o = seen(*v, v->half_size, v->half_height);
    // Knocked-out cars slide aside at 8 px per frame until the road's edge stops them.
    if (!v->alive && v->slides()) {
      o.vy = v->collision_goup ? -8 : 8;
      o.y_min = road_top + v->half_height;
      o.y_max = road_bottom - v->half_height;
    }
  }
  for (puddle* p : world.all<puddle>())
    if (!p->hit) seen(*p, 60, 42).harmless = true;
  return out;
}

// A dynamic programme over (time step, row): the cost of the cheapest path from each cell to the
// horizon, where touching a vehicle costs more the sooner it happens. Traffic not yet on screen
// is unknown, so the plan also pays for lingering in the path of what is coming and for the edge
// lanes, which have one way out: the car clears a lane early instead of at the last moment.
autopilot_plan plan_path(double car_x, double car_y, double car_half_w, double car_half_h, double max_speed,
                         const std::vector<road_obstacle>& obstacles) {
  const double lo = road_top + car_half_h, hi = road_bottom - car_half_h;
  const double row_h = (hi - lo) / (rows - 1);
  auto row_y = [&](int r) { return lo + row_h * r; };
  const double reach = max_speed * step_frames;  // pixels a step can cover
  const int reach_rows = std::max(1, static_cast<int>(std::floor(reach / row_h)));
  auto edge = [](double y) { return std::clamp((std::fabs(y - 362) - 60) / 120, 0.0, 1.0); };

  std::vector<std::vector<double>> cost_at(horizon_steps, std::vector<double>(rows, 0));
  std::vector<std::vector<char>> crash(horizon_steps, std::vector<char>(rows, 0));
  for (int s = 0; s < horizon_steps; ++s) {
    const double t0 = s * step_frames, t1 = t0 + step_frames;
    for (const road_obstacle& o : obstacles) {
      const double x0 = o.x + o.vx * t0, x1 = o.x + o.vx * t1;
      const double left = std::min(x0, x1) - o.half_w, right = std::max(x0, x1) + o.half_w;
      if (right < car_x - car_half_w + slack) continue;  // passed
      const double y0 = obstacle_y(o, t0), y1 = obstacle_y(o, t1);
      const double top = std::min(y0, y1) - o.half_h, bottom = std::max(y0, y1) + o.half_h;
      const bool touching = left <= car_x + car_half_w - slack;
      // The sooner the worse; a puddle's spin or slide is nearly as bad: the car is out of hand.
      const double hit = crash_cost * (horizon_steps - s + 4) * (o.harmless ? puddle_share : 1);
      const double ahead = std::max(0.0, left - (car_x + car_half_w));
      const double threat = threat_cost * std::clamp(1 - ahead / 1500, 0.2, 1.0);
      for (int r = 0; r < rows; ++r) {
        const double y = row_y(r);
        const bool in_line = y + car_half_h - slack > top && y - car_half_h + slack < bottom;
        if (touching && in_line) {
          cost_at[s][r] += hit;
          if (!o.harmless) crash[s][r] = 1;
        } else if (y + car_half_h - comfort > top && y - car_half_h + comfort < bottom) {
          cost_at[s][r] += touching ? discomfort_cost : threat;
        }
      }
    }
    for (int r = 0; r < rows; ++r) cost_at[s][r] += edge_step_cost * edge(row_y(r));
  }

  // best[r]: the cheapest future from row r; go[s][r]: the row to be at after step s.
  std::vector<double> best(rows), next(rows);
  std::vector<std::vector<int>> go(horizon_steps, std::vector<int>(rows, 0));
  for (int r = 0; r < rows; ++r) {
    double to_lane = 1e9;
    for (double lane : lanes) to_lane = std::min(to_lane, std::fabs(row_y(r) - lane));
    best[r] = 2 * to_lane + edge_end_cost * edge(row_y(r));
  }
  for (int s = horizon_steps - 1; s >= 1; --s) {
    for (int r = 0; r < rows; ++r) {
      double b = std::numeric_limits<double>::max();
      for (int d = -reach_rows; d <= reach_rows; ++d) {
        const int q = r + d;
        if (q < 0 || q >= rows) continue;
        const double c = best[q] + move_cost * std::abs(d);
        if (c < b) {
          b = c;
          go[s][r] = q;
        }
      }
      next[r] = cost_at[s][r] + b;
    }
    best.swap(next);
  }

  // The first step starts from the car's own place, which lies between rows.
  const double here = std::clamp(car_y, lo, hi);
  autopilot_plan plan;
  plan.target_y = here;
  int row = static_cast<int>(std::lround((here - lo) / row_h));
  double best_cost = std::numeric_limits<double>::max();
  for (int r = 0; r < rows; ++r) {
    const double y = row_y(r);
    if (std::fabs(y - here) > reach + 1e-9) continue;
    const double c = best[r] + cost_at[0][r] + move_cost * std::fabs(y - here) / row_h;
    if (c < best_cost) {
      best_cost = c;
      plan.target_y = y;
      row = r;
    }
  }
  // How long the planned path stays clear of vehicles.
  plan.frames_safe = horizon_steps * step_frames;
  for (int s = 0; s < horizon_steps; ++s) {
    if (crash[s][row]) {
      plan.frames_safe = s * step_frames;
      break;
    }
    if (s + 1 < horizon_steps) row = go[s + 1][row];
  }
  return plan;
}


namespace {

// Frames until a slide of `rate` px per frame in `direction` over `frames` frames first touches a
// vehicle; `frames` + 1 when it never does.
int slide_clear_for(double car_x, double car_y, double half_w, double half_h, int direction, double rate, int frames,
                    const std::vector<road_obstacle>& obstacles) {
  const double lo = road_top + half_h, hi = road_bottom - half_h;
  for (int t = 1; t <= frames; ++t) {
    const double y = std::clamp(car_y + direction * rate * t, lo, hi);
    for (const road_obstacle& o : obstacles) {
      if (o.harmless) continue;
      const double ox = o.x + o.vx * t, oy = obstacle_y(o, t);
      if (std::fabs(ox - car_x) < o.half_w + half_w - slack && std::fabs(oy - y) < o.half_h + half_h - slack) return t;
    }
  }
  return frames + 1;
}

}  // namespace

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
  double l, t, r, b;
  const bool boxed = car->bbox(l, t, r, b);
  const double half_w = boxed ? (r - l) / 2 : car->half_width, half_h = boxed ? (b - t) / 2 : car->half_height;
  const autopilot_plan plan = plan_path(car->x, car->y, half_w, half_h, car->max_speed, road_obstacles(world()));
  target_y = plan.target_y;
  frames_safe = plan.frames_safe;
  // A skid's direction is picked by where the finger is in its first frame: when a puddle is
  // about to be touched, the finger goes to the side the slide is safer on.
  const std::vector<road_obstacle> seen = road_obstacles(world());
  for (puddle* p : world().all<puddle>()) {
    double pl, pt, pr, pb;
    if (p->hit || !p->bbox(pl, pt, pr, pb)) continue;
    const double reach = 3 * std::fabs(p->hspeed());
    if (pr < l || pl - reach > r || pb < t || pt > b) continue;
    const bool oil = dynamic_cast<env_oilpuddle*>(p) != nullptr;
    const double rate = oil ? 2 * car->max_speed : 2;
    const int frames = oil ? 60 : 31;
    const int down = slide_clear_for(car->x, car->y, half_w, half_h, 1, rate, frames, seen);
    const int up = slide_clear_for(car->x, car->y, half_w, half_h, -1, rate, frames, seen);
    target_y = car->y + (down > up || (down == up && car->y < 362) ? 40 : -40);
    break;
  }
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
