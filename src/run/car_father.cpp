/*
 * Runs a traffic vehicle from creation to removal: its velocity, positional engine sound,
 * contacts, wreck and score. on_create makes the emitter and sets the velocity, but the emitter
 * stays mute until start_engine or resume_engine raises its gain. on_step moves the emitter along,
 * removes the vehicle past an edge and slides a knocked-out one aside. Contacts end in an
 * explosion, a shove or the player car's own handling, while the hazard, crosshair and smoke
 * timers re-arm themselves. on_remove settles the avoided score and gives back the sound and
 * particle handles, where -1 marks a handle that is not held.
 */
#include "run/car_father.h"

#include "engine/kinds.h"
#include "run/car_trailer.h"
#include "run/director.h"
#include "run/particle_types.h"
#include "run/player_car.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"
#include "state/run_frame.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::deg;
constexpr int red = 255;
constexpr double engine_reference = 128, engine_maximum = 500, engine_rolloff = 2;

// A car and the trailer it tows touch at the hitch; that is no crash, nor is it once either of
// them is a wreck (which unhooks the pair but leaves them touching).
bool towing_pair(const car_father& a, const car_father& b) {
  auto tows = [](const car_father& car, const car_father& other) {
    const auto* t = dynamic_cast<const car_trailer*>(&other);
    return t && t->dad.get() == &car;
  };
  return tows(a, b) || tows(b, a);
}

}  // namespace

double car_father::run_speed() const { return state(*this).speed; }

int car_father::random_colour() {
  auto& r = world().random();
  // Declared one after another, the three draws come from the generator in a fixed order: red,
  // green, blue.
  const int red_part = r.irandom_range(0, 255), green = r.irandom_range(0, 255), blue = r.irandom_range(0, 255);
  // Red sits in the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
  return red_part + 256 * green + 65536 * blue;
}

// y grows downward, so a positive angle turns counter-clockwise on screen: at 90 degrees the
// offset (10, 0) lands 10 px above the centre.
void car_father::offset(double dx, double dy, double& wx, double& wy) const {
  const double c = std::cos(image_angle * deg), s = std::sin(image_angle * deg);
  wx = x + dx * c + dy * s;
  wy = y - dx * s + dy * c;
}

void car_father::on_create() {
  auto& w = world();
  const auto& s = state(w);
  vquality = s.vquality;
  alive = 1;
  endgame = exploded = brake_lights = alarmlights = has_trailer = is_trailer = ch_visible = 0;
  set_direction(0);
  gain = s.soundfx / 10.0;
  auto& audio = w.audio();
  engine = audio.create_emitter();
  audio.emitter_gain(engine, 0);
  audio.emitter_position(engine, x, y, 0);
  audio.emitter_falloff(engine, engine_reference, engine_maximum, engine_rolloff);
  audio.emitter_pitch(engine, 1 + w.random().choose({-0.2, -0.15, -0.1, -0.05, 0.0, 0.05, 0.1, 0.15, 0.2}));
  // Comes last because set_speed writes to the emitter created above.
  set_speed();
}

void car_father::set_speed() {
  // The velocity is relative to the screen: at run speed 12 a kind with a lead of 4 moves at -8,
  // drifting left.
  set_hspeed(-(run_speed() - lead()));
  world().audio().emitter_velocity(engine, hspeed(), 0, 0);
}

void car_father::start_engine() {
  const auto& s = state(*this);
  if (s.soundfx > 0 && engine_type >= 0) {
    engine_sound = world().audio().play_on(engine, engine_type, 80, true);
    world().audio().emitter_gain(engine, gain);
  } else {
    // -1 records that no loop is playing; resume_engine, explode and on_remove all test for it.
    engine_sound = -1;
  }
}

// Vehicles at x <= 10 are skipped because on_step is fading them out there, and full gain would
// undo that fade.
void car_father::resume_engine() {
  // A burnt-out engine stays silent; the explosion stopped it for good.
  if (is_trailer || exploded || x <= 10) return;
  const auto& s = state(*this);
  // The test for -1 keeps a second loop from starting over one that still plays.
  if (engine_sound == -1 && s.soundfx > 0 && engine_type >= 0)
    engine_sound = world().audio().play_on(engine, engine_type, 80, true);
  // Read again from the state, so a volume changed since creation takes effect.
  gain = s.soundfx / 10.0;
  world().audio().emitter_gain(engine, gain);
}

void car_father::show_crosshair() {
  ch_visible = 1;
  ch_alpha = 0;
  ch_angle = 0;
  // Drawn at scale 1 + ch_size, so the marker starts five times its size and shrinks to normal.
  ch_size = 4;
  set_timer(crosshair_timer, 1);
}

void car_father::on_step() {
  auto& w = world();
  if (x < 10 && gain != 0) {
    // The gain drops in proportion to the distance covered, a full 1.0 over half_size pixels. At
    // -6 px per step and half_size 118 that is about 0.05 a step, so the sound is gone before the
    // left edge removes the vehicle.
    gain = std::max(0.0, gain - std::fabs(hspeed() / half_size));
    w.audio().emitter_gain(engine, gain);
  }
  w.audio().emitter_position(engine, x, y, 0);

  // A leftward hspeed is negative, so subracting it allows one step of travel beyond the edge. A
  // towing car gets 230 px more until its trailer is unhooked.
  const double right_limit = w.view_width() + half_size - hspeed() + (has_trailer ? 230 : 0);
  if (x < -half_size || x > right_limit) {
    remove();
    return;
  }
  if (!alive && slides()) slide();
}

// Runs once per step while the vehicle is knocked out, with collision_goup choosing the side: 0
// goes down, anything else up. The clamp acts on y alone, so the tilt goes on changing at the
// road's edge.
void car_father::slide() {
  if (collision_goup == 0) {
    y += 8;
    image_angle -= 2;
  } else {
    y -= 8;
    image_angle += 2;
  }
  y = clamp_to_road(y, half_height);
}

void car_father::on_timer(int n) {
  switch (n) {
    case hazard_timer:
      alarmlights = !alarmlights;
      set_timer(hazard_timer, engine::seconds(0.5));
      break;
    case crosshair_timer:
      // Over thirty steps the alpha climbs to 1 while ch_size falls from 4 to 0; after that only
      // the angle keeps changing.
      if (ch_alpha < 1 - 1e-9) {  // thirty steps of 1/30 land just short of 1
        ch_alpha += 1.0 / (0.5 * engine::F);
        ch_size -= 4.0 / (0.5 * engine::F);
      }
      ch_angle += 1;
      set_timer(crosshair_timer, 1);
      break;
    case smoke_timer: {
      trail_smoke();
      // Steps between puffs by vquality, so a setting of 3 smokes six times as often as 0 or 1;
      // the clamp keeps the index inside the table.
      static constexpr int period[4] = {30, 30, 15, 5};
      set_timer(smoke_timer, period[std::clamp(vquality, 0, 3)]);
      break;
    }
    default:
      break;
  }
}

// Only the player car and other traffic count, which the cast in on_collision relies on.
bool car_father::collides_with(const engine::Instance& other) const {
  if (dynamic_cast<const player_car*>(&other)) return true;
  const auto* v = dynamic_cast<const car_father*>(&other);
  return v && !towing_pair(*this, *v);
}

// The player car's side of a contact runs from here, once per frame of overlap.
void car_father::on_collision(engine::Instance& other) {
  if (auto* car = dynamic_cast<player_car*>(&other)) {
    car->collide_with(*this, is_bus());
    return;
  }
  auto& v = static_cast<car_father&>(other);
  // Touching a wreck destroys this vehicle too, whether the other was knocked out or is burning
  // while still alive.
  if (!v.alive || v.exploded) {
    explode();
    return;
  }
  // Both take the larger hspeed, the one less far to the left: -6 and -9 both become -6. Only this
  // vehicle is then moved, 4 px away from the other.
  const double faster = std::max(hspeed(), v.hspeed());
  set_hspeed(faster);
  v.set_hspeed(faster);
  x += v.x < x ? 4 : -4;
}

void car_father::hit() {
  if (!alive) return;
  alive = 0;
  brake_lights = 1;
  // Without its lead the vehicle stands still on the road and leaves the screen at the full run
  // speed.
  set_hspeed(-run_speed());
  set_timer(hazard_timer, engine::seconds(0.5));
  world().audio().emitter_pitch(engine, 0.4);
}

void car_father::explode() {
  // Keeps the points, the kill count and the blast from being applied twice. alive is left as it
  // was, so a vehicle that was never knocked out burns while alive.
  if (exploded) return;
  auto& w = world();
  auto& s = state(w);
  s.score += destroyed_points();
  exploded = 1;
  ++s.score_cars_destroyed;
  set_hspeed(-s.speed);
  brake_lights = 1;
  set_timer(hazard_timer, engine::seconds(0.5));
  // The kill is stamped with the director's play time in ticks and extends its spree; without a
  // director only the score changes.
  if (director* d = w.first<director>()) {
    d->last_kill_timer = d->play_time;
    ++d->killing_spree;
  }
  // Zero also switches off the edge fade in on_step, which runs only while gain is not 0.
  gain = 0;
  w.audio().emitter_gain(engine, 0);
  if (engine_sound != -1) w.audio().stop(engine_sound);
  engine_sound = -1;
  play_audio(w, false, sound::car_blast, 100, false);
  if (vquality >= 1) burst();
}

// Particles stay with the road: they all travel left at about the run speed of the blast.
void car_father::burst() {
  auto& p = world().particles();
  const double S = run_speed();
  // The system, its emitters and its four types are created on first use, and on_remove destroys
  // the system and types.
  if (explosion_system_ < 0) {
    explosion_system_ = p.system_create(-10000);
    explosion_emitter_ = p.emitter_create(explosion_system_);
    engine_emitter_ = p.emitter_create(explosion_system_);
    for (int i = 0; i < 4; ++i)
      explosion_types_[i] = p.type_create(engine::particle_type(particle_rows::car_blast[i], world().assets(), S));
  }
  p.emitter_region(explosion_system_, explosion_emitter_, x - 10, x + 10, y - 10, y + 10,
                   engine::EmitterShape::rectangle, engine::Distribution::linear);
  static constexpr int counts[4] = {0, 2, 6, 10};
  const int n = counts[std::clamp(vquality, 0, 3)];
  // The first three types get n particles each, so vquality 2 throws 18; the fourth is the engine
  // smoke burst below.
  for (int k = 0; k < 3; ++k) p.emitter_burst(explosion_system_, explosion_emitter_, explosion_types_[k], n);
  p.emitter_region(explosion_system_, engine_emitter_, x + engine_pos - 2, x + engine_pos + 2, y - 2, y + 2,
                   engine::EmitterShape::rectangle, engine::Distribution::linear);
  p.emitter_burst(explosion_system_, engine_emitter_, explosion_types_[3], 2);
  // Starts the trail; from the first puff on, on_timer sets the interval.
  set_timer(smoke_timer, 20);
}

void car_father::trail_smoke() {
  if (explosion_system_ < 0) return;
  auto& p = world().particles();
  double ex, ey;
  // Turned with the tilt so the smoke stays on the engine: with engine_pos 60 and -30 degrees it
  // rises about 52 px right of and 30 px below the centre.
  offset(engine_pos, 0, ex, ey);
  p.emitter_region(explosion_system_, engine_emitter_, ex - 2, ex + 2, ey - 2, ey + 2, engine::EmitterShape::rectangle,
                   engine::Distribution::linear);
  p.emitter_burst(explosion_system_, engine_emitter_, explosion_types_[3], 2);
}

bool car_father::counts_as_avoided() const {
  // The player car test comes last here and also guarantees the pointer that on_remove uses
  // without a check.
  return alive && !exploded && !endgame && x < avoided_line && !world().scene_ending() &&
         world().first<player_car>() != nullptr;
}

void car_father::on_remove() {
  auto& w = world();
  if (counts_as_avoided()) {
    auto& s = state(w);
    const player_car* car = w.first<player_car>();
    ++s.score_cars_avoided;
    // Inverted controls double the reward, so 10 points become 20.
    s.score += car->inverted_controls ? 2 * avoided_points() : avoided_points();
  }
  // The loop is stopped before the emitter it plays on is freed.
  if (engine_sound != -1) w.audio().stop(engine_sound);
  engine_sound = -1;
  if (engine != -1) w.audio().free_emitter(engine);
  engine = -1;
  if (explosion_system_ >= 0) {
    auto& p = w.particles();
    p.system_destroy(explosion_system_);
    for (int& t : explosion_types_) {
      p.type_destroy(t);
      t = -1;
    }
    explosion_system_ = -1;
  }
}

void car_father::on_draw_screen(engine::Canvas& c) {
  if (!ch_visible) return;
  if (const engine::Sprite* cross = world().assets().sprite("crosshair"))
    c.sprite(*cross, 0, x, y, 1 + ch_size, 1 + ch_size, ch_angle, red, std::clamp(ch_alpha, 0.0, 1.0));
}

bool car_father::call_handler(const std::string& name) {
  // hit, explode and set_speed are virtual, so a call by name reaches the kind's own version; an
  // unknown name returns false.
  if (name == "hit") hit();
  else if (name == "explode") explode();
  else if (name == "resume_engine") resume_engine();
  else if (name == "show_crosshair") show_crosshair();
  else if (name == "start_engine") start_engine();
  else if (name == "set_speed") set_speed();
  else return false;
  return true;
}

void car_father::fields(engine::Fields& f) {
  f("alive", alive);
  f("exploded", exploded);
  f("endgame", endgame);
  f("brake_lights", brake_lights);
  f("alarmlights", alarmlights);
  f("has_trailer", has_trailer);
  f("is_trailer", is_trailer);
  f("collision_goup", collision_goup);
  f("show_fixed_super_lights", show_fixed_super_lights);
  f("half_size", half_size);
  f("half_height", half_height);
  f("engine_pos", engine_pos);
  f("engine_type", engine_type);
  f("engine", engine);
  f("engine_sound", engine_sound);
  f("gain", gain);
  f("ch_visible", ch_visible);
  f("ch_alpha", ch_alpha);
  f("ch_size", ch_size);
  f("ch_angle", ch_angle);
  f("vquality", vquality);
  f("tilt", image_angle);
}

VELQUORA_REGISTER_KIND(car_father)

}  // namespace game
