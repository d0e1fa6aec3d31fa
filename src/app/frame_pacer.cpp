#include "app/frame_pacer.h"

#include "engine/instance.h"

#include <chrono>
#include <thread>

namespace app {

namespace {

class SteadyClock : public FrameClock {
 public:
  long long now_ns() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void sleep_until_ns(long long t) override {
    const long long wait = t - now_ns();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
  }
};

}  // namespace

std::unique_ptr<FrameClock> make_steady_clock() { return std::make_unique<SteadyClock>(); }

void FramePacer::set_clock(FrameClock& clock) {
  clock_ = &clock;
  started_ = false;
}

// Counted from an origin rather than added up slot by slot: a second is exactly F steps, with
// no rounding of 1/F s to whole nanoseconds drifting the schedule.
long long FramePacer::due_at(long long step) const {
  return origin_ns_ + step * 1000000000LL / engine::F;
}

int FramePacer::take_due_steps() {
  const long long now = clock_->now_ns();
  if (!started_) {
    started_ = true;
    origin_ns_ = now;
    steps_ = 0;
  }
  int n = 0;
  while (n < max_steps && due_at(steps_) <= now) {
    ++steps_;
    ++n;
  }
  if (due_at(steps_) <= now) {
    // Too far behind (a stall, a machine too slow to draw): the schedule restarts from now.
    dropped_ns_ += now - due_at(steps_);
    origin_ns_ = now;
    steps_ = 1;
  }
  return n;
}

void FramePacer::wait_for_next_step() { clock_->sleep_until_ns(due_at(steps_)); }

}  // namespace app
