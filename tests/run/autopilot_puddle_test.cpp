// The built-in driver and the puddles: it keeps clear of one it can still miss, and meets one it
// cannot with the finger on the side the slide is safe on.
#include "traffic_fixture.h"

#include "freeways/puddle.h"
#include "run/autopilot.h"
#include "run/other_cars.h"

namespace {

using namespace game;

class AutopilotPuddles : public test::TrafficTest {
 protected:
  // Oil in lane 422 with its left edge `frames_away` frames from the car's nose.
  env_oilpuddle& oil_ahead(int frames_away) {
    env_oilpuddle& p = h.world().create<env_oilpuddle>(0, 422);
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
  env_oilpuddle& p = oil_ahead(3);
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

// Boxed in beside the oil, the car spins away from the car alongside it.
TEST_F(AutopilotPuddles, meets_oil_it_cannot_miss_with_the_slide_away_from_traffic) {
  struct Case {
    double traffic_lane;
    int slide;
  };
  for (const Case c : {Case{302, 1}, Case{542, -1}}) {
    h = test::Harness();
    quiet_road("set vquality 3\n");
    park_car(422);
    // Level with the car and as fast as the road: it stays alongside for the whole spin.
    other_cars& v = place<other_cars>(car()->x, c.traffic_lane);
    v.set_hspeed(0);
    env_oilpuddle& p = oil_ahead(2);
    int direction = 0;
    autopilot::switch_on(h.world());
    for (int f = 0; f < 20 && direction == 0; ++f) {
      frames(1);
      direction = car()->spin_direction;
    }
    EXPECT_EQ(p.hit, 1) << "traffic in " << c.traffic_lane;
    EXPECT_EQ(direction, c.slide) << "traffic in " << c.traffic_lane;
  }
}

}  // namespace
