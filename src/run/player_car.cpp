/*
 * Runs the player's car from the drive-in through steering, hits and spins to the final crash, and
 * from there to rest or a revival. Each step clamps the car to the road and turns a finger or held
 * key into one call of steer(), while timers that rearm themselves carry the longer effects:
 * pushes, spins, smoke, straightening and hazard lights. The flags start, game_over, stop, spin
 * and car decide which of these may act. gspeed is negative while the road scrolls. Losing the
 * last health point sets stop, and roll_out() then brakes the road until it rests or revive()
 * restores it.
 */
#include "run/player_car.h"

#include "engine/kinds.h"
#include "freeways/backgrounds.h"
#include "freeways/env_father.h"
#include "run/env_oilpuddle.h"
#include "run/powerups.h"
#include "run/button_pause.h"
#include "state/car_catalogue.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/particle_types.h"
#include "run/skid.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"
#include "state/run_frame.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::deg;
// The road counts as at its target speed, or at rest, within this; 0.1 and 0.05 steps drift.
constexpr double road_slack = 1e-6;
// Particle systems in front of the cars, and of everything of the run.
constexpr double smoke_depth = -1000, explosion_depth = -900000;

// Never passes zero: with step 5, -12 becomes -7 and 3 becomes 0.
double toward_zero(double v, double step) { return v > 0 ? std::max(0.0, v - step) : std::min(0.0, v + step); }

}  // namespace

void player_car::on_create() {
  auto& w = world();
  auto& s = state(w);
  vquality = s.vquality;
  background = s.background;
  gspeed = 0;
  size = 1;
  game_over = stop = spin = spin_direction = car = inverted_controls = turning = 0;
  collision_move = 0;
  pitch = 1.1;

  s.player_id = engine::Handle<engine::Instance>(this);
  s.score_cars_avoided = s.score_cars_destroyed = s.score = 0;
  // A fresh stream for the run, itself drawn from the seeded one so --seed runs repeat.
  w.random().reseed(w.random().next());

  // Before a first car is chosen, runs use the first catalogue car, white.
  const bool chosen = find_car(s.selected_car) != nullptr;
  car_color = chosen ? s.selected_color : white;
  apply_car_stats(chosen ? s.selected_car : std::string(car_catalogue[0].name), *this, car_stats_player);
  // Taken after the stats are applied, so the run starts at the chosen car's full health;
  // damage_smoke() later compares against this maximum.
  max_health = car_health;
  s.health = max_health;
  sprite = w.assets().sprite(car_sprite);
  half_width = sprite ? sprite->width / 2.0 : 0;
  half_height = sprite ? sprite->height / 2.0 : 0;
  wheels_x = 0.6 * half_width;
  wheels_y = 0.6 * half_height;
  // The wheel offset in polar form, the angle in degrees, so lay_skids() can add the car's tilt to
  // it directly.
  wheels_a = std::atan2(wheels_y, wheels_x) / deg;
  wheels_d = std::hypot(wheels_x, wheels_y);

  x = -half_width;
  y = 360;
  // Spreads the way from the hidden start to player_x over 2 * F frames: a distance of 300 with F
  // at 60 would give 2.5 pixels a frame.
  x_step = (half_width + player_x) / (2.0 * engine::F);

  alarmlights = 0;
  engine_sound = -1;
  damageable = 1;
  shadow_offset_x = shadow_offset_y = 0;
  device_active = 0;
  start = 1;

  // Below quality 2 the smoke ids stay -1, which damage_smoke() and wreck_smoke() take as the sign
  // to do nothing.
  if (vquality >= 2) {
    auto& p = w.particles();
    smoke_system_ = p.system_create(smoke_depth);
    // Refitted before each use, by damage_smoke and wreck_smoke.
    smoke_type_ = p.type_create(engine::particle_type(particle_rows::player_damage_smoke, w.assets()));
    smoke_emitter_ = p.emitter_create(smoke_system_);
  }

  play_audio(w, false, sound::engine_start, 99, false);
  update_engine_sound();
}

void player_car::on_remove() {
  auto& w = world();
  if (engine_sound != -1) w.audio().stop(engine_sound);
  engine_sound = -1;
  auto& p = w.particles();
  // An id of -1 means the resource was not created: smoke needs quality 2, and the explosion's
  // system exists only after a crash.
  if (smoke_system_ >= 0) p.system_destroy(smoke_system_);
  if (smoke_type_ >= 0) p.type_destroy(smoke_type_);
  if (explosion_system_ >= 0) p.system_destroy(explosion_system_);
  for (int& t : explosion_types_)
    if (t >= 0) p.type_destroy(t);
  smoke_system_ = smoke_type_ = explosion_system_ = -1;
}

bool player_car::health_left() const { return state(*this).health > 0; }

void player_car::sober_up_drunk() { sober_up(world()); }

void player_car::on_step() {
  auto& w = world();
  auto& s = state(w);
  y = clamp_to_road(y, half_height);

  if (start) {
    // Speeding up means going further below zero, 0.1 a frame. Within the slack of the target the
    // road is set to -s.speed itself, so the rounding of the many small steps does not remain in
    // the speed.
    if (gspeed > -s.speed + road_slack) {
      gspeed = backgrounds_speed(w, background, -0.1, true);
      if (gspeed < -s.speed + road_slack) gspeed = backgrounds_speed(w, background, -s.speed, false);
    }
    if (x < player_x) x += x_step;
    if (x >= player_x) {
      // The last step may overshoot, so x is set to player_x exactly. The pause buttons become
      // usable only here, once the drive-in is over.
      x = player_x;
      start = 0;
      drive_in_ended_ = true;
      for (button_pause* b : w.all<button_pause>()) b->disabled = 0;
    }
  }

  // Tested after the drive-in block, not as its alternative, so steering begins in the very frame
  // the car arrives, while drive_in_ended_ is still set.
  if (!game_over && !start) steer_input();

  // The roll-out returns early, so the audio listener keeps the place it had at the crash.
  if (stop) {
    roll_out();
    return;
  }
  w.audio().listener_position(x, y, 0);
  w.audio().listener_velocity(0, 0, 0);
}

void player_car::steer_input() {
  auto& in = world().input();
  if (!device_active)
    for (int p = 0; p < engine::touch_points; ++p) {
      // A finger takes the car only if its press_x lies right of the split; its current x does not
      // matter. The first match in index order wins and keeps the car until it lifts.
      const engine::Touch& t = in.touch(p);
      if ((t.pressed || (drive_in_ended_ && t.down)) && t.press_x > touch_split) {
        device_active = 1;
        device_current = p;
        break;
      }
    }
  // Valid for one frame only, whether or not a finger was found; after it, a finger must be newly
  // pressed to take the car.
  drive_in_ended_ = false;
  if (!device_active) {
    steer_by_keys();
    return;
  }
  // A real finger takes over from the keys' virtual one.
  key_lane = -1;
  const engine::Touch& t = in.touch(device_current);
  finger_x = t.x;
  finger_y = t.y;
  steer();
  // Checked after steer(), so the frame of the release still moves the car. The tilt is
  // straightened only outside a spin, because a spin sets image_angle itself.
  if (t.released || !t.down) {
    device_active = 0;
    if (turning && spin == 0) set_timer(straighten_timer, 1);
  }
}

namespace {
constexpr double stick_dead_zone = 0.5;
// Off the road band's ends, so the car's x line is never what the virtual finger tests.
constexpr double key_finger_x = player_x + 400;
}  // namespace

int player_car::held_direction() const {
  const auto& in = world().input();
  using engine::Key;
  using engine::Pad;
  const bool up = in.key_down(Key::up) || in.key_down(Key::w) || in.pad_down(Pad::dpad_up) ||
                  in.axis_lefty() <= -stick_dead_zone;
  const bool down = in.key_down(Key::down) || in.key_down(Key::s) || in.pad_down(Pad::dpad_down) ||
                    in.axis_lefty() >= stick_dead_zone;
  // Opposite directions held together cancel out, as when up is held on the keys and down on the
  // stick.
  return up == down ? 0 : (up ? -1 : 1);
}

void player_car::key_step(int direction) {
  if (start || game_over) return;
  // Counts from the lane already aimed at, not from where the car is, so two quick presses down
  // from lane 1 lead to lane 3. With the finger lifted, the nearest lane serves; at equal distance
  // the lower index stays.
  int from = key_lane;
  if (from < 0) {
    from = 0;
    for (int k = 1; k < 4; ++k)
      if (std::fabs(lanes[k] - y) < std::fabs(lanes[from] - y)) from = k;
  }
  key_lane = std::clamp(from + direction, 0, 3);
  key_direction = direction;
  key_finger_frames = 0;
  // Frames needed to reach the lane, rounded up, plus one: 70 pixels at max_speed 3 give 24 + 1 =
  // 25. The floor of 1 keeps a max_speed of zero from dividing by zero.
  key_finger_limit = static_cast<int>(std::ceil(std::fabs(lanes[key_lane] - y) / std::max(1, max_speed))) + 1;
}

void player_car::on_key_pressed(engine::Key k) {
  if (k == engine::Key::up || k == engine::Key::w) key_step(-1);
  else if (k == engine::Key::down || k == engine::Key::s) key_step(1);
}

void player_car::on_pad_pressed(engine::Pad p) {
  if (p == engine::Pad::dpad_up) key_step(-1);
  else if (p == engine::Pad::dpad_down) key_step(1);
}

// The stick steps a lane when it leaves the dead zone, then repeats as a held key does.
void player_car::on_axis_lefty(double v) {
  // The limits themselves count as deflected. Swinging straight from up to down steps at once,
  // while moving about inside one zone does nothing until the stick has left it.
  const int zone = v <= -stick_dead_zone ? -1 : v >= stick_dead_zone ? 1 : 0;
  if (zone != 0 && zone != stick_zone_) key_step(zone);
  stick_zone_ = zone;
}

// The virtual finger rests on the target lane's centre while the key is held and until the car
// is there; let go early, it stays down at most as long as reaching that lane takes, so a press
// under the drunk power-up's inverted controls moves the car as far the other way, as a touch
// held as long would.
bool player_car::steer_by_keys() {
  if (key_lane < 0) return false;
  const int held = held_direction();
  // Arrived with the key still held: the finger goes on to the next lane, as a finger moved
  // there the moment the car reached the last one would.
  if (y == lanes[key_lane] && held != 0 && held == key_direction) {
    const int next = std::clamp(key_lane + held, 0, 3);
    // At the outermost lane the clamp returns the same lane, so the finger simply rests there.
    if (next != key_lane) {
      key_lane = next;
      key_finger_frames = 0;
      key_finger_limit = static_cast<int>(std::ceil(std::fabs(lanes[key_lane] - y) / std::max(1, max_speed))) + 1;
    }
  }
  // Read before steer() changes y, so arrival counts one frame later. By then the normal steering
  // branch has found the finger level, cleared turning and started the straightening.
  const bool there = y == lanes[key_lane];
  finger_x = key_finger_x;
  finger_y = lanes[key_lane];
  steer();
  ++key_finger_frames;
  // Lifted the frame after the car got there, as a finger lifted on arrival.
  if (held == 0 && (there || key_finger_frames >= key_finger_limit)) {
    key_lane = -1;
    // Needed when the finger lifts before the car has levelled out, since turning is then still
    // set and nothing else would remove the tilt.
    if (turning && spin == 0) set_timer(straighten_timer, 1);
  }
  return true;
}

void player_car::steer() {
  // Moving down tilts toward -5 degrees and moving up toward 5, half a degree a frame, so full
  // tilt from level takes ten frames.
  auto tilt_for = [this](double moved) {
    if (moved > 0) image_angle = std::max(-5.0, image_angle - 0.5);
    else if (moved < 0) image_angle = std::min(5.0, image_angle + 0.5);
  };
  if (spin == 0 && !inverted_controls) {
    const double upper = road_top + half_height, lower = road_bottom - half_height;
    // A finger level with the car, or beyond the road's edge while the car already touches that
    // edge, counts as no turn. Without the edge cases the car would stay tilted against the
    // border.
    if (finger_y == y || (y == upper && finger_y < y) || (y == lower && finger_y > y)) {
      turning = 0;
      set_timer(straighten_timer, 1);
      return;
    }
    turning = 1;
    const double d = finger_y - y;
    // Moves at most max_speed, and exactly the remainder when closer: with max_speed 3, a distance
    // of -50 moves the car by -3 and a distance of 2 by 2.
    const double moved = std::fabs(d) >= max_speed ? (d > 0 ? max_speed : -max_speed) : d;
    y += moved;
    tilt_for(moved);
  } else if (spin == 0) {
    // Inverted: always away from the finger, up when it is level; the road clamp holds the car.
    turning = 1;
    const double moved = finger_y < y ? max_speed : -max_speed;
    y += moved;
    tilt_for(moved);
  } else if (spin == 1) {
    // Only the first spin frame reads the finger, whose side then sets the direction of the whole
    // spin; a level finger counts as up. Higher spin values ignore steering altogether.
    turning = 0;
    image_angle = 0;
    spin_direction = finger_y > y ? 1 : -1;
  }
}

// Sets the sign and length of a push that push_timer carries out. In the middle band the car moves
// away from the vehicle, downward when level with it; outside the band a normal vehicle pushes it
// toward the nearer edge. A bus there pushes it inward for half as long again and leaves
// collision_goup_out_ at -1, so collide_with() does not touch the bus's own direction.
void player_car::push_from(double vx, double vy, bool vehicle_is_bus) {
  (void)vx;
  const double F = engine::F;
  if (y >= 240 && y <= 480) {
    if (vy <= y) {
      collision_move = F;
      collision_goup_out_ = 1;
    } else {
      collision_move = -F;
      collision_goup_out_ = 0;
    }
  } else if (y < 240) {
    if (vehicle_is_bus) {
      collision_move = 1.5 * F;
    } else {
      collision_move = -F;
      collision_goup_out_ = 0;
    }
  } else {
    if (vehicle_is_bus) {
      collision_move = -1.5 * F;
    } else {
      collision_move = F;
      collision_goup_out_ = 1;
    }
  }
  set_timer(push_timer, 1);
  if (vquality >= 1)
    world().particles().effect(engine::Particles::Effect::smoke, (x + vx) / 2, (y + vy) / 2, false, engine::c_white, true);
}

void player_car::take_hit() {
  auto& w = world();
  auto& s = state(w);
  director* d = w.first<director>();
  if (s.health > 1) {
    play_audio(w, false, w.random().irandom_range(sound::crunches, sound::last(sound::crunches)), 50, false);
    play_audio(w, false, w.random().irandom_range(sound::body_hits, sound::last(sound::body_hits)), 50, false);
    s.health -= 1;
    // Uses the health after the loss, so a weaker car smokes sooner: dropping from 3 to 2 sets 60
    // frames, and from 2 to 1 sets 30.
    if (vquality >= 2) set_timer(damage_smoke_timer, s.health * 30);
    if (d) {
      d->avoided_timer = d->play_time;
      d->avoided_timer_level = 0;
    }
    return;
  }
  // At zero health nothing happens, so the crash below cannot run a second time before health is
  // restored.
  if (s.health != 1) return;
  // Called while health is still 1 and before any crash flag is set.
  if (hooks(w).last_hit) hooks(w).last_hit(w);
  stop = 1;
  game_over = 1;
  flash_alpha = 1;
  // Brings the road from full speed to rest in 5 * F frames: speed 15 with F at 60 would give 0.05
  // a frame, over 300 frames.
  step_stop = s.speed / (5.0 * engine::F);
  deactivate_shields(w);
  set_timer(alarm_timer, engine::seconds(0.5));
  // The damage smoke gives way to the wreck's smoke, which refits the same particle type.
  set_timer(damage_smoke_timer, 0);
  alarmlights = 1;
  // The director's timers are all zeroed here; revive() has it rearm them.
  if (d)
    for (int t = 0; t < engine::timer_count; ++t) d->set_timer(t, 0);
  s.health = 0;
  for (button_pause* b : w.all<button_pause>()) b->disabled = 1;
  set_slots_disabled(w, 1);
  if (hooks(w).close_challenge_popups) hooks(w).close_challenge_popups(w);
  skid_lenght = 0;
  if (engine_sound != -1) w.audio().set_pitch(engine_sound, 0.2);
  play_audio(w, false, sound::wreck_blast, 100, false);
  play_audio(w, false, sound::final_crash, 90, false);
  if (vquality >= 2) {
    explode_player();
    set_timer(wreck_smoke_timer, 80);
  }
}

void player_car::roll_out() {
  auto& w = world();
  // Lets go of the finger, so after a revival it must be pressed again to steer.
  device_active = 0;
  if (turning && spin == 0) set_timer(straighten_timer, 1);
  gspeed = backgrounds_speed(w, background, step_stop, true);
  // Whole vehicles ahead of the car drive off to the right, those behind fall back, wrecks
  // drift slowly.
  const double half_view = w.view_width() / 2.0;
  for (car_father* v : w.all<car_father>()) {
    v->show_fixed_super_lights = 1;
    // Applied each frame, so the change in speed adds up: after ten frames a whole vehicle in the
    // right half has gained 5, and one in the left half has lost 6.
    const double dv = (v->alive && !v->exploded) ? (v->x > half_view ? 0.5 : -0.6) : -0.05;
    v->set_hspeed(v->hspeed() + dv);
  }
  for (env_father* prop : w.all<env_father>()) {
    // Props change by the same step as the road, so they stay in place on it while it slows.
    prop->set_hspeed(prop->hspeed() + step_stop);
    prop->set_timer(env_father::resync_timer, 0);
  }
  add_pickups_speed(w, step_stop);
  // Adds the distance the road covers in this frame, so the skid marks drawn behind the wheels
  // grow as long as the braking path.
  skid_lenght += std::fabs(gspeed);
  flash_alpha = std::max(0.0, flash_alpha - 1.0 / engine::F);
  // The added steps may end a hair below zero; within the slack that counts as rest, and the road,
  // props and pickups are then set to exactly 0.
  if (gspeed >= -road_slack) {
    gspeed = backgrounds_speed(w, background, 0, false);
    for (env_father* prop : w.all<env_father>()) {
      prop->set_hspeed(0);
      prop->hit = 1;
    }
    set_pickups_speed(w, 0);
    // game_over stays set, so the car neither steers nor rolls any more, while the hazard lights
    // keep blinking.
    stop = 0;
    for (car_father* v : w.all<car_father>()) v->endgame = 1;
    if (hooks(w).run_over) hooks(w).run_over(w);
  }
}

void player_car::revive() {
  auto& w = world();
  auto& s = state(w);
  stop = 0;
  game_over = 0;
  set_timer(alarm_timer, 0);
  alarmlights = 0;
  if (vquality >= 2) {
    // Health must already be restored by the caller, because it sets the delay: health 1 gives
    // half a second until the first puff.
    set_timer(damage_smoke_timer, s.health * engine::seconds(0.5));
    set_timer(wreck_smoke_timer, 0);
  }
  // The road, traffic, oil puddles and pickups return to full speed at once, without the ramp of
  // the drive-in, and must all get the same value to move together.
  gspeed = backgrounds_speed(w, background, -s.speed, false);
  for (car_father* v : w.all<car_father>()) v->set_hspeed(-s.speed);
  for (env_oilpuddle* oil : w.all<env_oilpuddle>()) oil->set_hspeed(-s.speed);
  set_pickups_speed(w, -s.speed);
  for (button_pause* b : w.all<button_pause>()) b->disabled = 0;
  set_slots_disabled(w, 0);
  skid_lenght = 0;
  if (engine_sound != -1) w.audio().set_pitch(engine_sound, pitch);
  if (director* d = w.first<director>()) d->rearm_after_revival();
}

void player_car::update_engine_sound() {
  auto& w = world();
  const auto& s = state(w);
  if (s.soundfx <= 0) return;
  auto& a = w.audio();
  if (engine_sound == -1) {
    engine_sound = a.play(engine_type, 100, true, false);
    // A new loop starts silent and is then raised to its volume below, which avoids an abrupt
    // start. Later calls skip this and only retune the running loop.
    a.set_gain(engine_sound, 0, 0);
  }
  // Scales the setting to at most 0.4 when soundfx is 10; a setting of 5 gives 0.2.
  a.set_gain(engine_sound, 0.4 * s.soundfx / 10.0, 100);
  a.set_pitch(engine_sound, pitch);
}

void player_car::engine_point(double& ex, double& ey) const {
  auto& r = world().random();
  // The small random offset keeps successive puffs from lying exactly on top of each other.
  ex = x + engine_pos + r.random_range(-2, 2);
  ey = y + r.random_range(-2, 2);
}

void player_car::damage_smoke() {
  const auto& s = state(*this);
  // Each early return leaves the timer unset, so the chain of puffs ends in the bus and truck
  // forms or at full health, until a hit or a revival starts it again.
  if (car != 0 || smoke_system_ < 0) return;
  if (s.health >= max_health) return;
  auto& p = world().particles();
  engine::ParticleType* t = p.type(smoke_type_);
  if (!t) return;
  // Lower health, darker smoke: each level fades toward the next lighter shade.
  using particle_rows::dark_grey, particle_rows::grey;
  static constexpr int from[] = {0, 0, 0, dark_grey, grey};
  static constexpr int to[] = {0, 0, dark_grey, grey, engine::c_white};
  // Keeps the index within the tables; entry 0 is not used. Health 2 fades from black to dark
  // grey, health 1 stays black, and anything above 4 smokes like 4.
  const int h = std::clamp(s.health, 1, 4);
  engine::ParticleRow row = particle_rows::player_damage_smoke;
  row.colors = h == 1 ? engine::ParticleRow::Ramp<int>{from[h]} : engine::ParticleRow::Ramp<int>{from[h], to[h]};
  *t = engine::particle_type(row, world().assets(), s.speed);
  double ex, ey;
  engine_point(ex, ey);
  p.create(smoke_system_, ex, ey, smoke_type_, 1);
  set_timer(damage_smoke_timer, s.health * engine::seconds(0.5));
}

// Rewrites the shared smoke type in place, then rearms itself every 10 frames until revive()
// zeroes the timer.
void player_car::wreck_smoke() {
  if (smoke_system_ < 0) return;
  auto& p = world().particles();
  engine::ParticleType* t = p.type(smoke_type_);
  if (!t) return;
  *t = engine::particle_type(particle_rows::player_wreck_smoke, world().assets());
  for (int i = 0; i < 2; ++i) {
    double ex, ey;
    engine_point(ex, ey);
    p.create(smoke_system_, ex, ey, smoke_type_, 1);
  }
  set_timer(wreck_smoke_timer, 10);
}

void player_car::explode_player() {
  auto& w = world();
  auto& p = w.particles();
  // Built at the first crash and kept, so another crash after a revival reuses the same system and
  // types. The four types are made together, so testing the first is enough.
  if (explosion_system_ < 0) explosion_system_ = p.system_create(explosion_depth);
  if (explosion_types_[0] < 0) {
    for (int i = 0; i < 4; ++i)
      explosion_types_[i] = p.type_create(engine::particle_type(particle_rows::player_blast[i], w.assets()));
  }
  // Matched by index to the rows of player_blast: 1 flash, 8 smoke, 16 fire and 32 sparks.
  static constexpr int counts[4] = {1, 8, 16, 32};
  for (int i = 0; i < 4; ++i) p.create(explosion_system_, x, y, explosion_types_[i], counts[i]);
}

void player_car::lay_skids() {
  auto& w = world();
  // Front wheels at +-wheels_a around the tilt, rear wheels mirrored behind the centre.
  const double angles[4] = {image_angle + wheels_a, image_angle - wheels_a, image_angle + 180 - wheels_a,
                            image_angle + 180 + wheels_a};
  // With no marks in the world this is the first set: short, unturned, and not joined to older ids
  // left in skids_.
  const bool fresh = w.count<skid>() == 0;
  for (int i = 0; i < 4; ++i) {
    const double wx = x + std::cos(angles[i] * deg) * wheels_d;
    // Subtracted because y grows downward while angles turn counterclockwise; the mark's angle
    // negates its y difference for the same reason.
    const double wy = y - std::sin(angles[i] * deg) * wheels_d;
    double angle = 0;
    if (!fresh)
      if (engine::Instance* prev = w.find(skids_[i]); prev && !prev->removed())
        angle = std::atan2(-(wy - prev->y), wx - prev->x) / deg;
    skid& mark = w.create<skid>(wx, wy);
    mark.length = fresh ? 1 : 3;
    mark.image_xscale = mark.length;
    mark.image_angle = angle;
    skids_[i] = mark.id();
  }
  // Swerves to the side chosen in the first spin frame, at twice the steering speed: max_speed 3
  // gives 6 pixels a frame.
  if (!fresh && spin_direction != 0) y += 2.0 * max_speed * spin_direction;
}

void player_car::spin_step() {
  if (vquality >= 2) lay_skids();
  // Sixty spin frames of 6 degrees make one full turn, so the reset to 0 at the end of the spin
  // does not show as a jump when it began level.
  image_angle += 6;
}

void player_car::water_slide() {
  ++spin;
  // Starting from spin 1, thirty steps turn the car by 30 degrees and carry it 60 pixels sideways.
  // Direction 0 slides downward like 1.
  if (spin <= 31) {
    if (spin_direction >= 0) {
      image_angle += 1;
      y += 2;
    } else {
      image_angle -= 1;
      y -= 2;
    }
    set_timer(water_slide_timer, 1);
    return;
  }
  // Not zero, so steering stays off, and not 1, so the finger is not read again while settle()
  // levels the car.
  spin = 40;
  spin_direction = 0;
  image_angle = std::round(image_angle);
  set_timer(settle_timer, 1);
}

// Takes 5 degrees off a frame and drops the rest once below 5: 32 goes through 27, 22, 17, 12, 7
// and 2 to 0. Clearing spin gives steering back.
void player_car::settle() {
  if (std::fabs(image_angle) >= 5) {
    image_angle = toward_zero(image_angle, 5);
    set_timer(settle_timer, 1);
    return;
  }
  image_angle = 0;
  spin = 0;
}

void player_car::on_timer(int n) {
  switch (n) {
    case alarm_timer:
      alarmlights = !alarmlights;
      set_timer(alarm_timer, engine::seconds(0.5));
      break;
    case wreck_smoke_timer:
      wreck_smoke();
      break;
    case oil_spin_timer:
      if (car != 0) break;
      ++spin;
      // The 61st call ends the spin, after 60 turned frames, and clears the direction so the next
      // spin starts without it.
      if (spin <= 60) {
        set_timer(oil_spin_timer, 1);
        spin_step();
      } else {
        spin = 0;
        spin_direction = 0;
        image_angle = 0;
      }
      break;
    case push_timer:
      if (collision_move == 0) break;
      // Each frame moves a fixed 8 pixels, and collision_move serves as the countdown and the
      // sign. With F at 60, a push of F lasts 12 frames, or 96 pixels before the clamp.
      y += collision_move > 0 ? 8 : -8;
      collision_move = toward_zero(collision_move, 5);
      y = clamp_to_road(y, half_height);
      set_timer(push_timer, 1);
      break;
    case damage_smoke_timer:
      damage_smoke();
      break;
    case straighten_timer:
      image_angle = toward_zero(image_angle, 0.5);
      // Rearms only while some tilt is left, so a call on a level car ends at once.
      if (image_angle != 0) set_timer(straighten_timer, 1);
      break;
    case water_slide_timer:
      if (car == 0) water_slide();
      break;
    case settle_timer:
      settle();
      break;
    default:
      break;
  }
}

void player_car::on_draw(engine::Canvas& c) {
  if (!sprite) return;
  const engine::Sprite& s = *sprite;
  // Skips a frame the sprite does not have, so car sprites with fewer layers still draw.
  auto frame = [&](int f, double fx, double fy, double scale, double angle, int color) {
    if (f < s.frame_count()) c.sprite(s, f, fx, fy, scale, scale, angle, color, image_alpha);
  };
  // The bus and truck forms ignore tilt, size and shadow offset, and return before the wreck's
  // layers.
  if (car == 1 || car == 2) {
    if (vquality >= 1) frame(0, x + 4, y + 4, 1, 0, engine::c_white);
    frame(1, x, y, 1, 0, car_color);
    frame(2, x, y, 1, 0, car == 2 ? car_color : engine::c_white);
    if (car == 2) frame(3, x, y, 1, 0, engine::c_white);
    return;
  }
  const double a = image_angle;
  if (vquality >= 1) frame(0, x + shadow_offset_x + 4, y + shadow_offset_y + 4, size, a, engine::c_white);
  // Drawn before the body so the car covers the near end. skid_lenght is the horizontal scale of
  // one mark per side, which starts at the rear wheels.
  if (game_over)
    if (const engine::Sprite* mark = world().assets().sprite("skid"))
      for (double side : {-wheels_y, wheels_y})
        c.sprite(*mark, 0, x - wheels_x, y + side, skid_lenght, 1, 0, engine::c_white, 1);
  if (stop) frame(3, x, y, size, a, engine::c_white);
  frame(1, x, y, size, a, car_color);
  frame(2, x, y, size, a, engine::c_white);
  if (game_over && alarmlights) frame(4, x, y, size, a, engine::c_white);
  // Comes last so the white flash covers the car too; roll_out() fades it over F frames.
  if (game_over && flash_alpha > 0)
    c.rectangle(0, 0, world().view_width(), world().view_height(), engine::c_white, flash_alpha, false);
}

bool player_car::call_handler(const std::string& name) {
  // Lets callers reach these methods by name alone; an unknown name returns false and does
  // nothing.
  if (name == "spin_step") spin_step();
  else if (name == "explode_player") explode_player();
  else if (name == "take_hit") take_hit();
  else if (name == "revive") revive();
  else if (name == "update_engine_sound") update_engine_sound();
  else if (name == "steer") steer();
  else return false;
  return true;
}

void player_car::fields(engine::Fields& f) {
  f("vquality", vquality);
  f("background", background);
  f("car_color", car_color);
  f("car_sprite", car_sprite);
  f("engine_pos", engine_pos);
  f("engine_type", engine_type);
  f("max_speed", max_speed);
  f("car_health", car_health);
  f("powerups", powerups);
  f("max_health", max_health);
  f("half_width", half_width);
  f("half_height", half_height);
  f("wheels_x", wheels_x);
  f("wheels_y", wheels_y);
  f("wheels_a", wheels_a);
  f("wheels_d", wheels_d);
  f("x_step", x_step);
  f("start", start);
  f("game_over", game_over);
  f("stop", stop);
  f("step_stop", step_stop);
  f("flash_alpha", flash_alpha);
  f("skid_lenght", skid_lenght);
  f("alarmlights", alarmlights);
  f("gspeed", gspeed);
  f("size", size);
  f("shadow_offset_x", shadow_offset_x);
  f("shadow_offset_y", shadow_offset_y);
  f("damageable", damageable);
  f("inverted_controls", inverted_controls);
  f("car", car);
  f("spin", spin);
  f("spin_direction", spin_direction);
  f("turning", turning);
  f("collision_move", collision_move);
  f("pitch", pitch);
  f("engine_sound", engine_sound);
  f("device_active", device_active);
  f("device_current", device_current);
  f("finger_x", finger_x);
  f("finger_y", finger_y);
  // The tilt goes out under its own name, while the key, stick and particle state is not listed
  // here.
  f("tilt", image_angle);
}

VELQUORA_REGISTER_KIND(player_car)

}  // namespace game
