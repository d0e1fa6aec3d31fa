// The game itself under the performance budget: a run as busy as the game gets (video quality 3,
// speed above 20, autopilot at the wheel, vehicles exploding), set up through the real session
// and scenario runner. Measured: logic per frame; the whole frame at 1280x720 at each video
// quality through the software renderer and SDL's OpenGL renderer, each beside a bare loop that
// replays the very SDL calls the game issued for recorded frames; start-up to the first drawn
// frame beside a bare program loading the same files; the peak memory of a whole busy run.
//
// The recorder (sdl_recorder.h) wraps the SDL drawing calls at link time: while recording, each
// call is kept with its arguments; otherwise it passes straight through.
#include "busy_run.h"
#include "peak_memory.h"
#include "sdl_recorder.h"

#include "app/scenario.h"
#include "app/session.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/player_car.h"
#include "state/game.h"
#include "freeways/video_quality.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>
#include <string>
#include <variant>
#include <vector>

// ---- the busiest run ---------------------------------------------------------------------

namespace {

using bench::Recorder;
using bench::SdlCall;
using bench::recorder;
using bench::record_frames;
using bench::replay;
using bench::TempDir;

namespace fs = std::filesystem;

// software and opengl draw headless (a memory surface; SDL's offscreen driver); the window_ kinds
// open a real window on the display in DISPLAY (Xvfb, see bench/window_bench).
enum class Draw { none, software, opengl, window_software, window_opengl };

bool windowed(Draw d) { return d == Draw::window_software || d == Draw::window_opengl; }

void set_driver_env(Draw draw) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  if (windowed(draw)) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", draw == Draw::window_opengl ? "opengl" : "software", 1);
  } else if (draw == Draw::opengl) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
  } else {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("SDL_RENDER_DRIVER");
  }
}

app::Options options_for(Draw draw, const std::string& save_dir = {}) {
  app::Options o;
  o.headless = draw != Draw::opengl && !windowed(draw);
  o.seed = 20260314;
  o.locale = "en_US";
  o.date = "2026-03-14";
  o.save_dir = save_dir;
  o.data_dir = VELQUORA_DATA_DIR;
  return o;
}

// The busiest run (busy_run.h) drawn the given way.
struct BusyRun : bench::BusyRun {
  BusyRun(Draw draw, int quality, bool autopilot = true)
      : bench::BusyRun((set_driver_env(draw), options_for(draw)), draw == Draw::software, quality, autopilot) {
    // Frames are timed as fast as they go; the levels that wait for the display would measure it.
    if (session) session->world().canvas().set_vsync(false);
  }
  void report(benchmark::State& state) {
    auto& w = session->world();
    state.counters["speed"] = game::state(w).speed;
    state.counters["vehicles"] = w.count<game::car_father>();
    state.counters["particles"] = w.particles().particle_count();
    state.counters["explosions"] = explosions;
    state.counters["in_run"] = w.scene() == "run_scene";
  }
};

void BM_game_logic(benchmark::State& state) {
  BusyRun run(Draw::none, 3);
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  for (auto _ : state) run.frame();
  run.report(state);
}
// The same run with nobody steering: what the autopilot's planning adds to the frame.
void BM_game_logic_no_autopilot(benchmark::State& state) {
  BusyRun run(Draw::none, 3, false);
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  for (auto _ : state) run.frame();
  run.report(state);
}
BENCHMARK(BM_game_logic_no_autopilot)->Unit(benchmark::kMicrosecond)->Iterations(3600)->Repetitions(5);

// A minute of play per repetition keeps the run at the speed it was set up for.
BENCHMARK(BM_game_logic)->Unit(benchmark::kMicrosecond)->Iterations(3600)->Repetitions(5);

void BM_game_frame(benchmark::State& state, Draw draw) {
  BusyRun run(draw, static_cast<int>(state.range(0)));
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  for (auto _ : state) run.frame();
  run.report(state);
  // To look at what was measured: VELQUORA_BENCH_SHOTS=folder keeps the last frame of each.
  if (const char* shots = std::getenv("VELQUORA_BENCH_SHOTS"); shots && draw == Draw::software)
    run.session->screenshot(std::string(shots) + "/quality" + std::to_string(state.range(0)) + ".png");
}
BENCHMARK_CAPTURE(BM_game_frame, software, Draw::software)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_game_frame, opengl, Draw::opengl)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(600);

// The SDL calls of the very frames BM_game_frame times, replayed one recorded frame per
// iteration with nothing else around them.
void BM_game_frame_bare(benchmark::State& state, Draw draw) {
  BusyRun run(draw, static_cast<int>(state.range(0)));
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  constexpr int recorded = 600;  // the frames BM_game_frame times, from the same seed
  const std::vector<size_t> starts = record_frames(run, recorded);
  size_t draws = 0;
  for (const SdlCall& c : recorder.calls)
    if (c.op == SdlCall::copy || c.op == SdlCall::copy_f || c.op == SdlCall::copy_ex_f || c.op == SdlCall::geometry ||
        c.op == SdlCall::fill_rect || c.op == SdlCall::draw_rect)
      ++draws;
  size_t k = 0;
  for (auto _ : state) {
    replay(recorder, starts[k], starts[k + 1]);
    k = (k + 1) % recorded;
  }
  state.counters["draws"] = static_cast<double>(draws) / recorded;
  for (SDL_Texture* t : recorder.kept) __real_SDL_DestroyTexture(t);
  recorder = Recorder{};
}
BENCHMARK_CAPTURE(BM_game_frame_bare, software, Draw::software)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_game_frame_bare, opengl, Draw::opengl)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(600);

// The game's frames and their bare replay taken in turns, a second of each at a time, so both
// see the same load on a shared machine: the ratio of the two sums is the figure to read. The
// game's frames are recorded while they run, which only makes them look slower.
void BM_game_frame_paired(benchmark::State& state, Draw draw) {
  BusyRun run(draw, static_cast<int>(state.range(0)));
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  using clock = std::chrono::steady_clock;
  constexpr int block = 60;
  double game_s = 0, bare_s = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto t0 = clock::now();
    const std::vector<size_t> starts = record_frames(run, block);
    const auto t1 = clock::now();
    replay(recorder, starts.front(), starts.back());
    const auto t2 = clock::now();
    for (SDL_Texture* t : recorder.kept) __real_SDL_DestroyTexture(t);
    recorder = Recorder{};
    const double g = std::chrono::duration<double>(t1 - t0).count(), b = std::chrono::duration<double>(t2 - t1).count();
    game_s += g;
    bare_s += b;
    ratios.push_back(g / b);
    state.SetIterationTime(g + b);
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["game_ms"] = 1000 * game_s / (block * static_cast<double>(state.iterations()));
  state.counters["bare_ms"] = 1000 * bare_s / (block * static_cast<double>(state.iterations()));
  state.counters["ratio"] = game_s / bare_s;
  state.counters["ratio_median"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
  run.report(state);
}
BENCHMARK_CAPTURE(BM_game_frame_paired, software, Draw::software)
    ->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_game_frame_paired, opengl, Draw::opengl)
    ->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// ---- where the software frame goes ------------------------------------------------------

// Each recorded draw call of the software frames replayed on its own and timed (the renderer's
// queue flushed after it), summed by the kind of copy SDL makes of it: whether it is scaled,
// blended, modulated, from a texture of another pixel format than the target's, and whether a
// scaled copy crosses the target's edge (SDL then scales into a temporary surface first).
void BM_software_draw_costs(benchmark::State& state) {
  BusyRun run(Draw::software, static_cast<int>(state.range(0)));
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  constexpr int recorded = 120;
  record_frames(run, recorded);
  struct Sum {
    double ms = 0;
    long long calls = 0;
    double pixels = 0;
  };
  std::map<std::string, Sum> by_kind;
  using clock = std::chrono::steady_clock;
  for (auto _ : state) {
    by_kind.clear();
    SDL_Texture* target = nullptr;
    for (size_t i = 0; i < recorder.calls.size(); ++i) {
      const SdlCall& c = recorder.calls[i];
      if (c.op == SdlCall::target) target = c.t;
      const bool draw = c.op == SdlCall::copy || c.op == SdlCall::copy_f || c.op == SdlCall::copy_ex_f ||
                        c.op == SdlCall::geometry || c.op == SdlCall::fill_rect || c.op == SdlCall::clear ||
                        c.op == SdlCall::present || c.op == SdlCall::flush;
      if (!draw) {
        replay(recorder, i, i + 1);
        continue;
      }
      std::string kind;
      double pixels = 0;
      if (c.op == SdlCall::copy_f || c.op == SdlCall::copy_ex_f || c.op == SdlCall::copy) {
        Uint32 format = 0;
        int tw = 0, th = 0;
        SDL_QueryTexture(c.t, &format, nullptr, &tw, &th);
        SDL_BlendMode blend;
        SDL_GetTextureBlendMode(c.t, &blend);
        Uint8 r, g, b, a;
        SDL_GetTextureColorMod(c.t, &r, &g, &b);
        SDL_GetTextureAlphaMod(c.t, &a);
        Uint32 target_format = SDL_PIXELFORMAT_ARGB8888;
        int target_w = 1280, target_h = 720;
        if (target) SDL_QueryTexture(target, &target_format, nullptr, &target_w, &target_h);
        const int sw = c.has_src ? c.src.w : tw, sh = c.has_src ? c.src.h : th;
        float dx = 0, dy = 0, dw = static_cast<float>(target_w), dh = static_cast<float>(target_h);
        if (c.op == SdlCall::copy && c.has_dst) dx = c.dst_i.x, dy = c.dst_i.y, dw = c.dst_i.w, dh = c.dst_i.h;
        else if (c.has_dst) dx = c.dst.x, dy = c.dst.y, dw = c.dst.w, dh = c.dst.h;
        const bool scaled = static_cast<int>(dw) != sw || static_cast<int>(dh) != sh;
        const bool edge = dx < 0 || dy < 0 || dx + dw > target_w || dy + dh > target_h;
        pixels = static_cast<double>(dw) * dh;
        kind = std::string(c.op == SdlCall::copy_ex_f ? "copy_ex" : "copy") + (scaled ? " scaled" : "") +
               (scaled && edge ? " crossing_edge" : "") +
               (blend == SDL_BLENDMODE_NONE ? " opaque" : blend == SDL_BLENDMODE_ADD ? " additive" : " blended") +
               (r != 255 || g != 255 || b != 255 || a != 255 ? " modulated" : "") +
               (format != target_format ? std::string(" format ") + SDL_GetPixelFormatName(format) : "");
      } else {
        kind = c.op == SdlCall::geometry ? "geometry" : c.op == SdlCall::fill_rect ? "fill_rect" : c.op == SdlCall::clear ? "clear" : "present/flush";
      }
      __real_SDL_RenderFlush(c.r);
      const auto t0 = clock::now();
      replay(recorder, i, i + 1);
      __real_SDL_RenderFlush(c.r);
      auto& sum = by_kind[kind];
      sum.ms += 1000 * std::chrono::duration<double>(clock::now() - t0).count();
      ++sum.calls;
      sum.pixels += pixels;
    }
  }
  for (SDL_Texture* t : recorder.kept) __real_SDL_DestroyTexture(t);
  recorder = Recorder{};
  const double n = static_cast<double>(state.iterations()) * recorded;
  for (const auto& [kind, sum] : by_kind)
    std::cerr << fmt::format("{:>8.3f} ms/frame {:>7.1f} calls/frame {:>10.0f} px/frame  {}\n", sum.ms / n,
                             static_cast<double>(sum.calls) / n, sum.pixels / n, kind);
}
BENCHMARK(BM_software_draw_costs)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- in a real window, in real time -----------------------------------------------------

double process_cpu_s() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
double thread_cpu_s() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Turn {
  double wall_s = 0, cpu_s = 0, main_cpu_s = 0;
  long long frames = 0;
  std::vector<double> intervals_ms;  // between presented frames
};

// The busiest run played as a player's window plays it, paced by wall time (the session's own
// loop: iterate, then sleep until the next step is due), in turns with a bare loop replaying in
// the same window the SDL calls, present included, of frames the game drew, paced the same way.
// Both are timed in turns of ten seconds, six of each, so they see the same load. Run it
// pinned to the CPUs the figure is for (bench/window_bench does: two).
void BM_window(benchmark::State& state, Draw draw) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display: run bench/window_bench");
    return;
  }
  BusyRun run(draw, static_cast<int>(state.range(0)));
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  auto& session = *run.session;
  auto& w = session.world();
  using clock = std::chrono::steady_clock;
  const auto since = [](clock::time_point a, clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  // The bare loop's frames: ten seconds of the same run, one step per frame.
  constexpr int recorded = 600;
  const std::vector<size_t> starts = record_frames(run, recorded);

  constexpr double turn_s = 10;
  constexpr int turns = 6;
  Turn game, bare;
  long long steps = 0, dropped_ns = 0;
  int play_time_gained = 0;
  auto* d = w.first<game::director>();
  size_t next_recorded = 0;
  for (auto _ : state) {
    for (int t = 0; t < turns; ++t) {
      // The game.
      {
        const long long step0 = w.frame_count(), drawn0 = session.drawn_frames();
        const int play0 = d ? d->play_time : 0;
        const double cpu0 = process_cpu_s(), main0 = thread_cpu_s();
        const auto t0 = clock::now();
        auto last = t0;
        session.set_clock(app::make_steady_clock());
        const long long dropped0 = session.pacer().dropped_ns();
        while (since(t0, clock::now()) < turn_s) {
          const long long before = w.frame_count(), drawn_before = session.drawn_frames();
          run.keep_busy(false);
          if (!session.iterate()) break;
          for (long long f = before + 1; f <= w.frame_count(); ++f)
            if (f % 60 == 0) run.keep_busy(true);
          if (session.drawn_frames() != drawn_before) {
            const auto now = clock::now();
            game.intervals_ms.push_back(1000 * since(last, now));
            last = now;
          }
          session.wait_for_next_step();
        }
        game.wall_s += since(t0, clock::now());
        game.cpu_s += process_cpu_s() - cpu0;
        game.main_cpu_s += thread_cpu_s() - main0;
        game.frames += session.drawn_frames() - drawn0;
        steps += w.frame_count() - step0;
        dropped_ns += session.pacer().dropped_ns() - dropped0;
        if (d && w.first<game::director>() == d) play_time_gained += d->play_time - play0;
      }
      // The bare loop, at 60 frames a second of wall time as well.
      {
        const double cpu0 = process_cpu_s(), main0 = thread_cpu_s();
        const auto t0 = clock::now();
        auto last = t0, due = t0;
        while (since(t0, clock::now()) < turn_s) {
          replay(recorder, starts[next_recorded], starts[next_recorded + 1]);
          next_recorded = (next_recorded + 1) % recorded;
          const auto now = clock::now();
          bare.intervals_ms.push_back(1000 * since(last, now));
          last = now;
          ++bare.frames;
          due += std::chrono::nanoseconds(1000000000LL / 60);
          if (due < now) due = now;
          std::this_thread::sleep_until(due);
        }
        bare.wall_s += since(t0, clock::now());
        bare.cpu_s += process_cpu_s() - cpu0;
        bare.main_cpu_s += thread_cpu_s() - main0;
      }
    }
    state.SetIterationTime(game.wall_s + bare.wall_s);
  }
  for (SDL_Texture* t : recorder.kept) __real_SDL_DestroyTexture(t);
  recorder = Recorder{};
  auto put = [&](const std::string& who, Turn& r) {
    std::sort(r.intervals_ms.begin(), r.intervals_ms.end());
    const size_t n = r.intervals_ms.size();
    const double over20 = static_cast<double>(std::count_if(r.intervals_ms.begin(), r.intervals_ms.end(), [](double v) { return v > 20; }));
    state.counters[who + "_fps"] = static_cast<double>(r.frames) / r.wall_s;
    state.counters[who + "_cpu_ms"] = 1000 * r.cpu_s / static_cast<double>(std::max(1LL, r.frames));
    state.counters[who + "_main_cpu_ms"] = 1000 * r.main_cpu_s / static_cast<double>(std::max(1LL, r.frames));
    state.counters[who + "_over20ms_pct"] = n ? 100 * over20 / static_cast<double>(n) : 0;
    state.counters[who + "_p99_ms"] = n ? r.intervals_ms[std::min(n - 1, n * 99 / 100)] : 0;
  };
  put("game", game);
  put("bare", bare);
  // The run's clock against wall time: 60 steps and one second of play_time a second.
  state.counters["steps_per_s"] = static_cast<double>(steps) / game.wall_s;
  state.counters["run_clock_s_per_s"] = play_time_gained / game.wall_s;
  state.counters["dropped_s"] = static_cast<double>(dropped_ns) / 1e9;
  run.report(state);
}
BENCHMARK_CAPTURE(BM_window, software, Draw::window_software)
    ->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_window, opengl, Draw::window_opengl)
    ->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// ---- start-up ------------------------------------------------------------------------------

// From nothing to the first frame of the boot scene drawn and presented, in a window of the
// OpenGL renderer as a player starts the game.
void BM_startup_game(benchmark::State& state) {
  set_driver_env(Draw::opengl);
  for (auto _ : state) {
    TempDir dir;
    const auto t0 = std::chrono::steady_clock::now();
    auto made = app::Session::create(options_for(Draw::opengl, dir.path.string()), "velquora_bench", false);
    auto* s = std::get_if<std::unique_ptr<app::Session>>(&made);
    if (!s) {
      state.SkipWithError(std::get<std::string>(made).c_str());
      return;
    }
    (*s)->world().frame();
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}
BENCHMARK(BM_startup_game)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// A bare SDL program reading what the game reads at start: the manifest, every atlas and
// background into a texture, both fonts, every sound file; then one frame presented.
void BM_startup_bare(benchmark::State& state) {
  set_driver_env(Draw::opengl);
  const fs::path dir = VELQUORA_DATA_DIR;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    std::ifstream in(dir / "manifest.json");
    const nlohmann::json m = nlohmann::json::parse(in);
    std::vector<std::string> images;
    for (const auto& a : m.at("atlases")) images.push_back(a.get<std::string>());
    for (const auto& [k, b] : m.at("backgrounds").items()) images.push_back(b.at("file").get<std::string>());
    std::vector<SDL_Texture*> textures;
    for (const auto& name : images) {
      SDL_Surface* raw = IMG_Load((dir / name).c_str());
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      textures.push_back(SDL_CreateTextureFromSurface(r, rgba));
      SDL_FreeSurface(rgba);
      SDL_FreeSurface(raw);
    }
    TTF_Font* fonts[2] = {TTF_OpenFont((dir / "fonts/display.ttf").c_str(), 24),
                          TTF_OpenFont((dir / "fonts/text.ttf").c_str(), 24)};
    size_t sound_bytes = 0;
    for (const auto& [k, snd] : m.at("sounds").items()) {
      std::ifstream f(dir / snd.at("file").get<std::string>(), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      sound_bytes += bytes.size();
    }
    benchmark::DoNotOptimize(sound_bytes);
    SDL_RenderClear(r);
    if (!textures.empty()) SDL_RenderCopy(r, textures[0], nullptr, nullptr);
    SDL_RenderPresent(r);
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    for (TTF_Font* f : fonts)
      if (f) TTF_CloseFont(f);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
}
BENCHMARK(BM_startup_bare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// ---- peak memory ---------------------------------------------------------------------------

// Runs in a child process of its own (started by BM_peak_memory): a minute of the busiest run
// at quality 3 through the OpenGL renderer.
void BM_peak_memory_child(benchmark::State& state) {
  if (!std::getenv("VELQUORA_BENCH_PEAK_CHILD")) {
    state.SkipWithError("only run by BM_peak_memory");
    return;
  }
  for (auto _ : state) {
    BusyRun run(Draw::opengl, 3);
    if (!run.error.empty()) std::_Exit(3);
    for (int i = 0; i < 3600; ++i) run.frame();
  }
  if (!bench::report_own_peak()) std::_Exit(3);
}
BENCHMARK(BM_peak_memory_child)->Iterations(1);

// What Mesa and SDL cost on their own (run in a child by BM_peak_memory_bare): a bare SDL
// program with the game's window and renderer, the atlases and the two backgrounds the busy run
// holds as textures, the two frame targets, and a minute of frames copying sprites from every
// atlas, scaled and rotated, into the targets and presenting them.
void BM_peak_memory_bare_child(benchmark::State& state) {
  if (!std::getenv("VELQUORA_BENCH_PEAK_CHILD")) {
    state.SkipWithError("only run by BM_peak_memory_bare");
    return;
  }
  set_driver_env(Draw::opengl);
  const fs::path dir = VELQUORA_DATA_DIR;
  for (auto _ : state) {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    IMG_Init(IMG_INIT_PNG);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) std::_Exit(3);
    std::ifstream in(dir / "manifest.json");
    const nlohmann::json m = nlohmann::json::parse(in);
    // The atlases the game holds during that run: freeway props' atlases only for their own
    // freeways, and the busy run's freeway has none.
    std::vector<std::string> images;
    const nlohmann::json freeways = m.value("atlas_freeways", nlohmann::json::array());
    for (size_t a = 0; a < m.at("atlases").size(); ++a)
      if (a >= freeways.size() || freeways[a].empty()) images.push_back(m.at("atlases")[a].get<std::string>());
    for (const char* bg : {"0", "1"}) images.push_back(m.at("backgrounds").at(bg).at("file").get<std::string>());
    std::vector<SDL_Texture*> textures;
    for (const auto& name : images) {
      SDL_Surface* s = IMG_Load((dir / name).c_str());
      if (!s) std::_Exit(3);
      textures.push_back(SDL_CreateTextureFromSurface(r, s));
      SDL_FreeSurface(s);
    }
    SDL_Texture* targets[2];
    for (auto*& t : targets) t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1280, 720);
    for (int f = 0; f < 3600; ++f) {
      SDL_SetRenderTarget(r, targets[f & 1]);
      SDL_RenderClear(r);
      SDL_RenderCopy(r, textures[textures.size() - 2], nullptr, nullptr);
      for (int i = 0; i < 150; ++i) {
        SDL_Texture* t = textures[static_cast<size_t>(i) % (textures.size() - 2)];
        const SDL_Rect src{(i * 97) % 1800, (i * 53) % 300, 160, 80};
        const SDL_FRect dst{static_cast<float>((i * 37 + f * 3) % 1200), static_cast<float>((i * 11) % 650),
                            160.0f * (1 + i % 3) / 2, 80.0f * (1 + i % 3) / 2};
        SDL_RenderCopyExF(r, t, &src, &dst, (i * 7 + f) % 360, nullptr, SDL_FLIP_NONE);
      }
      SDL_SetRenderTarget(r, nullptr);
      SDL_RenderCopy(r, targets[f & 1], nullptr, nullptr);
      SDL_RenderPresent(r);
    }
    for (auto* t : targets) SDL_DestroyTexture(t);
    for (auto* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
  }
  if (!bench::report_own_peak()) std::_Exit(3);
}
BENCHMARK(BM_peak_memory_bare_child)->Iterations(1);

// Starts the named benchmark in a child process of its own and reports that child's own peak.
void peak_memory_of(benchmark::State& state, const char* child) {
  for (auto _ : state) {
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    auto ran = bench::run_reporting_peak(
        {exe, std::string("--benchmark_filter=^") + child + "/", "--benchmark_out=/dev/null"},
        {"VELQUORA_BENCH_PEAK_CHILD=1"});
    if (!ran) {
      state.SkipWithError("cannot start the child");
      return;
    }
    if (ran->exit_code != 0 || ran->peak_kib < 0) {
      const std::string why = "the child run failed: exit code " + std::to_string(ran->exit_code) +
                              (ran->peak_kib < 0 ? ", no peak reported" : "");
      state.SkipWithError(why.c_str());
      return;
    }
    state.counters["peak_MB"] = static_cast<double>(ran->peak_kib) / 1024.0;
  }
}

void BM_peak_memory(benchmark::State& state) { peak_memory_of(state, "BM_peak_memory_child"); }
BENCHMARK(BM_peak_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_peak_memory_bare(benchmark::State& state) { peak_memory_of(state, "BM_peak_memory_bare_child"); }
BENCHMARK(BM_peak_memory_bare)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
