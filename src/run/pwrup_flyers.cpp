/*
 * Sends three weapons across the road: a ball that bounces between two heights, a jet that clears
 * the middle of the view, and a rocket that flies straight or chases a vehicle. on_create sets the
 * motion and, if the quality allows, the smoke; on_step then steers or strikes, and timers run
 * trails and removal. Ball and rocket explode what they collide with, while the jet searches all
 * vehicles by position. on_remove frees smoke and emitters, so removal waits where these may still
 * be in use.
 */
#include "run/pwrup_flyers.h"

#include "engine/kinds.h"
#include "run/powerups.h"
#include "run/car_trailer.h"
#include "run/car_father.h"
#include "state/audio.h"
#include "state/game.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

namespace {
constexpr double ball_top = 150, ball_bottom = 568;  // fixed heights, not lanes
constexpr double ball_speed = 16;
constexpr double rocket_speed = 16, homing_speed = 8;
constexpr long caravan_picture = 1;  // of the trailer sprite
constexpr int achievement_they_approve = 3;

bool is_vehicle(const engine::Instance& i) { return dynamic_cast<const car_father*>(&i) != nullptr; }
bool sound_on(engine::World& w) { return state(w).soundfx > 0; }

engine::EmitterHandle make_emitter(engine::World& w, double x, double y, double vx, double vy) {
  auto& a = w.audio();
  const engine::EmitterHandle e = a.create_emitter();
  a.emitter_falloff(e, 500, 1000, 1);
  a.emitter_position(e, x, y, 0);
  a.emitter_velocity(e, vx, vy, 0);
  a.emitter_gain(e, 1);
  return e;
}
}  // namespace

// Steel ball ------------------------------------------------------------------------------

void pwrup_pinball::on_create() {
  auto& w = world();
  sprite = w.assets().sprite("steel_ball");
  depth = effect_depth;
  disabled = 0;
  // Angles run counter-clockwise from the right: 45 climbs and 315 descends, both moving right.
  // on_step only switches between these two.
  set_motion(ball_speed, w.random().choose({45.0, 315.0}));
  if (state(w).vquality >= 1) {
    smoke_.create(w, effect_smoke_depth);
    smoke_type_ = smoke_.add_type(w, effect_smoke(w, 0.1, 0.2, 0.1, state(w).speed * 0.5, 180));
    puff(x, y);
  }
  emitter_ = make_emitter(w, x, y, 16, 16);
  w.audio().emitter_pitch(emitter_, 1 + w.random().choose({-0.1, -0.05, 0.0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3}));
  if (sound_on(w)) w.audio().play_on(emitter_, 27, 80, false);
}

void pwrup_pinball::on_remove() {
  smoke_.free(world());
  if (emitter_ >= 0) world().audio().free_emitter(emitter_);
  emitter_ = -1;
}

void pwrup_pinball::puff(double px, double py) {
  if (smoke_.exists()) world().particles().create(smoke_.system, px, py, smoke_type_, 1);
}

void pwrup_pinball::on_step() {
  if (disabled) return;
  // The ball changes height by about 11.3 px a step (16 along a diagonal), so it overshoots a
  // limit by less than one step. Climbing from y 152 it reaches 140.7, turns to 315 and is back at
  // 152 on the next step, inside the limits, so it does not turn twice.
  if (y < ball_top || y > ball_bottom) {
    const bool going_up = std::lround(direction()) == 45;
    set_direction(going_up ? 315 : 45);
    puff(x, going_up ? y - 32 : y + 32);
    auto& w = world();
    if (sound_on(w)) {
      w.audio().emitter_position(emitter_, x, y, 0);
      w.audio().play_on(emitter_, 27, 80, false);
    }
  }
}

void pwrup_pinball::on_outside_view() {
  if (disabled) return;
  // From here the ball neither bounces nor smashes; the second before removal lets its last smoke
  // and sound play out, as on_remove frees both.
  disabled = 1;
  set_timer(removal_timer, engine::seconds(1));
}

void pwrup_pinball::on_timer(int n) {
  if (n == removal_timer) remove();
}

bool pwrup_pinball::collides_with(const engine::Instance& other) const { return is_vehicle(other); }

void pwrup_pinball::on_collision(engine::Instance& other) {
  if (disabled) return;
  auto& v = static_cast<car_father&>(other);
  // A wreck still under the ball is passed over, so it gets no second explosion or puff.
  if (v.exploded) return;
  v.explode();
  puff((x + v.x) / 2, (y + v.y) / 2);
}

void pwrup_pinball::fields(engine::Fields& f) { f("disabled", disabled); }

// Jet -------------------------------------------------------------------------------------

void pwrup_jet::on_create() {
  auto& w = world();
  sprite = w.assets().sprite("jet");
  depth = effect_depth - 20;
  set_motion(32, 0);
  space = w.view_width() * 0.1;
  alpha = 0;
  play_audio(w, false, 33, 70, false);
  if (state(w).vquality >= 3) {
    smoke_.create(w, effect_depth - 10);
    smoke_type_ = smoke_.add_type(w, effect_smoke(w, 0.4, 1, 0.1, layer0_speed(w) * 1.1, 0));
    trail();
    set_timer(trail_timer, 8);
  }
}

void pwrup_jet::on_remove() { smoke_.free(world()); }

void pwrup_jet::trail() {
  auto& w = world();
  w.particles().create(smoke_.system, x - 192, y + w.random().random_range(-5, 5), smoke_type_, 1);
}

void pwrup_jet::on_timer(int n) {
  if (n == trail_timer && !leaving_) {
    trail();
    set_timer(trail_timer, 4);
  } else if (n == removal_timer) {
    remove();
  }
}

void pwrup_jet::on_step() {
  auto& w = world();
  const double W = w.view_width();
  // The trigger zone is narrower than the blast zone: in a view 1000 px wide bombing starts past x
  // 400 but reaches vehicles between 300 and 700. It repeats on every step inside the zone, so
  // vehicles that drive in meanwhile are caught too.
  if (x > W * 0.4 && x < W * 0.6) bomb();
  alpha += x <= W * 0.5 - 16 ? 0.01 : -0.01;
  if (x > W + 256 && !leaving_) {
    leaving_ = true;
    if (smoke_.exists()) set_timer(removal_timer, engine::seconds(1));
    else remove();
  }
}

void pwrup_jet::bomb() {
  auto& w = world();
  const double W = w.view_width();
  for (car_father* v : w.all<car_father>())
    if (v->x > W * 0.3 && v->x < W * 0.7) v->explode();
}

void pwrup_jet::on_draw(engine::Canvas& c) {
  const auto& assets = world().assets();
  if (const engine::Sprite* shadow = assets.sprite("jet_shadow")) c.sprite(*shadow, 0, x + 128, y + 128);
  // Four bands, narrower and darker towards the centre line.
  const double a = std::clamp(alpha, 0.0, 1.0);
  // The bands overlap at the same opacity, so the tint adds up: at 0.2 the outer edge shows 0.2
  // and the centre, under four layers, about 0.59.
  for (auto [from, to] : {std::pair{2.0, 8.0}, {3.0, 7.0}, {4.0, 6.0}, {4.8, 5.2}})
    c.rectangle(space * from, 118, space * to, 600, rgb(255, 0, 0), a, false);
  draw_self(c);
}

void pwrup_jet::fields(engine::Fields& f) {
  f("space", space);
  f("alpha", alpha);
}

bool pwrup_jet::call_handler(const std::string& name) {
  if (name != "bomb") return false;
  bomb();
  return true;
}

// Rocket ----------------------------------------------------------------------------------

void pwrup_rocket::on_create() {
  auto& w = world();
  sprite = w.assets().sprite("rocket");
  depth = effect_depth;
  image_index = 0;
  set_motion(rocket_speed, 0);
  hit = 0;
  target.reset();
  const int q = state(w).vquality;
  if (q >= 1) {
    smoke_.create(w, effect_depth + 1);
    smoke_type_ = smoke_.add_type(w, effect_smoke(w, 0.1, 0.2, 0.1, layer0_speed(w) * 1.1, 0));
    // Steps between puffs: at rocket_speed they lie 64, 128 or 256 px apart for quality 3, 2 and
    // 1.
    trail_period_ = q >= 3 ? 4 : (q == 2 ? 8 : 16);
    w.particles().create(smoke_.system, x, y, smoke_type_, 1);
    set_timer(trail_timer, 2);
  }
  emitter_ = make_emitter(w, x, y, 8, 8);
}

void pwrup_rocket::on_remove() {
  smoke_.free(world());
  if (emitter_ >= 0) world().audio().free_emitter(emitter_);
  emitter_ = -1;
}

void pwrup_rocket::launch_sound() { world().audio().play_on(emitter_, 30, 80, false); }

void pwrup_rocket::on_timer(int n) {
  switch (n) {
    case trail_timer:
      world().particles().create(smoke_.system, x, y, smoke_type_, 1);
      set_timer(trail_timer, trail_period_);
      break;
    case hit_removal_timer:
    case gone_removal_timer: remove(); break;
    default: break;
  }
}

void pwrup_rocket::steer_to(const car_father& v) {
  // The screen's y grows downwards, so the difference is negated to get a counter-clockwise angle.
  // A vehicle 100 px right and 100 px below gives -45, which becomes 315.
  const double d = std::atan2(-(v.y - y), v.x - x) * 180.0 / 3.14159265358979323846;
  set_motion(homing_speed, d < 0 ? d + 360 : d + 0.0);  // + 0.0: no "-0" in the harness output
  image_angle = direction();
}

// The first target is set at launch; once it is gone the rocket chases whatever is nearest.
void pwrup_rocket::home() {
  auto& w = world();
  // An id below 0 means no target is held. A target that has gone keeps its id but yields nothing
  // from get(), which the later branches handle. With no vehicle left the rocket keeps its last
  // heading.
  if (target.id() < 0) {
    if (car_father* v = w.nearest<car_father>(x, y)) {
      target = engine::Handle<car_father>(v);
      steer_to(*v);
    }
  } else if (car_father* v = target.get()) {
    steer_to(*v);
  } else if (car_father* next = w.nearest<car_father>(x, y)) {
    target = engine::Handle<car_father>(next);
    steer_to(*next);
  } else {
    target.reset();
  }
}

void pwrup_rocket::on_step() {
  world().audio().emitter_position(emitter_, x, y, 0);
  // Picture 1 marks a homing rocket; on_create sets 0, so it has to be changed after creation. A
  // rocket that has hit is invisible and no longer steers.
  if (std::lround(image_index) == 1 && visible) home();
}

void pwrup_rocket::on_outside_view() {
  // The timer test keeps repeated calls from restarting the two seconds; after a hit,
  // hit_removal_timer does the removal.
  if (timer(gone_removal_timer) <= 0 && !hit) set_timer(gone_removal_timer, engine::seconds(2));
}

bool pwrup_rocket::collides_with(const engine::Instance& other) const { return is_vehicle(other); }

void pwrup_rocket::on_collision(engine::Instance& other) {
  if (hit) return;
  // One rocket destroys one vehicle: the flag makes it ignore later contacts while it waits,
  // hidden, for its trail to fade.
  hit = 1;
  if (const auto* trailer = dynamic_cast<const car_trailer*>(&other); trailer && std::lround(trailer->image_index) == caravan_picture)
    if (auto& h = hooks(world()); h.unlock_achievement) h.unlock_achievement(world(), achievement_they_approve);
  static_cast<car_father&>(other).explode();
  if (sound_on(world())) world().audio().emitter_gain(emitter_, 0);
  set_timer(trail_timer, 0);
  visible = false;
  set_timer(hit_removal_timer, engine::seconds(1));
}

void pwrup_rocket::fields(engine::Fields& f) {
  visit(f, "target", target);
  f("hit", hit);
}

bool pwrup_rocket::call_handler(const std::string& name) {
  if (name != "launch_sound") return false;
  launch_sound();
  return true;
}

VELQUORA_REGISTER_KIND(pwrup_pinball)
VELQUORA_REGISTER_KIND(pwrup_jet)
VELQUORA_REGISTER_KIND(pwrup_rocket)

}  // namespace game
