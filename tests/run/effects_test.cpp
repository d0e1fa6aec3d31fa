// The effect objects in a running scene.
#include "run/pwrup_ring.h"
#include "run/pwrup_shield_1.h"
#include "run/pwrup_slow_1.h"
#include "run/pwrup_slow_5.h"
#include "run/pwrup_drunk.h"
#include "run/pwrup_change_car.h"
#include "run/pwrup_jet.h"
#include "run/pwrup_rocket.h"
#include "run/pwrup_jump.h"
#include "run/pwrup_hover.h"
#include "run/car_trailer.h"
#include "run/powerup_fixture.h"

namespace {

// Scale of the car at the frames given, counted from the frame the effect was created in.
template <class Lift>
std::vector<double> lift_sizes(test::RunFixture& f, std::initializer_list<int> at) {
  // The frames in `at` must ascend, since the loop runs just the difference to the last one: {30,
  // 60, 90} is three runs of 30.
  f.w().create<Lift>(f.car().x, f.car().y);
  std::vector<double> out;
  int now = 0;
  for (int frame : at) {
    f.frames(frame - now);
    now = frame;
    out.push_back(f.car().size);
  }
  return out;
}

TEST(Lifts, jump_scale_timeline_and_locks) {
  test::RunFixture f(2, 21);
  f.frames(120);
  const auto sizes = lift_sizes<game::pwrup_jump>(f, {30, 60, 90});
  EXPECT_NEAR(sizes[0], 1.4, 0.02);
  EXPECT_NEAR(sizes[1], 1.6, 0.02);
  EXPECT_NEAR(sizes[2], 1.4, 0.02);
  EXPECT_EQ(f.car().damageable, 0);
  for (auto* s : f.slots()) EXPECT_EQ(s->disabled, 1);
  EXPECT_GT(f.car().shadow_offset_x, 30);
  // Frame 120 is the landing: by then the scale is back at exactly 1, and the car and its slots
  // are unlocked.
  f.frames(30);
  EXPECT_EQ(f.car().size, 1);
  EXPECT_EQ(f.car().damageable, 1);
  EXPECT_EQ(f.car().shadow_offset_x, 0);
  for (auto* s : f.slots()) EXPECT_EQ(s->disabled, 0);
  f.frames(61);
  EXPECT_EQ(f.w().count<game::pwrup_jump>(), 0);
}

// The scale swings between 1.4 and 1.6 once a second, while a cell goes every 60 frames: one has
// gone by frame 90, which leaves 4. Five cells make the hover last 300 frames.
TEST(Lifts, hover_bobs_and_counts_its_cells_down) {
  test::RunFixture f;
  f.frames(120);
  f.w().create<game::pwrup_hover>(f.car().x, f.car().y);
  // Checked with no frame run in between: the hover takes effect as it is created.
  EXPECT_EQ(f.dir().normal_car, 0);
  EXPECT_EQ(f.dir().power_ups_health, 5);
  struct Step {
    int frame;
    double size;
    int cells;
  } steps[] = {{30, 1.4, 5}, {60, 1.6, 4}, {90, 1.4, 4}, {120, 1.6, 3}, {150, 1.4, 3}, {180, 1.6, 2}, {240, 1.6, 1}, {270, 1.4, 1}};
  int now = 0;
  for (const auto& s : steps) {
    f.frames(s.frame - now);
    now = s.frame;
    EXPECT_NEAR(f.car().size, s.size, 0.03) << s.frame;
    EXPECT_EQ(f.dir().power_ups_health, s.cells) << s.frame;
    EXPECT_EQ(f.car().damageable, 0);
  }
  f.frames(300 - now);
  EXPECT_EQ(f.car().size, 1);
  EXPECT_EQ(f.dir().normal_car, 1);
  EXPECT_EQ(f.car().damageable, 1);
}

TEST(Lifts, airborne_car_takes_no_pickup_and_fires_no_slot) {
  test::RunFixture f(1, 21);
  f.frames(120);
  f.w().create<game::pwrup_jump>(f.car().x, f.car().y);
  f.frames(30);
  auto& p = f.w().create<game::pwup>(0, 0);
  p.x = f.car().x;
  p.y = f.car().y;
  p.power_up = 6;
  p.type = game::kind_instant;
  // The tap lands on the one slot, whose power-up 21 must still be there afterwards.
  f.script("tap 64 360\n");
  EXPECT_EQ(p.hit, 0);
  EXPECT_EQ(f.w().count<game::pwrup_rocket>(), 0);
  EXPECT_EQ(f.slots()[0]->pwr, 21);
}

// The band runs from 30 % to 70 % of the view width, and the outer spots sit one per cent either
// side of its edges. Strikes last while the jet itself is no further than 60 %.
TEST(Jet, strikes_only_the_middle_band_while_over_it) {
  test::RunFixture f;
  const double W = f.w().view_width();
  struct Spot {
    double share;
    bool destroyed;
  } spots[] = {{0.29, false}, {0.31, true}, {0.5, true}, {0.69, true}, {0.71, false}};
  std::vector<game::other_cars*> cars;
  int lane = 0;
  // Lanes repeat after four, so the first and fifth car share one, far apart in x.
  for (const auto& s : spots) cars.push_back(&f.parked_car(W * s.share, game::lanes[lane++ % 4]));
  auto& jet = f.w().create<game::pwrup_jet>(-270, f.w().view_height() / 2.0);
  while (jet.x <= W * 0.6) f.frames(1);
  for (size_t i = 0; i < cars.size(); ++i) {
    cars[i]->set_hspeed(0);
    EXPECT_EQ(cars[i]->exploded, spots[i].destroyed ? 1 : 0) << spots[i].share;
  }
  // Once the jet is past 60 % the band is safe again.
  auto& late = f.parked_car(W * 0.5, game::lanes[1]);
  // The car stands at 50 %, inside the band, so it is the jet's position that spares it.
  f.frames(2);
  EXPECT_EQ(late.exploded, 0);
}

TEST(Rockets, homing_rocket_chases_its_wreck_then_the_nearest) {
  test::RunFixture f;
  auto& far_car = f.parked_car(1200, game::lanes[0]);
  auto& near_car = f.parked_car(800, game::lanes[3]);
  auto& rocket = f.w().create<game::pwrup_rocket>(400, 360);
  // The homing rocket is given picture 1 and a target by hand; the straight one in the next test
  // gets neither.
  rocket.image_index = 1;
  rocket.target = engine::Handle<game::car_father>(&far_car);
  f.frames(1);
  // The target stays the far car although another is nearer: a new one is chosen when the old one
  // is gone from the world, not when it explodes.
  EXPECT_EQ(rocket.target.id(), far_car.id());
  EXPECT_NEAR(rocket.speed(), 8, 1e-9);
  far_car.explode();
  f.frames(1);
  EXPECT_EQ(rocket.target.id(), far_car.id());  // the wreck is still on the road
  far_car.remove();
  f.frames(1);
  EXPECT_EQ(rocket.target.id(), near_car.id());
  // Directions are in degrees with 270 straight down, so a value above it points down and to the
  // right.
  EXPECT_GT(rocket.direction(), 270);  // turning down towards the bottom lane
  near_car.remove();
  f.frames(1);
  EXPECT_EQ(rocket.target.id(), -1);
}

TEST(Rockets, straight_rocket_is_used_up_on_the_first_vehicle_wrecks_included) {
  test::RunFixture f;
  auto& wreck = f.parked_car(700, 360);
  wreck.hit();
  wreck.explode();
  auto& behind = f.parked_car(900, 360);
  auto& rocket = f.w().create<game::pwrup_rocket>(400, 360);
  f.frames(60);
  // The wreck at 700 spends the rocket, so the car behind it at 900 on the same line is spared.
  EXPECT_EQ(rocket.hit, 1);
  EXPECT_FALSE(rocket.visible);
  EXPECT_EQ(behind.exploded, 0);
}

// Only a caravan (the trailer's picture 1) counts, whichever of the rocket power-ups hits it.
TEST(Rockets, a_rocket_that_hits_a_caravan_unlocks_they_approve) {
  struct Case {
    int power_up, picture;
  };
  const Case cases[] = {{20, 1}, {21, 1}, {22, 1}, {21, 2}, {22, 2}};
  constexpr size_t they_approve = 3;
  for (const Case& c : cases) {
    // A new run for each case: an achievement unlocked by an earlier one would spoil the cases
    // that expect 0.
    test::RunFixture f(1, c.power_up);
    f.frames(120);  // driven in: the slots fire
    auto& trailer = f.w().create<game::car_trailer>(0, 0);
    trailer.x = 900;
    trailer.y = f.car().y;
    // Standing still on the car's own line, the trailer is also met by a rocket that flies
    // straight ahead.
    trailer.set_hspeed(0);
    trailer.image_index = c.picture;
    f.script("tap 64 360\nframes 120\n");  // the homing missile flies at half speed
    EXPECT_EQ(trailer.exploded, 1) << c.power_up << " on picture " << c.picture;
    EXPECT_EQ(f.s().list_achievement.at(they_approve), c.picture == 1 ? 1 : 0)
        << c.power_up << " on picture " << c.picture;
  }
}

// One effect takes 1 off the speed and the other 5, both held at 10: 14.9 - 5 would be 9.9 and
// becomes 10. The larger one also costs a health point, and with just one left it changes neither
// speed nor health.
TEST(SlowDowns, never_below_ten) {
  struct Case {
    bool by_five;
    double speed;
    int health;
    double expected;
    int health_after;
  } cases[] = {
      {false, 10.5, 3, 10, 3}, {false, 12.25, 3, 11.25, 3}, {false, 11, 3, 10, 3},
      {true, 14.9, 3, 10, 2},  {true, 17, 3, 12, 2},        {true, 17, 1, 17, 1},  // spent without effect
  };
  for (const auto& c : cases) {
    test::RunFixture f;
    f.s().speed = c.speed;
    f.s().health = c.health;
    // A pickup already rolling with the road must take the new speed at once, as no frame runs
    // before the checks.
    auto& rolling = f.w().create<game::pwup>(0, 0);
    rolling.run = 1;
    if (c.by_five) f.w().create<game::pwrup_slow_5>(0, 0);
    else f.w().create<game::pwrup_slow_1>(0, 0);
    EXPECT_DOUBLE_EQ(f.s().speed, c.expected) << c.speed;
    EXPECT_EQ(f.s().health, c.health_after) << c.speed;
    if (c.expected != c.speed) {
      EXPECT_DOUBLE_EQ(rolling.hspeed(), -c.expected);
    }
  }
}

TEST(SlowDowns, overlay_is_gone_after_100_frames) {
  test::RunFixture f;
  f.s().speed = 15;
  f.w().create<game::pwrup_slow_1>(0, 0);
  f.frames(99);
  EXPECT_EQ(f.w().count<game::pwrup_slow_1>(), 1);
  f.frames(2);
  EXPECT_EQ(f.w().count<game::pwrup_slow_1>(), 0);
}

TEST(ChangeCar, the_bus_form_ends_with_health_undone) {
  test::RunFixture f;
  f.frames(120);
  const int own_sprite = f.car().car_sprite;
  const double own_half_width = f.car().half_width;
  f.s().health = 1;
  auto& change = f.w().create<game::pwrup_change_car>(f.car().x, f.car().y);
  change.car = 1;
  // transform() goes by `car`, so the form has to be set first.
  change.transform();
  EXPECT_EQ(f.car().car, 1);
  EXPECT_EQ(f.car().max_speed, 3);
  EXPECT_GT(f.car().half_width, own_half_width);
  // Stands for damage taken as a bus: when the form ends, the health is back at 1, its value from
  // before the change.
  f.s().health = 0;
  // Cells go at one a second: 3 of the 5 are left after two seconds, and the form ends after five.
  f.frames(engine::seconds(2));
  EXPECT_EQ(f.dir().power_ups_health, 3);
  f.frames(engine::seconds(3));
  EXPECT_EQ(f.car().car, 0);
  EXPECT_EQ(f.s().health, 1);
  EXPECT_EQ(f.car().car_sprite, own_sprite);
  EXPECT_DOUBLE_EQ(f.car().half_width, own_half_width);
  EXPECT_EQ(f.dir().normal_car, 1);
  for (auto* s : f.slots()) EXPECT_EQ(s->disabled, 0);
}

TEST(ChangeCar, the_semi_truck_counts_a_cell_every_other_second) {
  test::RunFixture f;
  auto& change = f.w().create<game::pwrup_change_car>(f.car().x, f.car().y);
  change.car = 2;
  change.transform();
  for (int second = 1; second <= 9; ++second) {
    f.frames(engine::F);
    // Integer division makes a cell last two seconds: 5 - 3 / 2 = 4 after second 3 and 5 - 9 / 2 =
    // 1 after second 9, so the form ends at ten.
    EXPECT_EQ(f.dir().power_ups_health, 5 - second / 2) << second;
    EXPECT_EQ(f.car().car, 2);
  }
  f.frames(engine::F);
  EXPECT_EQ(f.car().car, 0);
}

// A result of 1 pushes the vehicle up, 0 down. Around the middle a vehicle level with the ring or
// above it goes up and one below goes down: a ring at 360 sends 300 and 360 up and 420 down. Near
// the road's edges the vehicle's side no longer counts: the shield pushes towards the near edge
// and the shockwave away from it, so a ring at 520 sends a vehicle at 500 down with the shield and
// up with the shockwave.
TEST(Rings, push_bands) {
  struct Case {
    double ring_y, vehicle_y;
    int shield, shockwave;
  } cases[] = {
      {180, 120, 1, 0}, {180, 250, 1, 0},  // top: shields up, shockwave down
      {200, 300, 1, 0}, {240, 300, 0, 0}, {240, 200, 1, 1},
      {360, 300, 1, 1}, {360, 360, 1, 1}, {360, 420, 0, 0},
      {480, 420, 1, 1}, {500, 540, 0, 1}, {520, 500, 0, 1}, {560, 500, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::shield_push_up(c.ring_y, c.vehicle_y), c.shield) << c.ring_y << " " << c.vehicle_y;
    EXPECT_EQ(game::shockwave_push_up(c.ring_y, c.vehicle_y), c.shockwave) << c.ring_y << " " << c.vehicle_y;
  }
}

TEST(Rings, one_hit_shield_breaks_on_its_first_vehicle) {
  test::RunFixture f;
  f.frames(120);
  auto& shield = f.w().create<game::pwrup_shield_1>(f.car().x, f.car().y);
  EXPECT_EQ(f.car().damageable, 0);
  f.frames(30);
  auto& v = f.parked_car(f.car().x + 40, f.car().y);
  f.frames(1);
  EXPECT_EQ(v.alive, 0);
  // The first vehicle ends the protection at once, while the shield object gets about half a
  // second more to disappear.
  EXPECT_EQ(shield.deactivate, 1);
  EXPECT_EQ(f.car().damageable, 1);
  f.frames(31);
  EXPECT_EQ(f.w().count<game::pwrup_shield_1>(), 0);
}

TEST(Drunk, lasts_until_a_collision_plus_a_second) {
  test::RunFixture f;
  auto& d = f.w().create<game::pwrup_drunk>(0, 0);
  EXPECT_EQ(f.car().inverted_controls, 1);
  f.frames(108);
  EXPECT_EQ(d.color, game::rgb(255, 0, 0));  // a full turn of the wheel
  EXPECT_EQ(d.open, 0);
  // Another 600 frames change nothing: time alone does not end the effect.
  f.frames(600);
  EXPECT_EQ(f.car().inverted_controls, 1);
  // Starts the last second and does not end the effect itself: the controls are still inverted
  // after 59 frames and normal after 60.
  game::sober_up(f.w());
  f.frames(59);
  EXPECT_EQ(f.car().inverted_controls, 1);
  f.frames(1);
  EXPECT_EQ(f.car().inverted_controls, 0);
  EXPECT_EQ(f.w().count<game::pwrup_drunk>(), 0);
}

}  // namespace
