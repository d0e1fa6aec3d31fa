/*
 * Drives single vehicles, or small groups of them, over an otherwise empty road and checks their
 * speed, lane, score, lights, engine sound and crosshair. A test that needs the road calls
 * quiet_road first, because that starts the run and clears the traffic already there, then moves
 * the player car to the lane it wants. Vehicles are then created or placed and acted on directly
 * or by stepping frames. Settings such as speed, vquality and soundfx live in the shared state, so
 * they are written before the vehicles that depend on them are made.
 */
#include "traffic_fixture.h"

#include "run/car_bus.h"
#include "run/car_limo.h"
#include "run/car_trailer.h"
#include "run/other_cars.h"
#include "run/service_cars.h"
#include "run/service_trucks.h"
#include "run/tir_trucks.h"
#include "state/car_catalogue.h"
#include "state/run_frame.h"

#include <cmath>

namespace {

using namespace game;

class TrafficVehicles : public test::TrafficTest {};

TEST_F(TrafficVehicles, each_kind_drives_ahead_of_the_road_by_its_lead) {
  quiet_road();
  park_car(542);
  state().speed = 15;
  const double W = h.world().view_width();
  struct Case {
    car_father* v;
    double lead, half_size;
  };
  // The lead is what a vehicle gains on the scrolling road: at run speed 15 a lead of 4 gives
  // hspeed -11, a lead of 1 gives -14. A half size of -1 skips the length check for other_cars,
  // whose length goes with the car picked.
  const Case cases[] = {
      {&h.world().create<other_cars>(0, 182), 4, -1},
      {&h.world().create<service_cars>(0, 182), 2, 98},
      {&h.world().create<service_trucks>(0, 182), 2, 120},
      {&h.world().create<car_bus>(0, 182), 1, 160},
      {&h.world().create<car_limo>(0, 182), 1, 160},
      {&h.world().create<tir_trucks>(0, 182), 1, 256},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.v->hspeed(), -(15 - c.lead)) << c.v->kind_name();
    if (c.half_size > 0) {
      EXPECT_DOUBLE_EQ(c.v->half_size, c.half_size) << c.v->kind_name();
    }
    // The x given at creation is overridden: the centre starts half a length past the right edge,
    // so the left bumper stands exactly on it. A bus starts at W + 160.
    EXPECT_DOUBLE_EQ(c.v->x, W + c.v->half_size) << c.v->kind_name();
    EXPECT_DOUBLE_EQ(c.v->y, 182) << c.v->kind_name();
    c.v->remove();
  }
}

TEST_F(TrafficVehicles, ordinary_cars_come_from_the_catalogue_range_of_quality_and_speed) {
  struct Case {
    int vquality;
    double speed;
    int lo, hi;
  };
  // At quality 3 the range also follows the speed, and the lower bound of a band is inclusive:
  // 11.99 still gives 0 to 19 while 12 gives 3 to 29, and 19.99 gives 18 to 40 while 20 gives 32
  // to 42.
  const Case cases[] = {
      {0, 25, 0, 10}, {1, 25, 0, 20},  {2, 25, 0, 30},  {3, 10, 0, 19},  {3, 11.99, 0, 19},
      {3, 12, 3, 29}, {3, 15, 9, 40},  {3, 18, 18, 40}, {3, 19.99, 18, 40}, {3, 20, 32, 42},
  };
  for (const Case& c : cases) EXPECT_EQ(traffic_car_range(c.vquality, c.speed), std::make_pair(c.lo, c.hi));

  quiet_road();
  park_car(542);
  state().vquality = 3;
  state().speed = 20;
  // One creation shows one pick only, so sixty are sampled against the inclusive range 32 to 42.
  // Each car is removed before the next so that they never meet.
  for (int i = 0; i < 60; ++i) {
    auto& v = h.world().create<other_cars>(0, 182);
    const auto index = car_index(v.car_name);
    ASSERT_TRUE(index.has_value()) << v.car_name;
    EXPECT_GE(*index, 32);
    EXPECT_LE(*index, 42);
    EXPECT_EQ(v.car_sprite, car_catalogue[static_cast<size_t>(*index)].sprite);
    v.remove();
  }
}

TEST_F(TrafficVehicles, two_alive_cars_in_one_lane_end_at_the_faster_speed_and_separate) {
  quiet_road();
  park_car(542);
  auto& front = place<other_cars>(700, 182);
  // The centres are one half size apart, less than the two half lengths together, so the cars
  // overlap from the start. The one on the right also closes in, at -9 against -3; the value
  // nearer zero is the faster car, as it falls behind the road's scroll the least.
  auto& back = place<other_cars>(front.x + front.half_size, 182);
  front.set_hspeed(-3);
  back.set_hspeed(-9);
  frames(1);
  EXPECT_DOUBLE_EQ(front.hspeed(), -3);
  EXPECT_DOUBLE_EQ(back.hspeed(), -3);
  // While they overlap each moves 4 px away from the other per frame, on top of its motion.
  const double gap_before = back.x - front.x;
  frames(1);
  EXPECT_GE(back.x - front.x, gap_before + 8 - 1e-9);
  // The frame limit makes cars that never part fail the check below instead of hanging the test.
  for (int i = 0; i < 60 && front.overlaps(back); ++i) frames(1);
  EXPECT_FALSE(front.overlaps(back));
  EXPECT_EQ(front.alive + back.alive, 2);
  EXPECT_EQ(front.exploded + back.exploded, 0);
}

TEST_F(TrafficVehicles, a_trailer_hooks_behind_its_car_and_can_be_hit_after_the_car_has_gone) {
  quiet_road();
  park_car(542);
  auto& car = place<other_cars>(900, 182);
  car.attach_trailer();
  ASSERT_EQ(h.world().count<car_trailer>(), 1);
  car_trailer& t = *h.world().first<car_trailer>();
  EXPECT_EQ(car.has_trailer, 1);
  // Hooking up moves the car 220 px to the right, from 900 to 1120. The trailer's centre then sits
  // 105 px behind the car's left end, which is its rear since traffic drives to the right.
  EXPECT_DOUBLE_EQ(car.x, 1120);
  EXPECT_DOUBLE_EQ(t.x, 1120 - car.half_size - 105);
  EXPECT_DOUBLE_EQ(t.hspeed(), car.hspeed());
  EXPECT_EQ(t.dad.get(), &car);
  // Car and trailer touch at the hitch without crashing into each other.
  frames(5);
  EXPECT_EQ(car.alive + t.alive, 2);
  EXPECT_EQ(car.exploded + t.exploded, 0);

  car.remove();
  EXPECT_FALSE(t.dad);
  t.hit();
  EXPECT_EQ(t.alive, 0);
  // Read after the knock-out, so the 75 points come from the explosion alone; a trailer that is no
  // longer alive can still explode and score.
  const int score = state().score;
  t.explode();
  EXPECT_EQ(state().score - score, 75);
}

TEST_F(TrafficVehicles, a_knocked_out_trailer_unhooks_its_car) {
  quiet_road();
  park_car(542);
  auto& car = place<other_cars>(900, 182);
  car.attach_trailer();
  car_trailer& t = *h.world().first<car_trailer>();
  t.hit();
  EXPECT_EQ(car.has_trailer, 0);
}

// The pair touches at the hitch, so a wreck on either side must not take the other with it; a
// stranger running into the same wreck still goes up.
TEST_F(TrafficVehicles, a_wrecked_trailer_or_car_does_not_set_off_its_partner_but_sets_off_others) {
  struct Case {
    const char* name;
    bool wreck_trailer;  // else the towing car
    bool explode;        // else knocked out
    int points;          // from the wreck itself
  };
  const Case cases[] = {
      {"trailer exploded", true, true, 75},
      {"trailer knocked out", true, false, 0},
      {"car exploded", false, true, 50},
      {"car knocked out", false, false, 0},
  };
  for (const Case& c : cases) {
    // Starting over for each case keeps the wreck, partner and stranger of the previous one out of
    // the collisions.
    quiet_road();
    park_car(542);
    auto& car = place<other_cars>(900, 302);
    car.attach_trailer();
    car_trailer& t = *h.world().first<car_trailer>();
    frames(1);
    const int score = state().score, destroyed = state().score_cars_destroyed;
    // Both branches of the conditional need a common type; casting one to the base lets the other
    // convert by itself and binds the reference to the real object, not a copy.
    car_father& wreck = c.wreck_trailer ? static_cast<car_father&>(t) : car;
    car_father& partner = c.wreck_trailer ? static_cast<car_father&>(car) : t;
    if (c.explode) {
      wreck.explode();
    } else {
      wreck.hit();
    }
    // Half a second of contact at the hitch, long enough for a chain reaction to show up in the
    // partner, the score or the destroyed count.
    frames(30);
    EXPECT_EQ(partner.exploded, 0) << c.name;
    EXPECT_EQ(state().score - score, c.points) << c.name;
    EXPECT_EQ(state().score_cars_destroyed - destroyed, c.explode ? 1 : 0) << c.name;
    EXPECT_EQ(car.has_trailer, c.wreck_trailer ? 0 : 1) << c.name;  // unhooked: the normal right-edge limit

    // A car that touches the wreck on its free side (behind a trailer, ahead of a car) explodes.
    auto& stranger = place<other_cars>(0, wreck.y);
    const double reach = stranger.half_size;  // its bumper at the wreck's centre, however it is turned
    stranger.x = c.wreck_trailer ? wreck.x - reach : wreck.x + reach;
    frames(2);
    EXPECT_EQ(stranger.exploded, 1) << c.name;
  }
}

TEST_F(TrafficVehicles, knocked_out_heavy_vehicles_keep_their_lane_and_others_slide_aside) {
  quiet_road();
  park_car(542);
  state().speed = 16;
  struct Case {
    const char* kind;
    bool slides;
    double velocity_factor;  // of -speed once knocked out
  };
  // At speed 16 a factor of 1 gives -16, a vehicle standing still on the road, while 0.5 gives -8,
  // one still rolling forward at half the road's speed.
  const Case cases[] = {
      {"car_bus", false, 1},       {"car_limo", false, 1},      {"tir_trucks", false, 1},
      {"other_cars", true, 0.5},   {"service_cars", true, 0.5}, {"service_trucks", true, 1},
      {"car_trailer", true, 1},
  };
  for (const Case& c : cases) {
    auto* v = dynamic_cast<car_father*>(h.world().create_kind(c.kind, 0, 302));
    // Starting at 1200 leaves room for the 63 frames below: at 16 px each they cover 1008 px, so
    // the vehicle is still in view at about 192.
    v->x = 1200;
    v->y = 302;
    v->collision_goup = 1;
    v->hit();
    EXPECT_DOUBLE_EQ(v->hspeed(), -16 * c.velocity_factor) << c.kind;
    EXPECT_EQ(v->brake_lights, 1) << c.kind;
    frames(3);
    if (c.slides) {
      // Three frames of sliding at 8 px and turning at 2 degrees give 24 px and 6 degrees.
      EXPECT_DOUBLE_EQ(v->y, 302 - 24) << c.kind;
      EXPECT_DOUBLE_EQ(v->image_angle, 6) << c.kind;
    } else {
      EXPECT_DOUBLE_EQ(v->y, 302) << c.kind;
      EXPECT_DOUBLE_EQ(v->image_angle, 0) << c.kind;
    }
    frames(30);  // held inside the road band
    EXPECT_GE(v->y, road_top + v->half_height - 1e-9) << c.kind;
    // The hazard lights blink every half second.
    const int lit = v->alarmlights;
    frames(30);
    EXPECT_NE(v->alarmlights, lit) << c.kind;
    v->remove();
  }
}

TEST_F(TrafficVehicles, service_types_without_lights_have_none_and_the_others_blink_two_phases) {
  for (int type = 0; type <= 5; ++type)
    EXPECT_EQ(service_car_lamps(type) == nullptr, type >= 4) << "service car " << type;
  for (int type = 3; type <= 12; ++type)
    EXPECT_EQ(service_truck_lamps(type) == nullptr, type == 9 || type == 10 || type == 12) << "truck " << type;
  // The riot van's second phase flashes from the rear while its lamp stays in front.
  const lamp_layout* riot = service_truck_lamps(11);
  EXPECT_DOUBLE_EQ(riot->b.lamps[0].dx, 54);
  EXPECT_DOUBLE_EQ(riot->b.flashes[0].dx, -92);

  quiet_road();
  park_car(542);
  state().vquality = 2;
  auto& lit = place<service_cars>(1000, 182);
  lit.type = 0;
  auto& dark = place<service_cars>(1000, 422);
  dark.type = 4;
  // Counted once both vehicles stand on the road, so a rise of exactly one means the lit car
  // flashed and the dark one added nothing.
  const int particles = h.world().particles().particle_count();
  frames(6);  // the light timer's first firing, 0.1 s in
  EXPECT_EQ(lit.draw_lights, 1);
  EXPECT_EQ(h.world().particles().particle_count(), particles + 1);
  frames(24);
  EXPECT_EQ(lit.draw_lights, 0);
  EXPECT_EQ(dark.current_phase(), nullptr);
  // During the roll-out the lights glare steadily: no more flashes, the phase still flips.
  lit.show_fixed_super_lights = 1;
  const int before = h.world().particles().particle_count();
  frames(24);
  EXPECT_EQ(lit.draw_lights, 1);
  // Not an equality, since older flashes may expire during these frames; the count just must not
  // grow.
  EXPECT_LE(h.world().particles().particle_count(), before);
  // Knocked out, the lights stop.
  lit.hit();
  frames(48);
  EXPECT_EQ(test::timer_of(lit, car_father::light_timer), 0);
}

TEST_F(TrafficVehicles, engines_loop_on_positional_emitters_only_with_sound_effects_on) {
  quiet_road();
  park_car(542);
  // Empties the list of started sounds, so the next read holds only what the new car starts.
  h.world().audio().take_started();
  auto& loud = place<other_cars>(700, 182);
  auto started = h.world().audio().take_started();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].sound, loud.engine_type);
  EXPECT_TRUE(started[0].loop);
  EXPECT_EQ(started[0].emitter, loud.engine);
  EXPECT_NE(loud.engine_sound, -1);

  state().soundfx = 0;
  auto& quiet = place<other_cars>(700, 422);
  EXPECT_EQ(quiet.engine_sound, -1);
  EXPECT_TRUE(h.world().audio().take_started().empty());
  state().soundfx = 6;
  // A car placed while effects were off has no engine sound until it is resumed; the setting of 6
  // then becomes a gain of 0.6.
  quiet.resume_engine();
  EXPECT_NE(quiet.engine_sound, -1);
  EXPECT_DOUBLE_EQ(quiet.gain, 0.6);

  // The explosion silences the engine and plays its blast.
  loud.explode();
  EXPECT_EQ(loud.engine_sound, -1);
  bool blast = false;
  // Other sounds may start along with the blast, so the whole list is searched.
  for (const auto& s : h.world().audio().take_started()) blast = blast || s.sound == 16;
  EXPECT_TRUE(blast);
}

TEST_F(TrafficVehicles, the_crosshair_zooms_in_and_fades_in_over_half_a_second) {
  quiet_road();
  park_car(542);
  auto& v = place<other_cars>(900, 182);
  v.show_crosshair();
  EXPECT_EQ(v.ch_visible, 1);
  EXPECT_DOUBLE_EQ(v.ch_size, 4);
  // Thirty frames take the size from 4 to 0 and the alpha up to 1. Both are sums of small steps,
  // hence the tolerance. Ten frames later the alpha is still 1, while the angle has gone on by one
  // degree a frame to 40.
  frames(30);
  EXPECT_NEAR(v.ch_alpha, 1, 1e-9);
  EXPECT_NEAR(v.ch_size, 0, 1e-9);
  frames(10);
  EXPECT_NEAR(v.ch_alpha, 1, 1e-9);
  EXPECT_DOUBLE_EQ(v.ch_angle, 40);
}

TEST_F(TrafficVehicles, the_player_car_knocks_an_alive_vehicle_out_and_loses_a_point) {
  quiet_road();
  car()->y = 302;
  const int health = state().health;
  auto& v = place<other_cars>(car()->x + 250, 302);
  // Stops at the knock-out, so later contact with the same vehicle cannot blur the health count.
  for (int i = 0; i < 30 && v.alive; ++i) frames(1);
  EXPECT_EQ(v.alive, 0);
  EXPECT_EQ(v.exploded, 0);
  // Health does not drop below zero: 3 becomes 2, but 0 stays 0.
  EXPECT_EQ(state().health, health - 1 > 0 ? health - 1 : 0);
}

}  // namespace
