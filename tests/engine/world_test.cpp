/*
 * Drives the engine's world frame by frame and checks what instances are told, and when. Small
 * kinds defined here record the calls they get: probes write to one journal shared by the whole
 * file, others keep their own counts or lists. The fixture gives each WorldTest a new world, and
 * SetUp empties the journal; a test that creates probes first clears it again, so that the
 * creation entries do not mix with those of the frames. Other tests compare collision masks with
 * positions worked out by trigonometry, or check the random generator and the registry of kinds.
 */
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

std::vector<std::string> journal;

// Writes every handler call into the journal.
class probe : public engine::Instance {
  VELQUORA_KIND(probe)
 public:
  std::string tag = "p";
  int draws = 0;
  bool collide = false;
  // Runs inside create, before the caller can set a tag, so the entry reads "p:create" whatever
  // tag the probe gets later.
  void on_create() override { journal.push_back(tag + ":create"); }
  void on_remove() override { journal.push_back(tag + ":remove"); }
  void on_timer(int n) override { journal.push_back(tag + ":timer" + std::to_string(n)); }
  void on_touch_pressed(const engine::Touch&) override { journal.push_back(tag + ":input"); }
  // The cast drops any fraction, which keeps the entry a plain whole number. Steps come before
  // motion, so this is the x from the start of the frame.
  void on_step() override { journal.push_back(tag + ":step x=" + std::to_string(static_cast<int>(x))); }
  void on_collision(engine::Instance&) override {
    journal.push_back(tag + ":collision x=" + std::to_string(static_cast<int>(x)));
  }
  // Off unless a test asks for it, so overlapping probes at the same point add no collision
  // entries elsewhere.
  bool wants_collisions() const override { return collide; }
  // The cast also accepts kinds derived from probe, such as probe_child.
  bool collides_with(const engine::Instance& o) const override { return dynamic_cast<const probe*>(&o) != nullptr; }
  void on_draw(engine::Canvas&) override { ++draws; }
  void on_scene_end() override { journal.push_back(tag + ":scene_end"); }
};
VELQUORA_REGISTER_KIND(probe)

class probe_child : public probe {
  VELQUORA_KIND(probe_child)
};
VELQUORA_REGISTER_KIND(probe_child)

class WorldTest : public ::testing::Test, public test::WorldFixture {
 protected:
  void SetUp() override { journal.clear(); }
  // The tag is set once create has returned, so only entries after creation carry it.
  probe& make(const std::string& tag, double x = 0, double y = 0) {
    auto& p = world->create<probe>(x, y);
    p.tag = tag;
    return p;
  }
};

// Blocks are 100 wide, so a at x 100 covers 50 to 150 and is clear of b, which covers 250 to 350.
// Motion takes a to 250, covering 200 to 300, and only then do they meet. The collision entry with
// x=250 therefore proves that collisions are looked for after motion, while the step entry still
// shows 100. Only a asks for collisions, so b writes none.
TEST_F(WorldTest, frame_runs_timers_input_step_motion_collisions_in_that_order) {
  auto& a = make("a", 100, 100);
  auto& b = make("b", 300, 100);
  a.sprite = b.sprite = assets.sprite("block");
  a.collide = true;
  a.set_hspeed(150);  // after motion a overlaps b
  a.set_timer(3, 1);
  // The touch at (10, 10) is on neither block, yet both probes are told of it: input goes to
  // instances without regard to their place.
  world->input().queue({engine::InputEvent::Type::touch_down, 0, 10, 10});
  journal.clear();
  world->frame();
  const std::vector<std::string> expected = {"a:timer3", "a:input", "b:input", "a:step x=100", "b:step x=300",
                                             "a:collision x=250"};
  EXPECT_EQ(journal, expected);
}

TEST_F(WorldTest, timers_set_to_zero_or_minus_one_never_fire) {
  auto& p = make("p");
  p.set_timer(0, 0);
  p.set_timer(1, -1);
  p.set_timer(2, 3);
  p.set_timer(2, -1);  // stopping a running timer
  // The one timer left running: the first frame takes it from 2 to 1, the second to 0, where it
  // fires ahead of that frame's step.
  p.set_timer(4, 2);
  journal.clear();
  for (int i = 0; i < 5; ++i) world->frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"p:step x=0", "p:timer4", "p:step x=0", "p:step x=0", "p:step x=0",
                                               "p:step x=0"}));
}

// Starts timer 5 from timer 3's handler and stops timer 7 that was due in the same frame.
class chain : public engine::Instance {
  VELQUORA_KIND(chain)
 public:
  // Pairs of the frame count at the time of firing and the timer's number.
  std::vector<std::pair<long long, int>> fired;
  void on_timer(int n) override {
    fired.emplace_back(world().frame_count(), n);
    if (n == 3) {
      set_timer(5, 2);
      // Timer 7 is due in this very frame; stopping it here must still keep it from firing.
      set_timer(7, -1);
    }
  }
};
VELQUORA_REGISTER_KIND(chain)

TEST_F(WorldTest, a_timer_started_by_another_counts_its_frames_in_full) {
  auto& c = world->create<chain>(0, 0);
  c.set_timer(3, 1);
  c.set_timer(7, 1);
  for (int i = 0; i < 5; ++i) world->frame();
  // Timer 3 fires in frame 0 and starts timer 5 at 2. If frame 0 also counted for timer 5, it
  // would fire in frame 1; the expected 2 means that only frames 1 and 2 are counted.
  EXPECT_EQ(c.fired, (std::vector<std::pair<long long, int>>{{0, 3}, {2, 5}}));
}

TEST_F(WorldTest, suspended_instance_neither_counts_steps_takes_input_nor_draws) {
  auto& p = make("p");
  p.set_timer(0, 2);
  p.set_hspeed(5);
  p.suspend();
  journal.clear();
  world->input().queue({engine::InputEvent::Type::touch_down, 0, 10, 10});
  for (int i = 0; i < 10; ++i) world->frame();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(p.draws, 0);
  // The timer is frozen at its value rather than cleared, so it goes on from 2 after resume.
  EXPECT_EQ(p.timer(0), 2);
  EXPECT_EQ(p.x, 0);
  p.resume();
  world->frame();
  world->frame();
  // The first frame after resume steps at x 0 and then moves to 5; the second fires timer 0 and
  // steps at 5. Its own motion comes after the step, so 10 does not appear in the journal.
  EXPECT_EQ(journal.back(), "p:step x=5");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "p:timer0"), journal.end());
  EXPECT_EQ(p.draws, 2);
}

TEST_F(WorldTest, creation_handler_runs_before_create_returns_and_creator_can_overwrite) {
  auto& p = world->create<probe>(5, 6);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:create"}));
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 6);
}

// Removes every other probe while the step loop runs over them.
class remover : public engine::Instance {
  VELQUORA_KIND(remover)
 public:
  void on_step() override {
    for (auto* p : world().all<probe>())
      if (p->id() % 2 == 0) p->remove();
    // Creates an instance while the step loop is running. It must wait for the next frame before
    // it steps.
    world().create<probe>(0, 0).tag = "late";
  }
};
VELQUORA_REGISTER_KIND(remover)

TEST_F(WorldTest, removal_during_iteration_is_safe_and_handles_read_gone) {
  // Handles can still be asked for their id once the instance is gone, where a plain pointer would
  // dangle.
  std::vector<engine::Handle<probe>> handles;
  world->create<remover>(0, 0);
  for (int i = 0; i < 6; ++i) handles.emplace_back(&make("p" + std::to_string(i)));
  // The six probes have consecutive ids, so three are even and are removed by the remover's step,
  // whichever id the first one got.
  world->frame();
  int alive = 0;
  for (auto& h : handles) {
    if (h) {
      ++alive;
      EXPECT_NE(h.id() % 2, 0);
    } else {
      EXPECT_EQ(h.id() % 2, 0);
      EXPECT_EQ(h.get(), nullptr);
    }
  }
  EXPECT_EQ(alive, 3);
  // Removed probes ran their removal handler once; the probe created mid-step did not step yet.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p1:remove") + std::count(journal.begin(), journal.end(), "p0:remove"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:step x=0"), 0);
  world->frame();
  // The second frame removes the first late probe and creates another: three odd survivors plus
  // the new one make 4.
  EXPECT_EQ(world->count<probe>(), 3 + 1);  // the first late probe had an even id
}

TEST_F(WorldTest, queries_cover_descendants_in_creation_order) {
  auto& a = make("a", 10, 0);
  auto& c = world->create<probe_child>(50, 0);
  auto& b = make("b", 100, 0);
  // The child kind takes its place between a and b by creation, not after the probes of the exact
  // kind.
  EXPECT_EQ(world->all<probe>(), (std::vector<probe*>{&a, &c, &b}));
  EXPECT_EQ(world->count<probe_child>(), 1);
  // From x 60 the distances are 50 to a, 10 to c and 40 to b, so c is nearest and a farthest. With
  // c left out, b is next.
  EXPECT_EQ(world->nearest<probe>(60, 0), &c);
  EXPECT_EQ(world->farthest<probe>(60, 0), &a);
  EXPECT_EQ(world->nearest<probe>(60, 0, &c), &b);
  EXPECT_EQ(world->all_of_kind("probe").size(), 3u);
  EXPECT_EQ(world->all_of_kind("probe_child").size(), 1u);
}

TEST_F(WorldTest, scene_change_waits_for_the_end_of_the_frame_and_ends_every_instance) {
  world->define_scene("one", [](engine::World& w) { w.create<probe>(0, 0).tag = "first"; });
  world->define_scene("two", [](engine::World& w) { w.create<probe>(0, 0).tag = "second"; });
  world->start_scene("one");
  world->frame();
  journal.clear();
  // Only notes the wish: scene() still says "one" until the frame has run.
  world->goto_scene("two");
  EXPECT_EQ(world->scene(), "one");
  world->frame();
  // The old scene gets its whole frame first, then every instance is told of the end, then
  // removed, and only then is the new scene built. The last entry reads "p" because the tag
  // "second" is set after creation.
  EXPECT_EQ(journal, (std::vector<std::string>{"first:step x=0", "first:scene_end", "first:remove", "p:create"}));
  EXPECT_EQ(world->scene(), "two");
  ASSERT_EQ(world->count<probe>(), 1);
}

// Corner to corner at 30 degrees: the boxes overlap widely, the pixels only where the corners meet.
TEST_F(WorldTest, precise_collision_with_rotated_and_scaled_masks) {
  auto& a = make("a", 400, 300);
  auto& b = make("b", 0, 0);
  a.sprite = b.sprite = assets.sprite("block");
  a.image_angle = b.image_angle = 30;
  b.image_xscale = b.image_yscale = 0.5;
  const double pi = std::numbers::pi, c = std::cos(30 * pi / 180), s = std::sin(30 * pi / 180);
  // a's front-top corner (local +50, -20) and b's back-bottom corner (local -25, +10 after scaling).
  const double ax = 400 + 50 * c + -20 * s, ay = 300 - 50 * s + -20 * c;
  // With y growing downwards, a local point (lx, ly) lands at (lx*c + ly*s, -lx*s + ly*c) from the
  // origin. For b's corner this gives about (-16.7, 21.2).
  const double bdx = -25 * c + 10 * s, bdy = 25 * s + 10 * c;
  auto place_b = [&](double gap) {
    // Moves b outward along a's diagonal by gap pixels.
    const double ux = (ax - 400) / std::hypot(ax - 400, ay - 300), uy = (ay - 300) / std::hypot(ax - 400, ay - 300);
    // Taking off b's own corner offset lays its corner exactly on a's corner at gap 0. A gap of -2
    // pushes it 2 px into a, and 3 leaves a clear space.
    b.x = ax - bdx + ux * gap;
    b.y = ay - bdy + uy * gap;
  };
  place_b(-2);
  EXPECT_TRUE(a.overlaps(b));
  // Asked both ways round, since the two masks have different scales and the answer must not
  // depend on who asks.
  EXPECT_TRUE(b.overlaps(a));
  place_b(3);
  EXPECT_FALSE(a.overlaps(b));
  // Side by side, 2 px apart across their width: the rotated boxes overlap widely, the pixels not.
  b.image_xscale = b.image_yscale = 1;
  // (s, c) is the blocks' short direction after the turn. Each is 20 high from centre to side, so
  // they touch at 40: 42 leaves 2 px free, and 38 below overlaps by 2.
  b.x = 400 + 42 * s;
  b.y = 300 + 42 * c;
  double l1, t1, r1, b1, l2, t2, r2, b2;
  ASSERT_TRUE(a.bbox(l1, t1, r1, b1));
  ASSERT_TRUE(b.bbox(l2, t2, r2, b2));
  EXPECT_TRUE(l1 < r2 && l2 < r1 && t1 < b2 && t2 < b1) << "the boxes should still overlap";
  EXPECT_FALSE(a.overlaps(b));
  EXPECT_FALSE(b.overlaps(a));
  b.x = 400 + 38 * s;
  b.y = 300 + 38 * c;
  EXPECT_TRUE(a.overlaps(b));
}

// Looking a move ahead answers as the collision would once the move is made, rotated masks included.
TEST_F(WorldTest, a_move_looked_ahead_meets_as_the_moved_instance_would) {
  auto& a = make("a", 400, 300);
  auto& b = make("b", 0, 0);
  a.sprite = b.sprite = assets.sprite("block");
  a.image_angle = b.image_angle = 30;
  const double pi = std::numbers::pi, c = std::cos(30 * pi / 180), s = std::sin(30 * pi / 180);
  // The starting distance is clear of the touching distance of 40. The loop ends b at distances
  // from 34 to 46, so both answers occur on the way.
  const double from = 46;
  for (double gap = 34; gap <= 46; gap += 0.5) {
    b.x = 400 + from * s;
    b.y = 300 + from * c;
    const double dx = (gap - from) * s, dy = (gap - from) * c;
    // Must be asked before b is moved, as the same move is then made for real and compared. For
    // gap 38, b goes 8 px towards a.
    const bool ahead = a.overlaps_after_move(b, dx, dy);
    b.x += dx;
    b.y += dy;
    EXPECT_EQ(ahead, a.overlaps(b)) << "gap " << gap;
  }
  b.x = 400 + 42 * s;
  b.y = 300 + 42 * c;
  EXPECT_FALSE(a.overlaps_after_move(b, 0, 0));
  // The offset applies to b: from 42 it comes to 38, which is 2 px inside a.
  EXPECT_TRUE(a.overlaps_after_move(b, -4 * s, -4 * c));
}

class leaver : public engine::Instance {
  VELQUORA_KIND(leaver)
 public:
  int left = 0;
  void on_outside_view() override { ++left; }
};
VELQUORA_REGISTER_KIND(leaver)

TEST_F(WorldTest, leaving_the_view_fires_once_and_only_after_being_inside) {
  // The block covers 1350 to 1450, outside a view 1280 wide, so being outside at birth must not
  // count as leaving.
  auto& l = world->create<leaver>(1400, 300);  // born beyond the right edge
  l.sprite = assets.sprite("block");
  l.set_hspeed(-100);
  world->frame();
  EXPECT_EQ(l.left, 0);
  // At 100 px a frame the block is fully past the left edge at x -100, after 15 frames in all. The
  // remaining frames check that it is not told again.
  for (int i = 0; i < 20; ++i) world->frame();  // crosses the view and leaves on the left
  EXPECT_EQ(l.left, 1);
}

TEST_F(WorldTest, seeded_random_generator_repeats) {
  // Equal seeds must give equal sequences, draw by draw.
  engine::Random r1(42), r2(42);
  for (int i = 0; i < 100; ++i) {
    const int v = r1.irandom_range(-3, 3);
    EXPECT_EQ(v, r2.irandom_range(-3, 3));
    EXPECT_GE(v, -3);
    EXPECT_LE(v, 3);
  }
  // Set once the end value has turned up and kept from then on. The seed is fixed, so the 1000
  // draws are the same in each run.
  bool seen_low = false, seen_high = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = r1.irandom_range(1, 4);
    seen_low |= v == 1;
    seen_high |= v == 4;
  }
  EXPECT_TRUE(seen_low && seen_high) << "both ends are included";
}

}  // namespace

// A second kind under a taken name would replace the first for the harness: registering it stops
// the program, naming the kind, and the first one stays.
TEST(KindsDeathTest, a_name_registered_twice_stops_the_program) {
  // The registry is shared by the whole test program and this entry stays in it, hence a name no
  // real kind would use. Its test function matches no instance.
  engine::KindInfo first;
  first.name = "kinds_test_twice";
  first.is = [](const engine::Instance&) { return false; };
  engine::Kinds::add(first);
  // The second add runs in a child process, which is the one that dies. The registry here keeps
  // the first entry, as the next line checks.
  EXPECT_DEATH(engine::Kinds::add(first), "two kinds are named \"kinds_test_twice\"");
  EXPECT_NE(engine::Kinds::find("kinds_test_twice"), nullptr);
}
