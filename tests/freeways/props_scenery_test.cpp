/*
 * Checks the scenery beside and on the road: which props each freeway may get, how they move and
 * when they are taken away. Most tests set the background on the director and call the spawn
 * function directly instead of waiting for its timer. Since the choice of prop is random, they
 * repeat the spawn many times and collect what appears. The others create props by hand, or start
 * a run by script to see whether the timer is started at all.
 */
#include "../run/traffic_fixture.h"

#include "freeways/env_city_crossroad_bg.h"
#include "freeways/env_city_crossroad_fg.h"
#include "freeways/env_city_manhole.h"
#include "freeways/env_father.h"
#include "freeways/env_railroad_train.h"
#include "run/scenery.h"

#include <set>

namespace {

using namespace game;

class Scenery : public test::TrafficTest {
 protected:
  std::vector<env_father*> props() { return h.world().all<env_father>(); }
  // The extra frame lets the world drop the removed props, so the next list holds new ones only.
  void clear_props() {
    for (env_father* p : props()) p->remove();
    frames(1);
  }
};

TEST_F(Scenery, the_spawn_table_creates_each_freeways_props) {
  quiet_road();
  struct Case {
    int background;
    std::set<std::string> kinds;  // what one firing may create
  };
  const Case cases[] = {
      {0, {}},
      {2, {}},
      {7, {"env_city_banner", "env_citypark_powerline", "env_city_manhole", "env_citypark_bus_stop"}},
      {8, {"env_race_banner", "env_racetrack_skid_marks"}},
      {9, {"env_city_banner", "env_city_crossroad_fg", "env_city_manhole"}},
      {10, {"env_city_banner", "env_city_crossroad_fg", "env_city_manhole"}},
      {11, {"env_railroad_train"}},
      {18, {"env_airport_planes"}},
      {23, {"env_paper_big", "env_paper_small"}},
      {24, {"env_starstage_stuff"}},
      {28, {"env_toy_tracks", "env_toy_sides", "env_toy_finishline"}},
      {29, {"env_sky_planes"}},
  };
  for (const Case& c : cases) {
    dir()->background = c.background;
    std::set<std::string> seen;
    // Enough firings for every kind in a row of the table to turn up, as the comparison of the
    // sets after the loop demands.
    for (int i = 0; i < 40; ++i) {
      clear_props();
      spawn_scenery(*dir());
      const int t = test::timer_of(*dir(), director::scenery_timer);
      // The wait is 2 to 8 seconds plus a part that grows with speed: at speed 10 it adds F
      // frames. The limits leave one frame for rounding.
      const double extra = state().speed * 0.1 * engine::F;
      EXPECT_GE(t, engine::seconds(2) + extra - 1) << c.background;
      EXPECT_LE(t, engine::seconds(8) + extra + 1) << c.background;
      auto made = props();
      // Checked after the timer: freeways without props create nothing, yet the timer is set again
      // all the same.
      if (c.kinds.empty()) {
        EXPECT_TRUE(made.empty()) << c.background;
        continue;
      }
      ASSERT_FALSE(made.empty()) << c.background;
      // Only the first prop is looked up, because a crossroad brings a second one, its background
      // half, which the table does not list.
      EXPECT_EQ(c.kinds.count(made[0]->kind_name()), 1u) << c.background << " " << made[0]->kind_name();
      seen.insert(made[0]->kind_name());
    }
    EXPECT_EQ(seen, c.kinds) << c.background;
  }
}

TEST_F(Scenery, the_crossroad_comes_as_two_props_at_one_point_in_one_frame) {
  quiet_road();
  dir()->background = 9;
  for (int i = 0; i < 40; ++i) {
    clear_props();
    spawn_scenery(*dir());
    auto made = props();
    // The foreground half is created first, so the first prop's kind tells whether this firing was
    // a crossroad.
    if (std::string(made[0]->kind_name()) != "env_city_crossroad_fg") {
      EXPECT_EQ(made.size(), 1u);
      continue;
    }
    ASSERT_EQ(made.size(), 2u);
    EXPECT_STREQ(made[1]->kind_name(), "env_city_crossroad_bg");
    EXPECT_DOUBLE_EQ(made[0]->x, made[1]->x);
    EXPECT_DOUBLE_EQ(made[0]->y, 368);
    EXPECT_DOUBLE_EQ(made[1]->y, 368);
    // Foreground over the traffic, background under it.
    EXPECT_LT(made[0]->depth, 0);
    EXPECT_GT(made[1]->depth, 0);
    // One crossroad is enough. Reaching the end of the loop means that none came, which counts as
    // a failure.
    return;
  }
  ADD_FAILURE() << "no crossroad in 40 spawns";
}

TEST_F(Scenery, the_train_runs_right_along_the_top_or_bottom_edge_and_leaves_with_its_wagons) {
  quiet_road();
  dir()->background = 11;
  std::set<double> edges;
  for (int i = 0; i < 30; ++i) {
    clear_props();
    spawn_scenery(*dir());
    auto* train = h.world().first<env_railroad_train>();
    ASSERT_NE(train, nullptr);
    edges.insert(train->y);
    EXPECT_DOUBLE_EQ(train->hspeed(), 24);
    EXPECT_DOUBLE_EQ(train->vspeed(), 0);
    EXPECT_DOUBLE_EQ(train->x, -256);
  }
  // Both edges must have been used, not just one that is allowed.
  EXPECT_EQ(edges, (std::set<double>{0, 720}));
  // Past the right edge it stays until its last wagon has gone too.
  auto* train = h.world().first<env_railroad_train>();
  // At speed 24 the next frame takes the engine to 2024 px past the edge, where it must still
  // exist. Three more would take it to 2096, by which time it must be gone.
  train->x = h.world().view_width() + 2000;
  const engine::Handle<env_railroad_train> alive(train);  // the instance is freed once it has gone
  frames(1);
  EXPECT_TRUE(alive);
  frames(3);
  EXPECT_FALSE(alive);
}

TEST_F(Scenery, road_props_resync_to_the_road_at_quality_1_and_above_only) {
  quiet_road();
  struct Case {
    int vquality, period;
  };
  // The period is the number of frames between two speed corrections; 0 means that the timer does
  // not run.
  for (const Case c : {Case{0, 0}, Case{1, 60}, Case{2, 30}, Case{3, 15}}) {
    state().vquality = c.vquality;
    // Set before the prop is created, because it takes both its first speed and its timer from the
    // state.
    state().speed = 12;
    auto& prop = h.world().create<env_city_manhole>(h.world().view_width() + 64, 0);
    EXPECT_DOUBLE_EQ(prop.hspeed(), -12);
    EXPECT_EQ(test::timer_of(prop, env_father::resync_timer), c.period) << c.vquality;
    state().speed = 14;
    frames(60);
    // Even the longest period of 60 has come round once by now. The expected -14.1 and not -14
    // includes the 0.1 that the road itself gains in these frames. At quality 0 the prop keeps the
    // -12 it was born with.
    EXPECT_DOUBLE_EQ(prop.hspeed(), c.period ? -14.1 : -12) << c.vquality;
    prop.remove();
  }
}

TEST_F(Scenery, props_outside_the_view_go_only_once_well_beyond_it) {
  quiet_road();
  // Quality 0 keeps the speed correction off, so both props stay where they are put.
  state().vquality = 0;
  auto& near = h.world().create<env_city_manhole>(-100, 0);
  near.y = 300;
  near.set_hspeed(0);
  auto& far = h.world().create<env_city_manhole>(-300, 0);
  far.y = 300;
  far.set_hspeed(0);
  const engine::Handle<env_city_manhole> far_alive(&far);  // the instance is freed once it has gone
  // Both are outside the view, but the limit for removal lies between 100 and 300 px beyond the
  // edge.
  frames(1);
  EXPECT_FALSE(near.removed());
  EXPECT_FALSE(far_alive);
  near.remove();
}

TEST_F(Scenery, below_top_quality_the_scenery_timer_never_starts) {
  for (int q : {2, 3}) {
    test::Harness fresh;
    fresh.world().audio().load_group(0);
    // run reports script errors as text; an empty one means that every command worked.
    ASSERT_EQ(fresh.run("set vquality " + std::to_string(q) + "\nset background 9\ngoto run_scene\nframes 2\n").error, "");
    auto* d = fresh.world().first<director>();
    ASSERT_NE(d, nullptr);
    if (q < 3) EXPECT_EQ(test::timer_of(*d, director::scenery_timer), 0);
    else EXPECT_GT(test::timer_of(*d, director::scenery_timer), 0);
  }
}

}  // namespace
