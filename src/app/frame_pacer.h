// Wall time for a played session: logic runs F steps a second of wall time, whatever a frame
// costs to draw. A frame runs the steps it is owed and draws once; a frame that fell far behind
// runs a few catch-up steps and lets the rest of the lost time go, so the game never plays in
// slow motion and never races to catch up on a long stall.
#pragma once

#include <memory>

namespace app {

// The wall clock the pacer reads and sleeps on; tests put one of their own in its place.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual long long now_ns() = 0;
  virtual void sleep_until_ns(long long t) = 0;
};

std::unique_ptr<FrameClock> make_steady_clock();

class FramePacer {
 public:
  // A frame that owes more steps than this runs these and drops the remainder.
  static constexpr int max_steps = 4;

  explicit FramePacer(FrameClock& clock) : clock_(&clock) {}
  void set_clock(FrameClock& clock);
  // The steps this frame runs, 0 to max_steps; they count as done once returned.
  int take_due_steps();
  // Sleeps until the next step is due (the desktop loop; a browser's loop calls on its own beat).
  void wait_for_next_step();
  // Wall time given up by frames that owed more than max_steps.
  long long dropped_ns() const { return dropped_ns_; }

 private:
  long long due_at(long long step) const;

  FrameClock* clock_;
  bool started_ = false;
  long long origin_ns_ = 0;  // when step 0 of the schedule was due
  long long steps_ = 0;      // steps taken since the origin
  long long dropped_ns_ = 0;
};

}  // namespace app
