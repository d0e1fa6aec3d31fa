// The busiest run in the browser (bench/busy_run.h), in turns with a bare loop that replays, one
// recorded frame per browser frame, the SDL calls the game made for frames of that same run: the
// same renderer, textures and browser, nothing else. The page (game.html) chooses the turn by
// Module.benchMode ("game" or "bare") and reads what each browser frame cost the page's thread
// from Module.velquoraFrameMs; bench/web/bench.mjs drives it.
#include "busy_run.h"
#include "sdl_recorder.h"

#include "app/frame_pacer.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One game step per browser frame, whatever the browser's rate, as a display at 60 Hz gives when
// the game keeps up: the game's frames and the replayed ones are then the same work, frame for
// frame, and the browser's frame rate is the game's step rate.
class StepClock final : public app::FrameClock {
 public:
  long long now_ns() override { return now_; }
  void sleep_until_ns(long long) override {}
  void advance() { now_ += 1000000000LL / 60; }

 private:
  long long now_ = 0;
};

struct WebBench {
  bench::BusyRun run;
  std::vector<size_t> starts;  // where each recorded frame's calls begin, and one past the last
  size_t next = 0;
  StepClock* clock = nullptr;
  WebBench(app::Options options) : run(std::move(options), false, 3) {}
};

void tick(void* arg) {
  auto* b = static_cast<WebBench*>(arg);
  const bool game = EM_ASM_INT(return Module.benchMode === 'game' ? 1 : 0;) != 0;
  const double began = emscripten_performance_now();
  if (game) {
    b->clock->advance();
    auto& w = b->run.session->world();
    const long long before = w.frame_count();
    b->run.keep_busy(false);
    b->run.session->iterate();
    for (long long f = before + 1; f <= w.frame_count(); ++f)
      if (f % 60 == 0) b->run.keep_busy(true);
  } else {
    bench::replay(bench::recorder, b->starts[b->next], b->starts[b->next + 1]);
    b->next = (b->next + 1) % (b->starts.size() - 1);
  }
  EM_ASM({
    if (Module.velquoraFrameMs) Module.velquoraFrameMs.push($0);
  }, emscripten_performance_now() - began);
}

}  // namespace

int main() {
  app::Options o;
  o.seed = 20260314;
  o.locale = "en_US";
  o.date = "2026-03-14";
  o.data_dir = "/data";
  auto* b = new WebBench(o);  // lives as long as the page
  if (!b->run.error.empty()) {
    std::fprintf(stderr, "bench: %s\n", b->run.error.c_str());
    EM_ASM(Module.benchError = true;);
    return 1;
  }
  // Five seconds of the run's frames for the bare loop, which plays them over and over.
  constexpr int recorded = 300;
  b->starts = bench::record_frames(b->run, recorded);
  EM_ASM({
    Module.benchCalls = $0;
    Module.benchReady = true;
  }, static_cast<double>(bench::recorder.calls.size()) / recorded);
  auto clock = std::make_unique<StepClock>();
  b->clock = clock.get();
  b->run.session->set_clock(std::move(clock));
  emscripten_set_main_loop_arg(tick, b, 0, 0);
  return 0;
}
