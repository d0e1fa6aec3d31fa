// Seeded runs driven by the autopilot, one line each, then the medians: how long the driver
// lasts and how fast the road was when it crashed. With --shots it replays each crash (runs
// are deterministic) and saves the road 45 frames before the first hit and at the hit.
#include "app/options.h"
#include "../bench_options.h"
#include "app/session.h"
#include "engine/kinds.h"
#include "run/env_oilpuddle.h"
#include "run/button_pwrup.h"
#include "run/autopilot.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/player_car.h"
#include "state/game.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace {

// One frame of the road as the driver saw it, for --trace.
std::string road_line(engine::World& w, long long frame) {
  // Without a car or a driver there is nothing to describe, and the caller prints an empty line.
  const game::player_car* p = w.first<game::player_car>();
  const game::autopilot* a = w.first<game::autopilot>();
  if (!p || !a) return "";
  // These four are reused for each box below, so the car's size is written into the line before
  // the first vehicle overwrites them.
  double l = 0, t = 0, r = 0, b = 0;
  p->bbox(l, t, r, b);
  std::string line = fmt::format("{:6} car {:.0f}x{:.0f} y {:5.1f} target {:5.1f} safe {:3} |", frame, r - l, b - t, p->y, a->target_y, a->frames_safe);
  for (game::car_father* v : w.all<game::car_father>())
    if (v->x < w.view_width() + 400 && v->bbox(l, t, r, b))
      line += fmt::format(" {}{}({:.0f},{:.0f},{:.1f},{:.0f}x{:.0f})", std::string(v->kind_name()).substr(0, 5),
                          v->alive ? "" : "*", v->x, v->y, v->hspeed(), r - l, b - t);
  for (game::puddle* d : w.all<game::puddle>())
    if (d->bbox(l, t, r, b))
      line += fmt::format(" {}{}({:.0f},{:.0f},{:.0f}x{:.0f})", dynamic_cast<game::env_oilpuddle*>(d) ? "oil" : "water",
                          d->hit ? "*" : "", d->x, d->y, r - l, b - t);
  for (game::button_pwrup* b : w.all<game::button_pwrup>())
    line += fmt::format(" | slot {} {} dis {} alpha {:.2f} dev {}", b->empty, b->pwr, b->disabled, b->alpha,
                        b->device_active);
  line += fmt::format(" phase {} wait {} | finger {} dev {}/{} spin {} dmg {} angle {:.1f}", a->slot_phase, a->slot_wait,
                      a->finger_down, p->device_active, p->device_current, p->spin, p->damageable, p->image_angle);
  if (const game::director* d = w.first<game::director>()) {
    line += " | due";
    for (int t : {game::director::car_timer, game::director::service_car_timer, game::director::service_truck_timer,
                  game::director::semi_truck_timer, game::director::bus_timer, game::director::limo_timer,
                  game::director::trailer_car_timer})
      if (d->timer(t) > 0) line += fmt::format(" {}:{}", t, d->timer(t));
    line += fmt::format(" last {}", d->last_used_lane);
  }
  return line;
}

// The outcome of one run. The time and speed are those at its end, while first_hit and hit_by
// describe the first loss of health, which need not end the run.
struct trial {
  uint64_t seed = 0;
  double seconds = 0, speed = 0;
  long long first_hit = -1;  // frame of the first lost health point
  std::string hit_by;
};

std::unique_ptr<app::Session> run_session(uint64_t seed, const std::string& car, bool pixels) {
  auto created = app::Session::create(bench::headless_run_options(seed), nullptr, pixels);
  // The variant holds either the session or the text of the error, which is why the failure branch
  // can read a string from it.
  if (!std::holds_alternative<std::unique_ptr<app::Session>>(created)) {
    fmt::print(stderr, "autopilot_trials: {}\n", std::get<std::string>(created));
    return nullptr;
  }
  auto session = std::move(std::get<std::unique_ptr<app::Session>>(created));
  // The car is chosen before the run scene is entered; an empty name keeps the one the session
  // starts with.
  if (!car.empty()) {
    auto& s = game::state(session->world());
    s.selected_car = car;
    s.cars_owned.push_back(car);
  }
  session->world().goto_scene("run_scene");
  // This frame comes before the driver is switched on and is not counted: frame 0 in play is the
  // next one.
  session->frame();
  game::autopilot::switch_on(session->world());
  return session;
}

// What the car touched when it lost health: the vehicle whose box meets the car's.
std::string touched_vehicle(engine::World& w, const game::player_car& car) {
  // The boxes are read after the frame has ended, so a gap of less than 8 still counts as a touch:
  // with the car's right edge at 300, a vehicle starting at 307 matches and one at 308 does not.
  // The first match is reported even if several are near.
  double l, t, r, b;
  if (!car.bbox(l, t, r, b)) return "nothing";
  for (game::car_father* v : w.all<game::car_father>()) {
    double vl, vt, vr, vb;
    if (v->bbox(vl, vt, vr, vb) && vl < r + 8 && vr > l - 8 && vt < b + 8 && vb > t - 8)
      return fmt::format("{} at ({:.0f}, {:.0f}), car at {:.0f}", v->kind_name(), v->x, v->y, car.y);
  }
  return fmt::format("no vehicle, car at {:.0f}", car.y);
}

// What the slots held, and what the driver did with power-ups so far.
std::string slots_line(engine::World& w) {
  // An empty slot prints as a dash. The fired and thrown numbers are the driver's totals since the
  // run began.
  std::string line = " slots:";
  for (game::button_pwrup* b : w.all<game::button_pwrup>()) line += b->empty ? " -" : fmt::format(" {}", b->pwr);
  if (const game::autopilot* a = w.first<game::autopilot>())
    line += fmt::format(", fired {} thrown {}", a->powerups_fired, a->powerups_discarded);
  return line;
}

// Plays one seeded run to the crash, the time limit or stop_at. The session is left in holder so
// the caller can go on using it afterwards. A non-null keep asks for a session with pixels and
// receives a bare pointer, valid only as long as holder owns the session. The result is empty only
// when no session could be made.
std::optional<trial> play(uint64_t seed, const std::string& car, int minutes, long long stop_at, app::Session** keep,
                          std::unique_ptr<app::Session>& holder, long long trace_from = -1, bool plans = false) {
  holder = run_session(seed, car, keep != nullptr);
  if (!holder) return std::nullopt;
  auto& w = holder->world();
  const auto& s = game::state(w);
  trial t;
  t.seed = seed;
  // Stays -1 until a frame with a car has been seen, so the first reading cannot pass for a loss.
  int health = -1;
  // stop_at is the number of frames to run, so frame N is the last one played when N + 1 is
  // passed. With -1 it never matches, as f counts up from 0.
  for (long long f = 0; f < minutes * 60LL * engine::F && s.health > 0 && f != stop_at; ++f) {
    holder->frame();
    if (trace_from >= 0 && f >= trace_from && (f - trace_from) % 3 == 0) fmt::print("{}\n", road_line(w, f));
    // Exact to the last bit, so two builds' plans can be compared byte for byte.
    if (const game::autopilot* a = plans ? w.first<game::autopilot>() : nullptr)
      fmt::print("plan {} {} {:a} {}\n", seed, f, a->target_y, a->frames_safe);
    const game::player_car* p = w.first<game::player_car>();
    // Compares with the health after the previous frame that had a car, so this must come before
    // the update below. Later losses are ignored once first_hit is set.
    if (p && health > 0 && s.health < health && t.first_hit < 0) {
      t.first_hit = f;
      t.hit_by = touched_vehicle(w, *p) + slots_line(w);
    }
    if (p) health = s.health;
  }
  const game::director* d = w.first<game::director>();
  // The director's clock is preferred; the state's own is used when no director is left.
  t.seconds = d ? d->play_time : s.play_time;
  t.speed = s.speed;
  if (keep) *keep = holder.get();
  return t;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Both indices meet in the middle for an odd count. For 1, 2, 3, 4 they are 2 and 1, giving (3 +
  // 2) / 2 = 2.5. The argument is a copy, so sorting leaves the caller's order alone.
  return (v[v.size() / 2] + v[(v.size() - 1) / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Autopilot trials: seeded runs driven by the built-in driver"};
  uint64_t first = 1, last = 20;
  std::string car, shots;
  bool trace = false, plans = false;
  int minutes = 10;
  cli.add_option("--first", first, "First seed");
  cli.add_option("--last", last, "Last seed");
  cli.add_option("--car", car, "Car to drive (a name from the dealership; default: the first car)");
  cli.add_option("--minutes", minutes, "Longest run")->check(CLI::PositiveNumber);
  cli.add_option("--shots", shots, "Folder for screenshots before and at each run's first hit");
  cli.add_flag("--trace", trace, "Print the road every third frame of the 2.5 s before each run's first hit");
  cli.add_flag("--plans", plans, "Print every frame's plan (target in hexadecimal, frames safe) before each run's line");
  CLI11_PARSE(cli, argc, argv);
  if (last < first) {
    fmt::print(stderr, "autopilot_trials: --last is below --first\n");
    return 2;
  }
  std::vector<double> seconds, speeds;
  int past_20 = 0;
  for (uint64_t seed = first; seed <= last; ++seed) {
    std::unique_ptr<app::Session> holder;
    const auto t = play(seed, car, minutes, -1, nullptr, holder, -1, plans);
    if (!t) return 1;
    fmt::print("seed {:3}  {:4.0f} s  speed {:5.2f}  first hit {}\n", seed, t->seconds, t->speed,
               t->first_hit < 0 ? std::string("none") : fmt::format("at {:.1f} s: {}", t->first_hit / 60.0, t->hit_by));
    // Shows each finished run at once, even when the output goes to a file or pipe.
    std::fflush(stdout);
    seconds.push_back(t->seconds);
    speeds.push_back(t->speed);
    past_20 += t->speed > 20;
    if (trace && t->first_hit >= 0) {
      std::unique_ptr<app::Session> again;
      // For a first hit at frame 1000 this prints frames 850, 853 and so on up to 1000. As 150 is
      // a multiple of 3, the hit itself is included unless the start was clamped to 0.
      play(seed, car, minutes, t->first_hit + 1, nullptr, again, std::max(0LL, t->first_hit - 150));
    }
    if (!shots.empty() && t->first_hit >= 0) {
      // A session cannot be wound back, so each picture takes a fresh run from the start. A hit at
      // frame 30 gives pictures of frames 0 and 30.
      for (long long at : {std::max(0LL, t->first_hit - 45), t->first_hit}) {
        app::Session* s = nullptr;
        std::unique_ptr<app::Session> again;
        play(seed, car, minutes, at + 1, &s, again);
        if (s) s->screenshot(fmt::format("{}/seed{}_{}.png", shots, seed, at));
      }
    }
  }
  fmt::print("median {:.0f} s, median final speed {:.2f}, past speed 20: {} of {}\n", median(seconds), median(speeds),
             past_20, seconds.size());
  return 0;
}
