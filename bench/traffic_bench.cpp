// The traffic under load and the autopilot: one frame of a run with a full road (about twenty
// vehicles pushing, burning and blinking), one autopilot plan against that road, and the
// autopilot's run length over twenty seeded runs of the plain first car.
#include "app/options.h"
#include "bench_options.h"
#include "app/session.h"
#include "run/autopilot.h"
#include "run/director.h"
#include "run/car_father.h"
#include "run/other_cars.h"
#include "run/player_car.h"
#include "run/service_trucks.h"
#include "run/tir_trucks.h"
#include "state/game.h"
#include "state/run_frame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

namespace {

std::unique_ptr<app::Session> run_session(uint64_t seed) {
  auto created = app::Session::create(bench::headless_run_options(seed), nullptr, false);
  if (!std::holds_alternative<std::unique_ptr<app::Session>>(created)) return nullptr;
  auto session = std::move(std::get<std::unique_ptr<app::Session>>(created));
  session->world().goto_scene("run_scene");
  for (int i = 0; i < 2; ++i) session->frame();
  return session;
}

// Keeps about twenty vehicles on the road, a few of them wrecks, so pushes and chains go on.
void fill_road(engine::World& w) {
  int n = w.count<game::car_father>();
  auto& r = w.random();
  while (n < 20) {
    const double lane = game::lanes[r.irandom_range(0, 3)];
    const double x = r.random_range(400, 1500);
    game::car_father* v = nullptr;
    switch (r.irandom_range(0, 5)) {
      case 0: v = &w.create<game::tir_trucks>(x, lane); break;
      case 1: v = &w.create<game::service_trucks>(x, lane); break;
      default: v = &w.create<game::other_cars>(x, lane); break;
    }
    v->x = x;
    if (r.irandom_range(0, 4) == 0) v->hit();
    ++n;
  }
}

void BM_dense_traffic_frame(benchmark::State& st) {
  auto session = run_session(1);
  if (!session) {
    st.SkipWithError("no session");
    return;
  }
  auto& w = session->world();
  game::state(w).health = 1000000;  // the car survives every touch
  for (auto _ : st) {
    fill_road(w);
    session->frame();
  }
  st.counters["vehicles"] = w.count<game::car_father>();
}
BENCHMARK(BM_dense_traffic_frame)->Unit(benchmark::kMicrosecond);

void BM_autopilot_plan(benchmark::State& st) {
  auto session = run_session(2);
  if (!session) {
    st.SkipWithError("no session");
    return;
  }
  auto& w = session->world();
  fill_road(w);
  const auto obstacles = game::road_obstacles(w);
  for (auto _ : st) benchmark::DoNotOptimize(game::plan_path(game::plan_car{240, 360, 95, 48, 3}, obstacles));
  st.counters["obstacles"] = static_cast<double>(obstacles.size());
}
BENCHMARK(BM_autopilot_plan)->Unit(benchmark::kMicrosecond);

// Twenty runs of the first car (one health point, agility 3), driven by the autopilot until the
// crash or ten minutes; the counters are the medians of the run time and of the speed reached.
void BM_autopilot_runs(benchmark::State& st) {
  std::vector<double> seconds_alive, speeds;
  for (auto _ : st) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      auto session = run_session(seed);
      if (!session) continue;
      auto& w = session->world();
      game::autopilot::switch_on(w);
      const auto& s = game::state(w);
      for (int f = 0; f < 600 * engine::F && s.health > 0; ++f) session->frame();
      const game::director* d = w.first<game::director>();
      seconds_alive.push_back(d ? d->play_time : s.play_time);
      speeds.push_back(s.speed);
    }
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return (v[v.size() / 2] + v[(v.size() - 1) / 2]) / 2;
  };
  st.counters["median_seconds"] = median(seconds_alive);
  st.counters["median_speed"] = median(speeds);
}
BENCHMARK(BM_autopilot_runs)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
