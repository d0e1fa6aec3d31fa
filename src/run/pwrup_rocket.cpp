/*
 * Flies a rocket to the right, or steers it at a vehicle on every step, until it hits one or
 * leaves the view. Picture 1 is the homing kind; creation sets picture 0, so the choice has to
 * come afterwards, as does the launch sound, which needs the emitter made there. A hit hides the
 * rocket but keeps it for one more second before the timer removes it and its smoke and emitter
 * are released.
 */
#include "run/pwrup_rocket.h"

#include "engine/kinds.h"
#include "run/car_father.h"
#include "run/car_trailer.h"
#include "run/particle_types.h"
#include "run/sound_emitter.h"
#include "state/game.h"
#include "state/ids.h"

#include <cmath>
#include <numbers>

namespace game {

namespace {
constexpr double rocket_speed = 16, homing_speed = 8;
constexpr long caravan_picture = 1;  // of the trailer sprite
constexpr int achievement_they_approve = 3;
}  // namespace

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
    smoke_type_ = smoke_.add_type(w, engine::particle_type(particle_rows::rocket_smoke, w.assets(), layer0_speed(w)));
    // The trail gets denser with quality: a puff every 16 timer counts at quality 1, every 8 at 2
    // and every 4 from 3 up.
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

void pwrup_rocket::launch_sound() { world().audio().play_on(emitter_, sound::rocket_launch, 80, false); }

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
  // The y difference is negated because y grows downwards while angles turn anticlockwise. A
  // vehicle 100 to the right and 100 below gives -45, which becomes 315.
  const double d = std::atan2(-(v.y - y), v.x - x) * 180.0 / std::numbers::pi;
  set_motion(homing_speed, d < 0 ? d + 360 : d + 0.0);  // + 0.0: no "-0" in the harness output
  image_angle = direction();
}

// The first target is set at launch; once it is gone the rocket chases whatever is nearest.
void pwrup_rocket::home() {
  auto& w = world();
  // A negative id means no target is held; an id whose get() is null means the vehicle is gone. A
  // target that still exists is kept even when another vehicle comes nearer.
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
    // With no vehicle to chase, the stale handle is dropped and the rocket keeps its last heading.
    target.reset();
  }
}

void pwrup_rocket::on_step() {
  world().audio().emitter_position(emitter_, x, y, 0);
  // on_collision hides the rocket, so the test of `visible` also ends the steering after a hit.
  if (std::lround(image_index) == 1 && visible) home();
}

void pwrup_rocket::on_outside_view() {
  // A wait already running is not restarted, and after a hit the other timer does the removal.
  if (timer(gone_removal_timer) <= 0 && !hit) set_timer(gone_removal_timer, engine::seconds(2));
}

bool pwrup_rocket::collides_with(const engine::Instance& other) const { return dynamic_cast<const car_father*>(&other) != nullptr; }

void pwrup_rocket::on_collision(engine::Instance& other) {
  // The hidden rocket can still overlap vehicles during its last second; this keeps it to one
  // explosion.
  if (hit) return;
  hit = 1;
  // The achievement needs a trailer showing the caravan picture, and the hook may be unset.
  if (const auto* trailer = dynamic_cast<const car_trailer*>(&other); trailer && std::lround(trailer->image_index) == caravan_picture)
    if (auto& h = hooks(world()); h.unlock_achievement) h.unlock_achievement(world(), achievement_they_approve);
  static_cast<car_father&>(other).explode();
  // Silences what is left of the launch sound, which plays on this emitter.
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

VELQUORA_REGISTER_KIND(pwrup_rocket)

}  // namespace game
