/*
 * Paces a run: it sets up the player car, HUD and timers, then raises the speed and brings in
 * traffic as the run goes on. tick, once a second, adds to the speed and starts or stops the
 * traffic timers at fixed speeds; on_timer spawns what is due and arms the next wait. The shared
 * state carries speed, score and health to the other instances, while the director keeps the play
 * time, kill spree and power-up energy. on_step fades the HUD, and a finished fade-out removes the
 * director. After a revival, rearm_after_revival must restart the timers.
 */
#include "run/director.h"

#include "engine/kinds.h"
#include "freeways/backgrounds.h"
#include "run/scenery.h"
#include "run/powerups.h"
#include "run/button_pause.h"
#include "state/ids.h"
#include "widgets/back_stack.h"
#include "run/player_car.h"
#include "run/traffic_spawn.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/run_frame.h"
#include "text/strings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

// The tick compares the speed it finds with these; steps of 0.05 accumulate rounding error.
bool speed_is(double speed, double threshold) { return std::fabs(speed - threshold) < 0.00001; }

player_car* player(engine::World& w) { return w.first<player_car>(); }

}  // namespace

void director::on_create() {
  auto& w = world();
  auto& s = state(w);
  depth = -100000;
  // On phones the view would be fitted to the display here; the desktop keeps the scene's view.
  lang = language_index(s.language);
  pos_speedbar = 0;
  speed_m = s.speed_m;
  current_speed = speed_readout(start_speed, speed_m);

  play_audio(w, true, sound::run_music, 100, true);

  background = s.background;
  vquality = s.vquality;
  run_layers(w);

  // One second to fade in, half a second to fade out.
  fade_in_step = 1.0 / engine::F;
  fade_out_step = 2.0 / engine::F;
  last_used_lane = 0;
  animation = 1;

  s.speed = start_speed;
  play_time = 0;
  gear_time = 0;

  // The car comes before the health cells and power-up slots because both are set up from its
  // max_health and powerups.
  player_car& car = w.create<player_car>(player_x, 360);
  w.create<button_pause>(56, w.view_height() - 56);
  // The page stack's keeper sleeps until the pause menu wakes it.
  w.create<back_stack>(0, 0).suspend();

  hud_alpha = 0;
  s.play_time = 0;
  max_health = car.max_health;

  create_powerup_slots(w, car.powerups, s.selected_pwrup);

  normal_car = 1;
  power_ups_health = 0;

  // Only these timers start with the run; buses, limousines, trailers and service vehicles wait
  // for tick to reach their speeds.
  set_timer(challenge_timer, engine::seconds(3));
  set_timer(tick_timer, engine::seconds(2));
  set_timer(pickup_timer, engine::seconds(7));
  set_timer(car_timer, engine::seconds(w.random().irandom_range(2, 3)));
  set_timer(puddle_timer, engine::seconds(w.random().irandom_range(5, 8)));

  half_width = w.view_width() / 2.0;

  // Positional sounds use the facade's exponent-distance model without clamping.
  w.audio().listener_orientation(0, 0, 1000, 0, -1, 0);

  avoided_old = avoided_level = destroyed_old = destroyed_level = 0;
  avoided_timer = avoided_timer_level = powerups_timer = powerups_timer_level = 0;
  previous_spree = killing_spree = 0;
  // -1 means no kill yet, since 0 is a valid play time.
  last_kill_timer = -1;
  repair_use = 0;
  show_cursor = 0;
}

// Never returns the lane used last. The other three are equally likely: each has 1/4 from the
// first draw plus a third of the 1/4 that is redrawn, 1/3 in all.
int director::choose_vehicle_lane() {
  auto& r = world().random();
  int lane = static_cast<int>(lanes[r.irandom_range(0, 3)]);
  if (lane == last_used_lane) {
    // Three places suffice only while lanes holds four values that stay distinct as integers.
    int others[3], n = 0;
    for (double l : lanes)
      if (static_cast<int>(l) != last_used_lane) others[n++] = static_cast<int>(l);
    lane = others[r.irandom_range(0, 2)];
  }
  last_used_lane = lane;
  return lane;
}

int director::choose_puddle_lane() {
  // A puddle may repeat the last lane, but recording it here keeps the next vehicle out of the
  // puddle's lane.
  last_used_lane = static_cast<int>(lanes[world().random().irandom_range(0, 3)]);
  return last_used_lane;
}

int director::car_period() const {
  // At 60 steps a second the gap starts at 120 steps and loses 12 per unit of speed above 10:
  // speed 12.5 gives 90, and from 15 on it stays at 60.
  const double shrink = std::min(0.2 * engine::F * (state(*this).speed - 10), 60.0);
  return static_cast<int>(std::lround(engine::seconds(2) - shrink));
}

int director::period_with_speed(int lo_seconds, int hi_seconds) {
  const int whole = world().random().irandom_range(lo_seconds, hi_seconds);
  // The wait grows with speed: a range of 4 to 8 at speed 15 gives 5.5 to 9.5 seconds.
  return engine::seconds(whole + 0.1 * state(*this).speed);
}

void director::on_timer(int n) {
  auto& w = world();
  auto& s = state(w);
  switch (n) {
    case pickup_timer:
      create_pickup(w);
      set_timer(pickup_timer, engine::seconds(w.random().irandom_range(4, 16)));
      break;
    case car_timer:
      spawn_other_cars(*this);
      set_timer(car_timer, car_period());
      break;
    case service_car_timer:
      spawn_service_cars(*this);
      set_timer(service_car_timer, period_with_speed(2, 5));
      break;
    case service_truck_timer:
      spawn_service_trucks(*this);
      set_timer(service_truck_timer, period_with_speed(4, 5));
      break;
    case semi_truck_timer:
      spawn_tir_trucks(*this);
      set_timer(semi_truck_timer, period_with_speed(4, 8));
      break;
    case puddle_timer: {
      spawn_puddle(*this);
      // Half of a speed such as 10.35 rounds down: the longest gap is whole seconds.
      const int longest = std::max(3, static_cast<int>(std::floor(s.speed / 2)));
      // At speed 20 the wait is 3 to 10 seconds; the minimum of 3 in longest keeps the range from
      // turning upside down at low speeds.
      set_timer(puddle_timer, engine::seconds(w.random().irandom_range(3, longest)));
      break;
    }
    case bus_timer:
      spawn_car_bus(*this);
      set_timer(bus_timer, period_with_speed(4, 8));
      break;
    case limo_timer:
      spawn_car_limo(*this);
      set_timer(limo_timer, period_with_speed(3, 8));
      break;
    case trailer_car_timer:
      spawn_trailer_car(*this);
      set_timer(trailer_car_timer, period_with_speed(5, 10));
      break;
    case tick_timer:
      // tick sets its own timer, and only while health remains, so arming it here would keep the
      // clock running after the end.
      tick();
      break;
    case scenery_timer:
      spawn_scenery(*this);  // re-arms this timer itself
      break;
    case challenge_timer: {
      // The hook is optional; the timer is armed again even when none is installed.
      if (auto& h = hooks(world()); h.check_challenges) h.check_challenges(*this);
      static constexpr double period[4] = {1, 0.8, 0.5, 0.1};
      // Higher vquality checks more often, from once a second at 0 to ten times a second at 3.
      set_timer(challenge_timer, engine::seconds(period[std::clamp(vquality, 0, 3)]));
      break;
    }
    default:
      break;
  }
}

void director::rearm_after_revival() {
  auto& r = world().random();
  const double speed = state(*this).speed;
  set_timer(pickup_timer, engine::seconds(r.irandom_range(4, 16)));
  set_timer(car_timer, engine::seconds(2));
  set_timer(puddle_timer, engine::seconds(r.irandom_range(4, 5)));
  // Ranges are needed here because tick starts these timers only when the speed matches a
  // threshold, and a revived run may be well past it.
  if (speed >= 11 && speed < 14) set_timer(trailer_car_timer, period_with_speed(5, 10));
  if (speed >= 14 && speed < 18) set_timer(bus_timer, period_with_speed(4, 8));
  if (speed >= 12) set_timer(service_car_timer, period_with_speed(2, 5));
  // Service trucks come back from 14 here, though the tick first starts them at 16.
  if (speed >= 14) set_timer(service_truck_timer, engine::seconds(1));
  if (speed >= 18) set_timer(limo_timer, period_with_speed(4, 5));
  if (speed >= 20) set_timer(semi_truck_timer, period_with_speed(4, 8));
  // tick stopped arming itself when health reached 0. Health must be above 0 again when this
  // fires, or the clock stops once more.
  set_timer(tick_timer, 1);
  set_timer(scenery_timer, 1);
  set_timer(challenge_timer, 1);
}

void director::tick() {
  auto& w = world();
  auto& s = state(w);
  // Returning before the timer is set ends the ticking, so time and speed freeze with the player's
  // health.
  if (s.health <= 0) return;
  ++play_time;
  ++gear_time;
  set_timer(tick_timer, engine::seconds(1));

  // Thresholds are compared with the speed before this tick's increase. The tolerance is far
  // smaller than the 0.05 step, so a steadily rising speed matches each one once; from 11 to 12
  // takes 20 ticks.
  const double found = s.speed;
  if (speed_is(found, 11)) set_timer(trailer_car_timer, engine::seconds(1));
  if (speed_is(found, 12)) set_timer(service_car_timer, engine::seconds(1));
  if (speed_is(found, 14)) {
    // Buses replace trailer cars at 14, as limousines replace buses at 18; the ranges in
    // rearm_after_revival have the same limits.
    set_timer(trailer_car_timer, 0);
    set_timer(bus_timer, engine::seconds(1));
  }
  if (speed_is(found, 16)) set_timer(service_truck_timer, engine::seconds(1));
  if (speed_is(found, 18)) {
    set_timer(bus_timer, 0);
    set_timer(limo_timer, engine::seconds(1));
  }
  if (speed_is(found, 20)) set_timer(semi_truck_timer, engine::seconds(1));

  s.speed += 0.05;
  // The marker moves 5.3 px per unit of speed: speed 20 puts it at 53, and it stops at 106 from
  // speed 30.
  if (pos_speedbar < 106) pos_speedbar = std::min(106.0, (s.speed - 10) * 5.3);
  current_speed = speed_readout(s.speed, speed_m);

  if (player_car* car = player(w)) {
    // Imitates a gear change: the pitch rises 0.01 per tick, from 1.1 to 1.59 over 49 ticks, and
    // drops back to 1.1 on the fiftieth.
    if (gear_time == 50) {
      gear_time = 0;
      car->pitch = 1.1;
    } else {
      car->pitch += 0.01;
    }
    // Called after the pitch is set so the sound takes the new value in the same tick.
    car->update_engine_sound();
  }
  // The same 0.05 step as the run speed, so the background layers keep pace with the road.
  backgrounds_speed(w, background, -0.05, true);
}

void director::on_step() {
  auto& s = state(*this);
  if (animation == 1) {
    // The limits at 1 and 0 absorb the rounding of the added steps, so each fade ends on an exact
    // value.
    hud_alpha = std::min(1.0, hud_alpha + fade_in_step);
    if (hud_alpha >= 1) animation = 0;
  } else if (animation == -1) {
    hud_alpha = std::max(0.0, hud_alpha - fade_out_step);
    if (hud_alpha <= 0) {
      remove();
      return;
    }
  }
  // The final time reaches the shared state only here; on_create set it to 0.
  if (s.health <= 0) s.play_time = play_time;
}

void director::on_key_pressed(engine::Key k) {
  if (k == engine::Key::ctrl) show_cursor = 1;
}

void director::on_key_released(engine::Key k) {
  if (k == engine::Key::ctrl) show_cursor = 0;
  // The ctrl release is handled above this test so the cursor also disappears in runs without
  // debugging.
  if (!world().services().debug_run()) return;
  if (k == engine::Key::t)
    if (auto& h = hooks(world()); h.add_tokens) h.add_tokens(world(), 10000);
  if (k == engine::Key::p) create_debug_pickup(world());
}

void director::hud_fade_out() {
  // Only starts the fade; on_step carries it out and then removes the director, while the pause
  // button and the slots fade on their own.
  animation = -1;
  for (button_pause* b : world().all<button_pause>()) b->hud_fade_out();
  slots_fade_out(world());
}

void director::count_repair() {
  ++repair_use;
  // Equality rather than >= unlocks the achievement once, on the tenth repair.
  if (repair_use == 10)
    if (auto& h = hooks(world()); h.unlock_achievement) h.unlock_achievement(world(), 2);
}

namespace {

// The HUD's images; label images hold one frame per language.
struct hud_painter {
  engine::Canvas& c;
  const engine::Assets& assets;
  double alpha;

  void image(const char* name, int frame, double x, double y) {
    const engine::Sprite* s = assets.sprite(name);
    // A missing sprite or a frame past its end draws nothing, so a label without an image for the
    // current language is left out.
    if (s && frame < s->frame_count()) c.sprite(*s, frame, x, y, 1, 1, 0, engine::c_white, alpha);
  }
  void number(const std::string& text, double x, double y) {
    engine::TextStyle t;
    t.font = "display";
    t.size = 36;
    t.halign = engine::HAlign::center;
    t.valign = engine::VAlign::middle;
    t.color = engine::c_white;
    t.alpha = alpha;
    c.text(text, x, y, t);
  }
};

// Row n - 1 centres n cells 128 px apart around the middle; the zeros that fill up the shorter
// rows are not read. With half_width 640, three cells stand at 512, 640 and 768.
constexpr double cell_offsets[5][5] = {
    {0},
    {-64, 64},
    {-128, 0, 128},
    {-192, -64, 64, 192},
    {-256, -128, 0, 128, 256},
};

}  // namespace

void director::on_draw_end(engine::Canvas& c) {
  auto& w = world();
  const auto& s = state(w);
  const double W = w.view_width(), H = w.view_height();
  hud_painter p{c, w.assets(), hud_alpha};

  // Later images cover earlier ones, so each panel is drawn from post to box to label and number.
  p.image("hud_post", 0, 112, 16);
  p.image("hud_box", 1, 112, 48);
  p.image("hud_label_points", lang, 112, 70);
  p.number(std::to_string(s.score), 112, 42);

  p.image("hud_post", 0, W - 128, 16);
  p.image("hud_box", 1, W - 128, 48);
  p.image("hud_label_time", lang, W - 128, 70);
  p.number(std::to_string(play_time) + " s", W - 128, 42);

  p.image("hud_post", 0, W - 128, H - 16);
  p.image("hud_box", 0, W - 128, H - 48);
  p.image("hud_label_speed", lang, W - 128, H - 26);
  p.image("hud_speedometer", 0, W - 92, H - 54);
  p.number(std::to_string(current_speed), W - 184, H - 56);
  p.image("hud_unit", speed_m == "mph" ? 0 : 1, W - 148, H - 68);
  p.image("hud_speed_marker", 0, W - 148 + pos_speedbar, H - 51);

  // Health cells: 0 empty, 1 health, 2 the energy of a power-up that has its own.
  if (normal_car == 1) {
    // The clamp keeps the row index within the five rows of cell_offsets, even for a max_health of
    // 0 or above 5.
    const int cells = std::clamp(max_health, 1, 5);
    for (int i = 1; i <= cells; ++i)
      p.image("hud_health", s.health >= i ? 1 : 0, half_width + cell_offsets[cells - 1][i - 1], 48);
  } else {
    // A power-up's own energy is shown on five cells whatever the car's max_health.
    for (int i = 1; i <= 5; ++i)
      p.image("hud_health", power_ups_health >= i ? 2 : 0, half_width + cell_offsets[4][i - 1], 48);
  }

  if (show_cursor) {
    const engine::Touch& mouse = w.input().touch(0);
    c.circle(mouse.x, mouse.y, 8, 255, hud_alpha, false);
  }
}

bool director::call_handler(const std::string& name) {
  // Returns true only for a name it knows; tick called this way counts as a full second and sets
  // the tick timer anew.
  if (name == "hud_fade_out") hud_fade_out();
  else if (name == "count_repair") count_repair();
  else if (name == "tick") tick();
  else return false;
  return true;
}

void director::fields(engine::Fields& f) {
  f("lang", lang);
  f("speed_m", speed_m);
  f("current_speed", current_speed);
  f("pos_speedbar", pos_speedbar);
  f("background", background);
  f("vquality", vquality);
  f("hud_alpha", hud_alpha);
  f("animation", animation);
  f("last_used_lane", last_used_lane);
  f("play_time", play_time);
  f("gear_time", gear_time);
  f("max_health", max_health);
  f("normal_car", normal_car);
  f("power_ups_health", power_ups_health);
  f("half_width", half_width);
  f("repair_use", repair_use);
  f("show_cursor", show_cursor);
  f("avoided_old", avoided_old);
  f("avoided_level", avoided_level);
  f("destroyed_old", destroyed_old);
  f("destroyed_level", destroyed_level);
  f("avoided_timer", avoided_timer);
  f("avoided_timer_level", avoided_timer_level);
  f("powerups_timer", powerups_timer);
  f("powerups_timer_level", powerups_timer_level);
  f("previous_spree", previous_spree);
  f("killing_spree", killing_spree);
  f("last_kill_timer", last_kill_timer);
}

VELQUORA_REGISTER_KIND(director)

void run_layers(engine::World& w) {
  // Scenery is scheduled only if bgs_ultra agrees and a director exists; the first piece comes
  // after 2 to 5 seconds, and spawn_scenery then sets the later waits.
  if (bgs_ultra(w, 1))
    if (director* d = w.first<director>()) d->set_timer(director::scenery_timer, engine::seconds(w.random().irandom_range(2, 5)));
}

}  // namespace game
