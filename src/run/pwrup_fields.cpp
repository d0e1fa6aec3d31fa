/*
 * Runs the effects that fired power-ups create: rings around the player car, the strike on all
 * traffic, full-view overlays, the bus and semi-truck forms and the repair symbol. Objects set
 * themselves up in on_create, advance by steps or timers and end with remove(). pwrup_ring does
 * the growth, following, collision test and fade, and calls pulse() and touch() of the concrete
 * ring. The effects meet in shared state: the player car's flags, the director's energy cells and
 * the slot lock, which the shields and the car forms take at the start and release when they run
 * out.
 */
#include "run/pwrup_fields.h"

#include "engine/kinds.h"
#include "run/powerups.h"
#include "state/car_catalogue.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/player_car.h"
#include "state/audio.h"
#include "state/game.h"

#include <algorithm>

namespace game {

namespace {
// Alpha lost per step, so that a deactivated ring fades from 1 to 0 in half a second.
constexpr double ring_fade = 1.0 / (0.5 * engine::F);
constexpr double speed_floor = 10;
// Colours of the hit fireworks.
constexpr int firework_green = rgb(0, 255, 0), firework_cyan = rgb(0, 255, 255), firework_red = rgb(255, 0, 0);

// A negative `cells` leaves the displayed count alone; the effects pass -1 at their end, when only
// normal_car has to go back to 1.
void set_energy(engine::World& w, int normal_car, int cells) {
  if (director* d = run_director(w)) {
    d->normal_car = normal_car;
    if (cells >= 0) d->power_ups_health = cells;
  }
}
void set_energy_cells(engine::World& w, int cells) {
  if (director* d = run_director(w)) d->power_ups_health = cells;
}
}  // namespace

// Rings -----------------------------------------------------------------------------------

// Near the road edges the shields knock traffic towards the edge it is nearest.
int shield_push_up(double ring_y, double vehicle_y) {
  if (ring_y <= 200) return 1;
  if (ring_y >= 520) return 0;
  // Between the two edge bands the side of the ring decides: with the ring at 360, a vehicle at
  // 300 gives 1 and one at 420 gives 0. A vehicle level with the ring gives 1.
  return vehicle_y <= ring_y ? 1 : 0;
}

// The shockwave pushes as the player car's own collisions do: towards the middle near the edges.
int shockwave_push_up(double ring_y, double vehicle_y) {
  // The bounds are strict, so 240 and 480 themselves belong to the middle. A ring at 150 gives 0
  // here but 1 in shield_push_up.
  if (ring_y < 240) return 0;
  if (ring_y > 480) return 1;
  return vehicle_y <= ring_y ? 1 : 0;
}

// Call this first in on_create: it sets vquality and player_id, which the ring kinds use
// afterwards.
void pwrup_ring::open_ring(int red, int green, int blue, double factor) {
  auto& w = world();
  vquality = state(w).vquality;
  sprite = w.assets().sprite("ring");
  depth = effect_depth;
  player_car* pc = run_player(w);
  player_id = engine::Handle<engine::Instance>(pc);
  r = red;
  g = green;
  b = blue;
  color_rise = 1;
  deactivate = 0;
  size = 0;
  const double car_w = pc && pc->sprite ? pc->sprite->width : 128;
  const double ring_w = sprite ? sprite->width : 256;
  // The final scale makes the ring `factor` times as wide as the car. A car 128 wide, a ring image
  // 256 wide and factor 1.5 give 128 / 256 * 1.5 = 0.75, drawn 192 wide. The step below reaches
  // that scale in half a second.
  final_size = car_w / ring_w * factor;
  step = final_size / (0.5 * engine::F);
  image_xscale = image_yscale = size;
}

void pwrup_ring::on_step() {
  if (grows_without_limit() || size < final_size) size += step;
  // The last step can overshoot, so a limited ring is cut back to its final size.
  if (!grows_without_limit()) size = std::min(size, final_size);
  image_xscale = image_yscale = size;
  if (vquality >= 1) pulse();
  // The handle is asked again each step; once it yields null the ring stays at its last position.
  if (engine::Instance* pc = player_id.get()) {
    x = pc->x;
    y = pc->y;
  }
  if (deactivate) {
    // A fading ring still follows the car and pulses, but on_collision no longer lets it touch
    // vehicles.
    image_alpha -= ring_fade;
    if (image_alpha <= 0) remove();
  }
}

void pwrup_ring::on_draw(engine::Canvas& c) {
  if (!sprite) return;
  if (additive()) c.set_blend(engine::Blend::additive);
  c.sprite(*sprite, 0, x, y, size, size, 0, rgb(r, g, b), std::max(0.0, image_alpha));
  // The blend mode belongs to the canvas and would carry over to whatever is drawn next.
  if (additive()) c.set_blend(engine::Blend::normal);
}

bool pwrup_ring::collides_with(const engine::Instance& other) const {
  return dynamic_cast<const car_father*>(&other) != nullptr;
}

void pwrup_ring::on_collision(engine::Instance& other) {
  auto& v = static_cast<car_father&>(other);
  // Testing deactivate here is what limits pwrup_shield_1 to one vehicle: its touch() sets the
  // flag, so later collisions fall through.
  if (v.alive && !deactivate) touch(v);
}

// The burst sits halfway between the ring's centre and the vehicle: x of 200 and 300 give 250.
void pwrup_ring::firework_at(const engine::Instance& v, int colour) {
  if (vquality >= 1)
    world().particles().effect(engine::Particles::Effect::firework, (x + v.x) / 2, (y + v.y) / 2, false, colour, true);
}

void pwrup_ring::fields(engine::Fields& f) {
  visit(f, "player_id", player_id);
  f("deactivate", deactivate);
  f("size", size);
  f("final_size", final_size);
  f("step", step);
  f("r", r);
  f("g", g);
  f("b", b);
  f("color_rise", color_rise);
}

// A green glow between (0, 96, 0) and (64, 224, 64); the shield breaks on its first hit.
void pwrup_shield_1::on_create() {
  auto& w = world();
  open_ring(0, 96, 0, 1.5);
  if (player_car* pc = run_player(w)) pc->damageable = 0;
  set_slots_disabled(w, 1);
  hum_ = play_effect_voice(w, 31, 60, true);
}

// Also covers a shield removed without a hit, whose voice is still held. Setting hum_ to -1 keeps
// a second call from stopping it again.
void pwrup_shield_1::on_remove() {
  if (hum_ >= 0) world().audio().stop(hum_);
  hum_ = -1;
}

// Green takes 16 steps of 8 from 96 to 224, while red and blue move 16 * 4 = 64. They turn
// together, so testing green alone keeps all three in range.
void pwrup_shield_1::pulse() {
  if (color_rise) {
    r += 4, g += 8, b += 4;
    if (g >= 224) color_rise = 0;
  } else {
    r -= 4, g -= 8, b -= 4;
    if (g <= 96) color_rise = 1;
  }
}

void pwrup_shield_1::touch(car_father& v) {
  auto& w = world();
  v.collision_goup = shield_push_up(y, v.y);
  v.hit();
  firework_at(v, firework_green);
  // The protection ends with this hit: the car is damageable and the slots are open at once,
  // although the ring is still visible for its fade.
  deactivate = 1;
  if (hum_ >= 0) w.audio().set_gain(hum_, 0, 500);
  if (auto* pc = dynamic_cast<player_car*>(player_id.get())) pc->damageable = 1;
  set_slots_disabled(w, 0);
}

// A cyan glow from (0, 96, 128) to (0, 224, 255), five seconds counted on the energy cells.
void pwrup_shield_5::on_create() {
  auto& w = world();
  open_ring(0, 96, 128, 1.5);
  time = 0;
  set_timer(second_timer, engine::seconds(1));
  if (player_car* pc = run_player(w)) pc->damageable = 0;
  set_slots_disabled(w, 1);
  set_energy(w, 0, 5);
  play_audio(w, false, 32, 60, false);
}

void pwrup_shield_5::pulse() {
  if (color_rise) {
    // Blue needs the clamp: 128 + 16 * 8 would be 256, so it stops at 255. The way down then ends
    // at 255 - 128 = 127, and later rises reach exactly 255.
    g += 8, b = std::min(255, b + 8);
    if (g >= 224) color_rise = 0;
  } else {
    g -= 8, b = std::max(0, b - 8);
    if (g <= 96) color_rise = 1;
  }
}

void pwrup_shield_5::on_timer(int n) {
  if (n != second_timer) return;
  auto& w = world();
  ++time;
  // Seconds 1 to 4 re-arm the timer and show 4, 3, 2 and 1 cells; the fifth ends the shield.
  if (time < 5) {
    set_timer(second_timer, engine::seconds(1));
    set_energy_cells(w, 5 - time);
    return;
  }
  deactivate = 1;
  if (auto* pc = dynamic_cast<player_car*>(player_id.get())) pc->damageable = 1;
  set_slots_disabled(w, 0);
  set_energy(w, 1, -1);
}

// Unlike pwrup_shield_1 this leaves deactivate alone, so the shield keeps hitting vehicles until
// its time is up.
void pwrup_shield_5::touch(car_father& v) {
  v.collision_goup = shield_push_up(y, v.y);
  v.hit();
  firework_at(v, firework_cyan);
}

void pwrup_shield_5::fields(engine::Fields& f) {
  pwrup_ring::fields(f);
  f("time", time);
}

// Red between (128, 0, 0) and (240, 56, 56), additive; active for 0.5 s, then fading.
void pwrup_shockwave::on_create() {
  auto& w = world();
  // Must come before the quality test below, since open_ring sets vquality. Factor 3 makes the
  // final ring three times as wide as the car.
  open_ring(128, 0, 0, 3);
  set_timer(active_timer, engine::seconds(0.5));
  play_audio(w, false, 35, 80, false);
  if (vquality >= 1) {
    burst_.create(w, effect_depth - 1);
    engine::ParticleType t;
    t.sprite = w.assets().sprite(138);
    t.size_min = 0.1;
    t.size_max = 0.2;
    t.size_incr = 0.05;
    t.orient_min = 0;
    t.orient_max = 360;
    t.colors[0] = rgb(255, 0, 0);
    t.colors[1] = rgb(128, 0, 0);
    t.color_count = 2;
    // Three alphas let each particle fade in and out again over its life.
    t.alphas[0] = 0;
    t.alphas[1] = 1;
    t.alphas[2] = 0;
    t.alpha_count = 3;
    t.additive = true;
    t.life_min = t.life_max = engine::F;
    const int type = burst_.add_type(w, t);
    auto& p = w.particles();
    const int e = p.emitter_create(burst_.system);
    // The region is 256 by 256 around the ring's position at creation and is not moved afterwards.
    // The single burst has 2, 4 or 8 particles for quality 1, 2 and 3.
    p.emitter_region(burst_.system, e, x - 128, x + 128, y - 128, y + 128, engine::EmitterShape::ellipse,
                     engine::Distribution::gaussian);
    p.emitter_burst(burst_.system, e, type, vquality >= 3 ? 8 : (vquality == 2 ? 4 : 2));
  }
}

void pwrup_shockwave::on_remove() { burst_.free(world()); }

void pwrup_shockwave::on_timer(int n) {
  // Ends only the striking; pwrup_ring::on_step fades the ring and removes it.
  if (n == active_timer) deactivate = 1;
}

void pwrup_shockwave::pulse() {
  if (color_rise) {
    // Red takes 14 steps of 8 from 128 to 240, in which green and blue go from 0 to 14 * 4 = 56.
    r += 8, g += 4, b += 4;
    if (r >= 240) color_rise = 0;
  } else {
    r -= 8, g -= 4, b -= 4;
    if (r <= 128) color_rise = 1;
  }
}

void pwrup_shockwave::touch(car_father& v) {
  v.collision_goup = shockwave_push_up(y, v.y);
  v.hit();
  v.explode();
  firework_at(v, firework_red);
}

// Clearing ----------------------------------------------------------------------------------

void pwrup_byecars::on_create() {
  // The vehicles are looked up again at the strike, so no pointer has to survive the wait.
  for (car_father* v : world().all<car_father>()) v->show_crosshair();
  set_timer(strike_timer, engine::seconds(0.5));
}

// Vehicles that arrived during the wait go too, unmarked.
void pwrup_byecars::on_timer(int n) {
  if (n != strike_timer) return;
  for (car_father* v : world().all<car_father>()) v->explode();
  remove();
}

// Overlays ----------------------------------------------------------------------------------

void pwrup_overlay::on_draw(engine::Canvas& c) {
  // The image uses alpha and the rectangle over it alphar, so the two can fade at different rates.
  // Both are clamped because the fades can run below 0.
  if (const engine::Sprite* s = world().assets().sprite(overlay_image()))
    c.sprite_stretched(*s, 0, 0, 0, w, h, tint(), std::clamp(alpha, 0.0, 1.0));
  c.rectangle(0, 0, w, h, tint(), std::clamp(alphar, 0.0, 1.0), false);
}

void pwrup_overlay::fields(engine::Fields& f) {
  f("w", w);
  f("h", h);
  f("alpha", alpha);
  f("alphar", alphar);
}

// Lowers the road speed by `by`, or sets it to 10 when it is under `below_floors_at`. With 5 and
// 15, a speed of 18 becomes 13, 15 becomes 10 and 12 becomes 10.
void pwrup_slow::slow_down(double by, double below_floors_at) {
  auto& world_ = world();
  auto& s = state(world_);
  depth = -3000;
  w = world_.view_width();
  h = world_.view_height();
  alpha = alphar = 1;
  play_audio(world_, false, 36, 70, false);
  s.speed = s.speed >= below_floors_at ? s.speed - by : speed_floor;
  // Has to follow the new s.speed, which it reads and passes to the layers, vehicles, puddles and
  // pickups.
  apply_road_speed(world_);
}

// Counted in frames: the overlay is gone after 100, the flash after 20.
void pwrup_slow::on_step() {
  if (alpha > 0) {
    alpha -= 0.01;
    alphar -= 0.05;
  }
  // Taking 0.01 off a hundred times need not land exactly on 0, so a tiny remainder counts as
  // gone.
  if (alpha <= 1e-9) remove();
}

void pwrup_slow_1::on_create() {
  slow_down(1, 11);
  if (player_car* pc = run_player(world())) pc->set_timer(player_car::oil_spin_timer, 1);
}

// With one health point left it is spent without effect.
void pwrup_slow_5::on_create() {
  auto& s = state(world());
  if (s.health <= 1) {
    remove();
    return;
  }
  // Health is at least 2 here, so the price never takes the last point.
  s.health -= 1;
  slow_down(5, 15);
}

// Drunk driving -----------------------------------------------------------------------------

void pwrup_drunk::on_create() {
  auto& world_ = world();
  depth = -3000;
  vquality = state(world_).vquality;
  w = world_.view_width();
  h = world_.view_height();
  step = 1.0 / engine::F;
  play_audio(world_, false, 18, 80, false);
  if (player_car* pc = run_player(world_)) pc->inverted_controls = 1;
  alpha = alphar = 1;
  open = 1;
  close = 0;
  phase = 0;
  if (vquality >= 1) {
    color = rgb(255, 0, 0);
  } else {
    color = engine::c_white;
    // on_step does not run its fade below quality 1, so the rectangle starts faint instead of
    // covering the view.
    alphar = 0.1;
  }
}

void pwrup_drunk::on_step() {
  if (vquality < 1) return;
  if (open) {
    // The opening stops at about five steps above 0, leaving a faint rectangle for the colours to
    // show in.
    if (alphar > 5 * step) alphar -= step;
    else open = 0;
  }
  if (!open && close) {
    if (alphar > 0) alphar -= step;
    alpha -= step;
  }
  // One step of the colour wheel; a phase hands over on the frame after its channel's end.
  int cr = color & 255, cg = (color >> 8) & 255, cb = (color >> 16) & 255;
  // Only the channel of the current phase moves. From red (255, 0, 0), phase 0 lifts green to 255
  // in 17 frames, which gives yellow, and phase 1 then takes red away to leave green.
  auto ramp = [&](int& channel, int to) {
    if (channel == to) {
      phase = (phase + 1) % 6;
      return;
    }
    channel = to > channel ? std::min(to, channel + 15) : std::max(to, channel - 15);
  };
  switch (phase) {
    case 0: ramp(cg, 255); break;
    case 1: ramp(cr, 0); break;
    case 2: ramp(cb, 255); break;
    case 3: ramp(cg, 0); break;
    case 4: ramp(cr, 255); break;
    default: ramp(cb, 0); break;
  }
  color = rgb(cr, cg, cb);
}

void pwrup_drunk::sober_up() {
  close = 1;
  set_timer(sober_timer, engine::seconds(1));
}

void pwrup_drunk::on_timer(int n) {
  if (n != sober_timer) return;
  // The steering turns back only now, a second after sober_up(), when the closing fade has had its
  // time.
  if (player_car* pc = run_player(world())) pc->inverted_controls = 0;
  remove();
}

void pwrup_drunk::fields(engine::Fields& f) {
  pwrup_overlay::fields(f);
  f("open", open);
  f("close", close);
  f("step", step);
  f("phase", phase);
  f("color", color);
}

bool pwrup_drunk::call_handler(const std::string& name) {
  if (name != "sober_up") return false;
  sober_up();
  return true;
}

// Bus and semi-truck ------------------------------------------------------------------------

void pwrup_change_car::on_create() {
  auto& w = world();
  auto& s = state(w);
  vquality = s.vquality;
  car = 0;
  time_to_reset = 0;
  // Taken at creation, before transform(), and written back by restore().
  old_health = s.health;
  set_slots_disabled(w, 1);
  if (vquality >= 1) {
    smoke_.create(w, effect_smoke_depth);
    engine::ParticleType t = effect_smoke(w, 1.2, 1.2, 0.1, layer0_speed(w) * 2, 0);
    t.color_count = 1;
    smoke_type_ = smoke_.add_type(w, t);
    smoke_ring();
  }
}

void pwrup_change_car::on_remove() { smoke_.free(world()); }

namespace {
void take_shape(player_car& pc, const engine::Sprite* image) {
  pc.sprite = image;
  pc.mask_sprite = nullptr;
  pc.half_width = image ? image->width / 2.0 : 0;
  pc.half_height = image ? image->height / 2.0 : 0;
}
}  // namespace

void pwrup_change_car::transform() {
  auto& w = world();
  player_car* pc = run_player(w);
  // `car` is 0 after creation, so the creator has to set it to 1 or 2 before this call.
  if (!pc || (car != 1 && car != 2)) return;
  if (car == 1) {
    play_audio(w, false, 37, 70, false);
    set_timer(bus_timer, engine::seconds(1));
  } else {
    play_audio(w, false, 38, 70, false);
    set_timer(truck_timer, engine::seconds(1));
  }
  take_shape(*pc, w.assets().sprite(car == 1 ? "player_bus" : "player_truck"));
  pc->car = car;
  pc->max_speed = 3;
  // A spin or slide in progress stops.
  pc->spin = pc->spin_direction = 0;
  pc->image_angle = 0;
  for (int t : {player_car::oil_spin_timer, player_car::water_slide_timer, player_car::settle_timer}) pc->set_timer(t, 0);
  set_energy(w, 0, 5);
}

// Bus: a cell a second over 5 s; semi-truck: a cell every other second over 10 s.
void pwrup_change_car::on_timer(int n) {
  auto& w = world();
  if (n == removal_timer) {
    remove();
    return;
  }
  if (n != bus_timer && n != truck_timer) return;
  // Armed again before counting; the final count cancels it below by setting it to 0.
  set_timer(n, engine::seconds(1));
  ++time_to_reset;
  const int per_cell = n == bus_timer ? 1 : 2;
  // The limit is 5 seconds for the bus and 5 * 2 = 10 for the semi-truck. At second 6 the
  // semi-truck shows 5 - 6 / 2 = 2 cells; odd seconds change nothing.
  if (time_to_reset >= 5 * per_cell) {
    set_timer(n, 0);
    restore();
    // The extra second keeps the smoke system alive for the puffs of restore(), since on_remove
    // frees it.
    set_timer(removal_timer, engine::seconds(1));
  } else if (time_to_reset % per_cell == 0) {
    set_energy_cells(w, 5 - time_to_reset / per_cell);
  }
}

// Whatever happened to health meanwhile is undone.
void pwrup_change_car::restore() {
  auto& w = world();
  auto& s = state(w);
  set_energy(w, 1, -1);
  player_car* pc = run_player(w);
  if (pc) {
    const bool chosen = find_car(s.selected_car) != nullptr;
    apply_car_stats(chosen ? s.selected_car : std::string(car_catalogue[0].name), *pc, car_stats_player);
    pc->max_health = pc->car_health;
    take_shape(*pc, w.assets().sprite(pc->car_sprite));
    // Comes after apply_car_stats and before the smoke test, which compares the restored health
    // with the car's own maximum.
    s.health = old_health;
    if (s.health < pc->max_health && pc->vquality >= 2)
      pc->set_timer(player_car::damage_smoke_timer, s.health * engine::seconds(0.5));
    pc->car = 0;
  }
  set_slots_disabled(w, 0);
  smoke_ring();
}

void pwrup_change_car::smoke_ring() {
  // At quality 0 on_create makes no smoke system, so there is nothing to emit into.
  if (vquality < 1 || !smoke_.exists()) return;
  auto& w = world();
  const player_car* pc = run_player(w);
  if (!pc) return;
  const double cx = pc->x, cy = pc->y;
  static constexpr int centre[4] = {0, 1, 3, 3}, near[4] = {0, 1, 1, 2}, far[4] = {0, 0, 1, 2};
  const int q = std::clamp(vquality, 1, 3);
  auto& p = w.particles();
  for (int i = 0; i < centre[q]; ++i) p.create(smoke_.system, cx + w.random().random_range(-25, 25), cy, smoke_type_, 1);
  for (double dx : {-50.0, -100.0, 50.0, 100.0}) p.create(smoke_.system, cx + dx, cy, smoke_type_, near[q]);
  if (far[q])
    for (double dx : {-150.0, 150.0}) p.create(smoke_.system, cx + dx, cy, smoke_type_, far[q]);
}

void pwrup_change_car::fields(engine::Fields& f) {
  f("car", car);
  f("time_to_reset", time_to_reset);
  f("old_health", old_health);
}

bool pwrup_change_car::call_handler(const std::string& name) {
  if (name == "transform") transform();
  else if (name == "smoke_ring") smoke_ring();
  else return false;
  return true;
}

// Repair symbol -----------------------------------------------------------------------------

void pwrup_use_effect::on_create() {
  auto& w = world();
  sprite = w.assets().sprite("repair_symbol");
  depth = effect_depth;
  value = 1;
  // value goes from 1 to 2 in 1.5 seconds, the moment removal_timer fires. on_draw turns that into
  // a scale from 2 to 4 and an alpha from 1 to 0; halfway, 1.5 gives scale 3 and alpha 0.5.
  step = 1.0 / (1.5 * engine::F);
  set_timer(removal_timer, engine::seconds(1.5));
  if (state(w).vquality >= 1) {
    flash_.create(w, effect_depth - 1);
    engine::ParticleType t;
    t.sprite = w.assets().sprite(139);
    t.size_min = 0.1;
    t.size_max = 0.2;
    t.size_incr = 0.1;
    t.colors[0] = engine::c_white;
    t.colors[1] = rgb(64, 64, 64);
    t.color_count = 2;
    t.alphas[0] = 1;
    t.alphas[1] = 0;
    t.alpha_count = 2;
    t.additive = true;
    // The flash lives as long as the symbol, whose removal frees its particle system.
    t.life_min = t.life_max = engine::seconds(1.5);
    w.particles().create(flash_.system, x, y, flash_.add_type(w, t), 1);
  }
}

void pwrup_use_effect::on_remove() { flash_.free(world()); }

void pwrup_use_effect::on_step() { value += step; }

void pwrup_use_effect::on_timer(int n) {
  if (n == removal_timer) remove();
}

void pwrup_use_effect::on_draw(engine::Canvas& c) {
  // pwr_number selects the frame of the symbol; a number outside the image's frames draws nothing.
  if (!sprite || pwr_number < 0 || pwr_number >= sprite->frame_count()) return;
  c.sprite(*sprite, pwr_number, x, y, value * 2, value * 2, 0, engine::c_white, std::clamp(2 - value, 0.0, 1.0));
}

void pwrup_use_effect::fields(engine::Fields& f) {
  f("value", value);
  f("pwr_number", pwr_number);
  f("step", step);
}

VELQUORA_REGISTER_KIND(pwrup_shield_1)
VELQUORA_REGISTER_KIND(pwrup_shield_5)
VELQUORA_REGISTER_KIND(pwrup_shockwave)
VELQUORA_REGISTER_KIND(pwrup_byecars)
VELQUORA_REGISTER_KIND(pwrup_slow_1)
VELQUORA_REGISTER_KIND(pwrup_slow_5)
VELQUORA_REGISTER_KIND(pwrup_drunk)
VELQUORA_REGISTER_KIND(pwrup_change_car)
VELQUORA_REGISTER_KIND(pwrup_use_effect)

}  // namespace game
