#include "run/autopilot.h"

#include "engine/kinds.h"
#include "run/env_oilpuddle.h"
#include "run/puddle.h"
#include "run/button_pwrup.h"
#include "run/pwup.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/player_car.h"
#include "state/game.h"
#include "state/ids.h"
#include "state/powerup_catalogue.h"
#include "state/run_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr int horizon_frames = plan_horizon_frames;
// An oil spin throws the car across lanes out of hand; a water slide only nudges it.
constexpr double oil_share = 1, water_share = 0.3;
// Masks reach the sprites' edges: a slide keeps this much clear besides.
constexpr double slack = -4;
// How far past the car the finger picks a skid's side: beyond the 2 px a water slide first
// moves down before the side is read.
constexpr double skid_finger = 4;

double obstacle_y(const road_obstacle& o, double t) { return std::clamp(o.y + o.vy * t, o.y_min, o.y_max); }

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

std::vector<upcoming_spawn> upcoming_traffic(engine::World& world) {
  std::vector<upcoming_spawn> out;
  const director* d = world.first<director>();
  if (!d || state(world).health <= 0) return out;
  const double speed = state(world).speed;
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
    // Ordinary cars come at a fixed period, so the ones after the next are known too.
    for (int due = d->timer(s.timer); due > 0 && due < horizon_frames; due += d->car_period()) {
      upcoming_spawn u;
      u.due = due;
      u.vx = -(speed - s.ahead);
      u.half_w = s.half_w;
      u.half_h = s.half_h;
      u.lead = s.lead;
      // The first one avoids the lane given last.
      if (due == first && d->last_used_lane != 0)
        for (int l = 0; l < 4; ++l) u.lane_chance[l] = lanes[l] == d->last_used_lane ? 0 : 1.0 / 3;
      out.push_back(u);
      if (s.timer != director::car_timer) break;
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const upcoming_spawn& a, const upcoming_spawn& b) { return a.due < b.due; });
  return out;
}

slot_use use_for(int power_up, int health, int max_health) {
  switch (power_up) {
    case powerup::repair_1: case powerup::repair_2: case powerup::repair_full:
      return health < max_health ? slot_use::fire_now : slot_use::fire_when_cornered;
    case powerup::shield_5: case powerup::hover: case powerup::jump: case powerup::shield_1:
    case powerup::bus: case powerup::semi_truck:  // a bus or a semi-truck smashes what it touches
    case powerup::shockwave:                      // the shockwave knocks out everything near
      return slot_use::fire_when_cornered;
    case powerup::byecars: case powerup::pinball: case powerup::jet:
    case powerup::rocket_homing: case powerup::rocket_straight: case powerup::rocket_triple:
      // Exploded traffic still hurts: fire while nothing is near, for the points and the slot.
      return slot_use::fire_now;
    default:  // gambles: spins, slow-downs, inverted steering
      return slot_use::discard;
  }
}

int warning_frames(int power_up) {
  switch (power_up) {
    case powerup::shockwave: return 40;                      // wrecks need time to slide out of the way
    case powerup::bus: case powerup::semi_truck: return 20;  // the car grows into its new form
    case powerup::shield_5: case powerup::shield_1: return 15;
    default: return 9;  // a tap takes two frames to reach the slot, the effect a few more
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
    const bool repair = (p->power_up == powerup::repair_1 || p->power_up == powerup::repair_2) && p->type == kind_instant;
    const bool useful = p->type == kind_instant ? repair && s.health < car->max_health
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
  const bool exposed = car.damageable && car.car == 0 && car.size == 1;
  for (button_pwrup* b : world().all<button_pwrup>()) {
    if (b->empty || b->disabled || b->alpha != 1 || b->device_active) continue;
    const bool cornered = exposed && frames_safe <= warning_frames(b->pwr);
    const slot_use use = use_for(b->pwr, s.health, car.max_health);
    // Gambles are thrown away even in a corner: a spin or inverted steering helps nothing there.
    const bool go = use == slot_use::discard || (use == slot_use::fire_now && frames_safe >= horizon_frames) ||
                    (use != slot_use::keep && cornered);
    if (!go) continue;
    slot_discard = use == slot_use::discard;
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
  // Plan with the car's box as it is driving straight; the tilt of a lane change comes and goes.
  if (boxed && car->image_angle == 0) {
    straight_half_w = (r - l) / 2;
    straight_half_h = (b - t) / 2;
  }
  const double half_w = straight_half_w > 0 ? straight_half_w : boxed ? (r - l) / 2 : car->half_width;
  const double half_h = straight_half_h > 0 ? straight_half_h : boxed ? (b - t) / 2 : car->half_height;
  std::vector<road_obstacle> seen = road_obstacles(world());
  std::vector<road_obstacle> all = seen;
  const std::vector<road_obstacle> pickups = wanted_pickups(world());
  all.insert(all.end(), pickups.begin(), pickups.end());
  const int heading = target_y < car->y - 0.5 ? -1 : target_y > car->y + 0.5 ? 1 : 0;
  const plan_car me{car->x, car->y, half_w, half_h, static_cast<double>(car->max_speed), heading};
  const autopilot_plan plan = plan_path(me, all, upcoming_traffic(world()), world().view_width());
  target_y = plan.target_y;
  frames_safe = plan.frames_safe;
  // During an oil spin the car goes where the slide takes it, whatever the plan says.
  if (car->spin > 0 && car->timer(player_car::oil_spin_timer) > 0) {
    const double rate = car->vquality >= 2 ? 2.0 * car->max_speed : 0;
    frames_safe = slide_clear_for(car->x, car->y, half_w, half_h, car->spin_direction, rate, 61 - car->spin, seen) - 1;
  }
  // A skid's direction is picked by the finger the frame after the puddle is touched, which is
  // the finger put down now: when this frame's move brings a puddle onto the car, the finger goes
  // to the side the slide is safer on. Not earlier, nor on boxes that merely overlap: its push
  // would drive the car onto a puddle the plan is still taking it clear of.
  int skid_side = 0;
  for (puddle* p : world().all<puddle>()) {
    if (p->hit || !car->overlaps_after_move(*p, p->hspeed(), p->vspeed())) continue;
    const bool oil = dynamic_cast<env_oilpuddle*>(p) != nullptr;
    const double rate = oil ? (car->vquality >= 2 ? 2.0 * car->max_speed : 0) : 2;
    const int frames = oil ? 60 : 31;
    const int down = slide_clear_for(car->x, car->y, half_w, half_h, 1, rate, frames, seen);
    const int up = slide_clear_for(car->x, car->y, half_w, half_h, -1, rate, frames, seen);
    // Where both slides are as safe, the plan's own way is kept, or else the way off the puddle:
    // turning the car round onto it gains nothing.
    const int plan_side = target_y > car->y + 0.5 ? 1 : target_y < car->y - 0.5 ? -1 : 0;
    const int away = p->y > car->y ? -1 : 1;
    const int side = down > up ? 1 : up > down ? -1 : plan_side != 0 ? plan_side : away;
    if ((target_y - car->y) * side <= skid_finger || car->inverted_controls) skid_side = side;
    break;
  }
  // Drunk, the car drives away from the finger: hold it on the far side of where the car should go.
  // The skid's side is read from the finger as it is, drunk or not; the finger goes just past the
  // car's centre, so should the puddle miss after all, the car has hardly moved.
  double finger_y = target_y;
  if (skid_side != 0) finger_y = target_y = car->y + skid_side * skid_finger;
  else if (car->inverted_controls) finger_y = car->y - (target_y - car->y >= 0 ? 1 : -1) * 60;
  // The car takes a finger only as it goes down; one that went down during the drive-in or
  // another finger's turn is lifted and put down again.
  if (!finger_down) {
    press(T::touch_down, finger_y);
    finger_down = 1;
  } else if (!car->device_active || car->device_current != finger) {
    press(T::touch_up, finger_y);
    finger_down = 0;
  } else {
    press(T::touch_move, finger_y);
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
