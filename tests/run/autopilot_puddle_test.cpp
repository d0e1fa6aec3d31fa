// The built-in driver and the puddles: it keeps clear of one it can still miss, and meets one it
// cannot with the finger on the side the skid is safe on.
#include "traffic_fixture.h"

#include "run/env_oilpuddle.h"
#include "run/env_waterpuddle.h"
#include "run/autopilot.h"
#include "run/other_cars.h"

namespace {

using namespace game;

class AutopilotPuddles : public test::TrafficTest {
 protected:
  // A puddle in lane 422 with its left edge `frames_away` frames from the car's nose.
  template <class P = env_oilpuddle>
  P& puddle_ahead(int frames_away) {
    P& p = h.world().create<P>(0, 422);
    p.image_angle = 0;
    p.set_hspeed(-state().speed);
    double l, t, r, b, cl, ct, cr, cb;
    p.bbox(l, t, r, b);
    car()->bbox(cl, ct, cr, cb);
    p.x += cr - l + frames_away * state().speed;
    return p;
  }
};

// Half off the puddle's lane already, the car has time to get the rest of the way: turning back
// to pick a side for the skid drove it onto the oil.
TEST_F(AutopilotPuddles, keeps_going_off_a_puddle_it_can_still_miss) {
  quiet_road("set vquality 3\n");
  env_oilpuddle& p = puddle_ahead(3);
  double l, t, r, b, cl, ct, cr, cb;
  p.bbox(l, t, r, b);
  car()->bbox(cl, ct, cr, cb);
  // Its lower edge a few pixels over the oil's upper one.
  park_car(car()->y + t - cb + 5);
  const double start = car()->y;
  autopilot::switch_on(h.world());
  frames(60);
  EXPECT_EQ(p.hit, 0);
  EXPECT_EQ(car()->spin, 0);
  EXPECT_LT(car()->y, start);
}

// Boxed in beside a puddle, the car skids away from the car alongside it. A water slide first
// moves the car 2 px down before its side is read from the finger.
TEST_F(AutopilotPuddles, meets_a_puddle_it_cannot_miss_with_the_slide_away_from_traffic) {
  struct Case {
    bool water;
    double traffic_lane;
    int slide;
  };
  for (const Case c : {Case{false, 302, 1}, Case{false, 542, -1}, Case{true, 302, 1}, Case{true, 542, -1}}) {
    h = test::Harness();
    quiet_road("set vquality 3\n");
    park_car(422);
    // Level with the car and as fast as the road: it stays alongside for the whole skid.
    other_cars& v = place<other_cars>(car()->x, c.traffic_lane);
    v.set_hspeed(0);
    puddle& p = c.water ? static_cast<puddle&>(puddle_ahead<env_waterpuddle>(2)) : puddle_ahead<env_oilpuddle>(2);
    int direction = 0;
    autopilot::switch_on(h.world());
    for (int f = 0; f < 20 && direction == 0; ++f) {
      frames(1);
      direction = car()->spin_direction;
    }
    const std::string what = std::string(c.water ? "water" : "oil") + ", traffic in " + std::to_string(static_cast<int>(c.traffic_lane));
    EXPECT_EQ(p.hit, 1) << what;
    EXPECT_EQ(direction, c.slide) << what;
  }
}

}  // namespace
