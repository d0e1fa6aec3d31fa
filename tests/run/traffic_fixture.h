// A run after the drive-in with the director's spawn timers stopped, so a test decides what is
// on the road.
#pragma once

#include "run/car_father.h"
#include "run_fixture.h"

namespace test {

// A timer read through the base, whatever the kind declares.
inline int timer_of(const engine::Instance& i, int n) { return i.timer(n); }

class TrafficTest : public RunTest {
 protected:
  // The tick stops too, so the run speed stays where a test puts it.
  void quiet_road(const std::string& before = "") {
    start_run(before);
    drive_in();
    for (int t = 0; t < engine::timer_count; ++t) dir()->set_timer(t, 0);
    // Whatever the timers spawned so far leaves the road too.
    for (engine::Instance* i : h.world().all_of_kind("car_father")) i->remove();
    for (engine::Instance* i : h.world().all_of_kind("env_father")) i->remove();
    frames(1);
  }
  template <class T>
  T& place(double x, double y) {
    T& v = h.world().create<T>(0, y);
    v.x = x;
    v.y = y;
    return v;
  }
  // Moves the player car off the lanes the test uses.
  void park_car(double y) {
    car()->y = y;
  }
};

}  // namespace test
