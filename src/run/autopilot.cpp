#include "run/autopilot.h"

#include "engine/kinds.h"
#include "freeways/puddle.h"
#include "powerups/button_pwrup.h"
#include "powerups/pwup.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/player_car.h"
#include "state/game.h"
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
constexpr int horizon_frames = horizon_steps * step_frames;
constexpr int rows = 97;  // positions across the road band
constexpr double crash_cost = 1e6, move_cost = 1;
// An oil spin throws the car across lanes out of hand; a water slide only nudges it.
constexpr double oil_share = 1, water_share = 0.3;
// Masks reach the sprites' edges; keep a few pixels clear besides, and rather more where it
// costs nothing, so the car gets out of the way early instead of at the last moment.
constexpr double slack = -4, comfort = -24, discomfort_cost = 50;
constexpr double edge_step_cost = 5, edge_end_cost = 3000, threat_cost = 40;
constexpr double pickup_reward = 1500, trapped_cost = 600;

double obstacle_y(const road_obstacle& o, double t) { return std::clamp(o.y + o.vy * t, o.y_min, o.y_max); }

road_obstacle still_at(double x, double y, double half_w, double half_h) {
  road_obstacle o;
  o.x = x;
  o.y = o.y_min = o.y_max = y;
  o.half_w = half_w;
  o.half_h = half_h;
  return o;
}

}  // namespace

// Extents come from the collision boxes, which turn with a spinning wreck or a tilted puddle.
std::vector<road_obstacle> road_obstacles(const engine::World& world) {
  std::vector<road_obstacle> out;
  auto seen = [&out](const engine::Instance& i, double fallback_w, double fallback_h) -> road_obstacle& {
    double l, t, r, b;
    if (i.bbox(l, t, r, b)) out.push_back(still_at((l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2));
    else out.push_back(still_at(i.x, i.y, fallback_w, fallback_h));
    out.back().vx = i.hspeed();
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
    if (!p->hit) {
      road_obstacle& o = seen(*p, 60, 42);
      o.harmless = true;
      o.share = dynamic_cast<env_oilpuddle*>(p) ? oil_share : water_share;
    }
  return out;
}

std::vector<road_obstacle> expected_traffic(engine::World& world) {
  std::vector<road_obstacle> out;
  const director* d = world.first<director>();
  if (!d || state(world).health <= 0) return out;
  const double speed = state(world).speed, W = world.view_width();
  struct source {
    int timer;
    double ahead;            // how much faster than the road it drives
    double half_w, half_h;   // its size on the road
    double lead;             // where its centre starts beyond the right edge
  };
  // A towed trailer makes one long body with its car: from the edge to 430 px beyond it.
  static constexpr source sources[] = {
      {director::car_timer, 4, 110, 52, 110},         {director::service_car_timer, 2, 98, 50, 98},
      {director::service_truck_timer, 2, 120, 55, 120}, {director::semi_truck_timer, 1, 256, 60, 256},
      {director::bus_timer, 1, 160, 58, 160},          {director::limo_timer, 1, 160, 55, 160},
      {director::trailer_car_timer, 4, 217, 54, 213},
  };
  int first = std::numeric_limits<int>::max();
  for (const source& s : sources)
    if (d->timer(s.timer) > 0) first = std::min(first, d->timer(s.timer));
  for (const source& s : sources) {
    const int due = d->timer(s.timer);
    if (due <= 0 || due >= horizon_frames) continue;
    // The first one avoids the last lane given; later ones may take any.
    const bool next = due == first;
    const double chance = next && d->last_used_lane != 0 ? 1.0 / 3 : 1.0 / 4;
    const double vx = -(speed - s.ahead);
    for (double lane : lanes) {
      if (next && lane == d->last_used_lane) continue;
      road_obstacle o = still_at(W + s.lead - vx * due, lane, s.half_w, s.half_h);
      o.vx = vx;
      o.harmless = true;
      o.share = chance;
      o.appears_in = due;
      out.push_back(o);
    }
  }
  return out;
}

slot_use use_for(int power_up, int health, int max_health) {
  switch (power_up) {
    case 8: case 9: case 10:  // repairs
      return health < max_health ? slot_use::fire_now : slot_use::fire_when_cornered;
    case 11: case 12: case 13: case 14:  // shields, hover and jump
    case 16: case 17:                    // a bus or a semi-truck smashes what it touches
    case 23:                             // the shockwave knocks out everything near
      return slot_use::fire_when_cornered;
    case 15: case 18: case 19: case 20: case 21: case 22:
      // Exploded traffic still hurts: fire while nothing is near, for the points and the slot.
      return slot_use::fire_now;
    default:  // gambles: spins, slow-downs, inverted steering
      return slot_use::discard;
  }
}

std::vector<road_obstacle> wanted_pickups(engine::World& world) {
  std::vector<road_obstacle> out;
  const auto& s = state(world);
  const player_car* car = world.first<player_car>();
  if (!car) return out;
  bool slot_free = false;
  for (button_pwrup* b : world.all<button_pwrup>()) slot_free = slot_free || b->empty;
  for (pwup* p : world.all<pwup>()) {
    if (p->hit) continue;
    const bool repair = (p->power_up == 8 || p->power_up == 9) && p->type == 1;
    const bool useful = p->type == 1 ? repair && s.health < car->max_health
                                     : slot_free && use_for(p->power_up, s.health, car->max_health) != slot_use::discard;
    if (!useful) continue;
    // Still dropping: it waits at the drop point until the road takes it.
    road_obstacle o = still_at(p->x, p->y, 0, 0);
    o.vx = p->run ? p->hspeed() : -s.speed;
    o.appears_in = p->run ? 0 : static_cast<int>(std::ceil((1 - p->shadow_alphasize) * 2 * engine::F));
    o.x -= o.vx * o.appears_in;
    o.pickup = true;
    out.push_back(o);
  }
  return out;
}

// A dynamic programme over (time step, row): the cost of the cheapest path from each cell to the
// horizon, where touching a vehicle costs more the sooner it happens. Traffic not yet on screen
// is unknown, so the plan also pays for lingering in the path of what is coming and for the edge
// lanes, which have one way out: the car clears a lane early instead of at the last moment.
autopilot_plan plan_path(double car_x, double car_y, double car_half_w, double car_half_h, double max_speed,
                         const std::vector<road_obstacle>& obstacles, double road_speed, double view_width) {
  const double lo = road_top + car_half_h, hi = road_bottom - car_half_h;
  const double row_h = (hi - lo) / (rows - 1);
  auto row_y = [&](int r) { return lo + row_h * r; };
  const double reach = max_speed * step_frames;  // pixels a step can cover
  const int reach_rows = std::max(1, static_cast<int>(std::floor(reach / row_h)));
  auto edge = [](double y) { return std::clamp((std::fabs(y - 362) - 60) / 120, 0.0, 1.0); };

  std::vector<double> cost_at(horizon_steps * rows, 0);
  std::vector<char> crash(horizon_steps * rows, 0);
  auto cell = [](int s, int r) { return s * rows + r; };
  for (const road_obstacle& o : obstacles) {
    // A pickup pays once, spread over the steps its centre passes under the car.
    const double pay = o.pickup ? pickup_reward * std::fabs(o.vx) * step_frames / (2 * car_half_w) : 0;
    for (int s = 0; s < horizon_steps; ++s) {
      const double t0 = s * step_frames, t1 = t0 + step_frames;
      if (t1 <= o.appears_in) continue;
      const double x0 = o.x + o.vx * t0, x1 = o.x + o.vx * t1;
      const double left = std::min(x0, x1) - o.half_w, right = std::max(x0, x1) + o.half_w;
      if (right < car_x - car_half_w + slack) break;  // passed, and it never comes back
      const double y0 = obstacle_y(o, t0), y1 = obstacle_y(o, t1);
      const double top = std::min(y0, y1) - o.half_h, bottom = std::max(y0, y1) + o.half_h;
      const bool touching = left <= car_x + car_half_w - slack;
      if (o.pickup) {
        if (!touching || right > car_x + car_half_w) continue;
        for (int r = 0; r < rows; ++r)
          if (std::fabs(row_y(r) - o.y) < car_half_h - 8) cost_at[cell(s, r)] -= pay;
        continue;
      }
      // The sooner the worse; a puddle's spin or slide is nearly as bad: the car is out of hand.
      const double hit = crash_cost * (horizon_steps - s + 4) * o.share;
      const double ahead = std::max(0.0, left - (car_x + car_half_w));
      const double threat = threat_cost * o.share * std::clamp(1 - ahead / 1500, 0.2, 1.0);
      for (int r = 0; r < rows; ++r) {
        const double y = row_y(r);
        const bool in_line = y + car_half_h - slack > top && y - car_half_h + slack < bottom;
        if (touching && in_line) {
          cost_at[cell(s, r)] += hit;
          if (!o.harmless) crash[cell(s, r)] = 1;
        } else if (y + car_half_h - comfort > top && y - car_half_h + comfort < bottom) {
          cost_at[cell(s, r)] += touching ? discomfort_cost * o.share : threat;
        }
      }
    }
  }
  for (int s = 0; s < horizon_steps; ++s)
    for (int r = 0; r < rows; ++r) cost_at[cell(s, r)] += edge_step_cost * edge(row_y(r));

  // A place is a trap when a car sent into its lane right then could not be dodged: the way out
  // of that lane, up or down, is longer than the newcomer takes to arrive, or blocked.
  if (road_speed > 4) {
    const double arrive = (view_width - car_x - car_half_w) / (road_speed - 4) / step_frames;
    const double clear = 52 + car_half_h - slack;  // an ordinary car's half width plus the car's
    const int per_step = std::max(1, reach_rows);
    for (int s = 0; s < horizon_steps; ++s)
      for (int r = 0; r < rows; ++r) {
        const double y = row_y(r);
        double lane = lanes[0];
        for (double l : lanes)
          if (std::fabs(l - y) < std::fabs(lane - y)) lane = l;
        bool out = false;
        for (int dir : {-1, 1}) {
          const double goal = lane + dir * clear;
          if (goal < lo || goal > hi) continue;
          const int need = static_cast<int>(std::ceil(std::fabs(goal - y) / (per_step * row_h)));
          if (need > arrive) continue;
          bool free = true;
          for (int j = 1; j <= need && free; ++j) {
            const int q = std::clamp(r + dir * j * per_step, 0, rows - 1);
            if (s + j < horizon_steps && crash[cell(s + j, q)]) free = false;
          }
          out = out || free;
        }
        if (!out) cost_at[cell(s, r)] += trapped_cost;
      }
  }

  // best[r]: the cheapest future from row r; go[s][r]: the row to be at after step s.
  std::vector<double> best(rows), next(rows);
  std::vector<int> go(horizon_steps * rows, 0);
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
          go[cell(s, r)] = q;
        }
      }
      next[r] = cost_at[cell(s, r)] + b;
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
    const double c = best[r] + cost_at[cell(0, r)] + move_cost * std::fabs(y - here) / row_h;
    if (c < best_cost) {
      best_cost = c;
      plan.target_y = y;
      row = r;
    }
  }
  // How long the planned path stays clear of vehicles.
  plan.frames_safe = horizon_frames;
  for (int s = 0; s < horizon_steps; ++s) {
    if (crash[cell(s, row)]) {
      plan.frames_safe = s * step_frames;
      break;
    }
    if (s + 1 < horizon_steps) row = go[cell(s + 1, row)];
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
      if (o.harmless || o.pickup) continue;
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
  slot_phase = 0;
}

void autopilot::press(engine::InputEvent::Type type, double y) {
  engine::InputEvent e{type};
  e.point = finger;
  e.x = finger_x;
  e.y = y;
  world().input().queue(e);
}

void autopilot::touch_slot(engine::InputEvent::Type type, double x, double y) {
  engine::InputEvent e{type};
  e.point = slot_finger;
  e.x = x;
  e.y = y;
  world().input().queue(e);
}

void autopilot::lift_fingers() {
  using T = engine::InputEvent::Type;
  if (finger_down) press(T::touch_up, target_y);
  if (slot_phase) touch_slot(T::touch_up, slot_x, slot_y);
  finger_down = 0;
  slot_phase = 0;
}

// A tap is down one frame and up the next; a throw goes down inside the slot, is dragged well
// past 32 px to the left, then lifted.
void autopilot::work_slots(const player_car& car) {
  using T = engine::InputEvent::Type;
  if (slot_phase == 1 && slot_discard) {
    touch_slot(T::touch_move, slot_x - 64, slot_y);
    slot_phase = 2;
    return;
  }
  if (slot_phase) {
    touch_slot(T::touch_up, slot_discard ? slot_x - 64 : slot_x, slot_y);
    slot_phase = 0;
    slot_wait = engine::F / 2;  // the slot fades for half a second
    return;
  }
  if (slot_wait > 0) {
    --slot_wait;
    return;
  }
  const auto& s = state(*this);
  const bool cornered = frames_safe <= cornered_frames && car.damageable && car.car == 0 && car.size == 1;
  for (button_pwrup* b : world().all<button_pwrup>()) {
    if (b->empty || b->disabled || b->alpha != 1 || b->device_active) continue;
    const slot_use use = use_for(b->pwr, s.health, car.max_health);
    const bool go = use == slot_use::discard || (use == slot_use::fire_now && frames_safe >= horizon_frames) ||
                    (use != slot_use::keep && cornered);
    if (!go) continue;
    slot_discard = use == slot_use::discard && !cornered;
    slot_x = slot_discard ? b->x + 32 : b->x;
    slot_y = b->y;
    touch_slot(T::touch_down, slot_x, slot_y);
    slot_phase = 1;
    if (slot_discard) ++powerups_discarded;
    else ++powerups_fired;
    return;
  }
}

void autopilot::on_step() {
  using T = engine::InputEvent::Type;
  player_car* car = world().first<player_car>();
  const bool driving = car && !car->start && !car->game_over;
  if (!driving) {
    lift_fingers();
    return;
  }
  double l, t, r, b;
  const bool boxed = car->bbox(l, t, r, b);
  const double half_w = boxed ? (r - l) / 2 : car->half_width, half_h = boxed ? (b - t) / 2 : car->half_height;
  std::vector<road_obstacle> seen = road_obstacles(world());
  std::vector<road_obstacle> all = seen;
  for (auto* more : {&expected_traffic, &wanted_pickups}) {
    std::vector<road_obstacle> extra = (*more)(world());
    all.insert(all.end(), extra.begin(), extra.end());
  }
  const autopilot_plan plan =
      plan_path(car->x, car->y, half_w, half_h, car->max_speed, all, state(*this).speed, world().view_width());
  target_y = plan.target_y;
  frames_safe = plan.frames_safe;
  // During an oil spin the car goes where the slide takes it, whatever the plan says.
  if (car->spin > 0 && car->timer(player_car::oil_spin_timer) > 0) {
    const double rate = car->vquality >= 2 ? 2.0 * car->max_speed : 0;
    frames_safe = slide_clear_for(car->x, car->y, half_w, half_h, car->spin_direction, rate, 61 - car->spin, seen) - 1;
  }
  // A skid's direction is picked by where the finger is in its first frame: when a puddle is
  // about to be touched, the finger goes to the side the slide is safer on.
  for (puddle* p : world().all<puddle>()) {
    double pl, pt, pr, pb;
    if (p->hit || !p->bbox(pl, pt, pr, pb)) continue;
    const double reach = 3 * std::fabs(p->hspeed());
    if (pr < l || pl - reach > r || pb < t || pt > b) continue;
    const bool oil = dynamic_cast<env_oilpuddle*>(p) != nullptr;
    const double rate = oil ? (car->vquality >= 2 ? 2.0 * car->max_speed : 0) : 2;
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
  work_slots(*car);
}

void autopilot::switch_on(engine::World& world) {
  if (!world.exists<autopilot>()) world.create<autopilot>(0, 0);
}

void autopilot::switch_off(engine::World& world) {
  for (autopilot* a : world.all<autopilot>()) {
    a->lift_fingers();
    a->remove();
  }
}

void autopilot::fields(engine::Fields& f) {
  f("target_y", target_y);
  f("frames_safe", frames_safe);
  f("finger_down", finger_down);
  f("slot_phase", slot_phase);
  f("powerups_fired", powerups_fired);
  f("powerups_discarded", powerups_discarded);
}

VELQUORA_REGISTER_KIND(autopilot)

}  // namespace game
