// The browser calls us once per display refresh (requestAnimationFrame); the session's pacer
// decides how many game steps each call runs (60 a second of wall time, whatever the display's
// rate), so nothing here keeps time.
#include "platform/main_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace platform {

namespace {

struct Loop {
  std::function<bool()> iterate;
  std::function<long long()> frame_count;
  long long calls = 0;
  bool drawn = false;
};

void tick(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  if (loop->calls == 0) {
    // The page may have been laid out after the window was made: let SDL read the canvas's
    // size again, as a resize would.
    EM_ASM(window.dispatchEvent(new Event('resize')););
  }
  const double began = emscripten_performance_now();
  const bool more = loop->iterate();
  ++loop->calls;
  // The benchmark reads what each call cost the page's thread; tests wait on game frames.
  EM_ASM({
    Module.velquoraFrames = $1;
    if (Module.velquoraFrameMs) Module.velquoraFrameMs.push($0);
  }, emscripten_performance_now() - began, more ? static_cast<double>(loop->frame_count()) : -1.0);
  if (!more) {
    // A page cannot close itself: it offers to start again instead.
    emscripten_cancel_main_loop();
    EM_ASM(if (Module.onGameEnd) Module.onGameEnd(););
    return;
  }
  // The page takes its loading screen away once the game has drawn a frame.
  if (!loop->drawn && more && loop->frame_count() > 0) {
    loop->drawn = true;
    EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
  }
}

}  // namespace

void show_start_progress(double fraction) {
  EM_ASM({
    if (Module.onStartProgress) Module.onStartProgress($0);
  }, fraction);
}

void run_frames(std::function<bool()> iterate, std::function<void()>, std::function<long long()> frame_count) {
  // Lives as long as the page: the browser keeps calling after this function is gone.
  auto* loop = new Loop{std::move(iterate), std::move(frame_count)};
  emscripten_set_main_loop_arg(tick, loop, 0, 1);
}

}  // namespace platform
