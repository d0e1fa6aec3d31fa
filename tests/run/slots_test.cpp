// Slots and pickups in a running scene: taps, drags, the preset power-up, collection.
#include "run/pwrup_use_effect.h"
#include "run/pwrup_rocket.h"
#include "run/powerup_fixture.h"

#include <algorithm>

namespace {

bool heard(const std::vector<int>& sounds, int sound) {
  return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

TEST(PowerupSlots, created_lowest_first_with_the_preset_in_the_lowest) {
  test::RunFixture f(3, 20);
  const auto slots = f.slots();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0]->y, 480);
  EXPECT_EQ(slots[1]->y, 360);
  EXPECT_EQ(slots[2]->y, 240);
  EXPECT_EQ(slots[0]->pwr, 20);
  EXPECT_EQ(slots[0]->type, 3);
  EXPECT_EQ(slots[0]->predefined, 1);
  EXPECT_EQ(slots[1]->empty, 1);
}

// The slot's drag is how far the finger went left from where it pressed.
TEST(PowerupSlots, a_drag_of_32_fires_and_33_discards) {
  struct Case {
    int drag;
    bool fires;
  } cases[] = {{0, true}, {32, true}, {33, false}, {60, false}};
  for (const auto& c : cases) {
    test::RunFixture f(1, 21);
    const double x0 = 100, x1 = x0 - c.drag;
    f.script("frames 60\npress " + std::to_string(x0) + " 360\nframes 1\nmove " + std::to_string(x1) +
             " 360\nframes 1\nrelease " + std::to_string(x1) + " 360\nframes 1\n");
    EXPECT_EQ(f.w().count<game::pwrup_rocket>(), c.fires ? 1 : 0) << c.drag;
    f.frames(40);
    EXPECT_EQ(f.slots()[0]->empty, 1) << c.drag;
    // Only firing uses the bought power-up up.
    EXPECT_EQ(f.s().selected_pwrup, c.fires ? 0 : 21) << c.drag;
  }
}

TEST(PowerupSlots, fading_or_disabled_slots_refuse_taps) {
  test::RunFixture f(1, 21);
  // Still fading in: alpha below 1.
  f.script("tap 64 360\n");
  EXPECT_EQ(f.w().count<game::pwrup_rocket>(), 0);
  f.frames(60);
  f.slots()[0]->disabled = 1;
  f.script("tap 64 360\n");
  EXPECT_EQ(f.w().count<game::pwrup_rocket>(), 0);
  EXPECT_EQ(f.slots()[0]->pwr, 21);
  f.slots()[0]->disabled = 0;
  // A press right of the strip belongs to the steering.
  f.script("tap 140 360\n");
  EXPECT_EQ(f.w().count<game::pwrup_rocket>(), 0);
  f.script("tap 64 360\n");
  EXPECT_EQ(f.w().count<game::pwrup_rocket>(), 1);
}

TEST(Pickups, fill_the_lowest_empty_slot_and_with_all_full_are_lost_but_still_count) {
  test::RunFixture f(2);
  f.dir().play_time = 42;
  f.dir().powerups_timer_level = 3;
  auto take = [&](int id) {
    auto& p = f.w().create<game::pwup>(0, 0);
    p.power_up = id;
    p.type = game::slot_kind(id);
    p.collect();
    return f.sounds();
  };
  take(21);
  take(23);
  EXPECT_EQ(f.slots()[0]->pwr, 21);
  EXPECT_EQ(f.slots()[1]->pwr, 23);
  f.dir().powerups_timer = 0;
  f.dir().powerups_timer_level = 3;
  const auto sounds = take(15);
  EXPECT_TRUE(heard(sounds, 19));
  EXPECT_EQ(f.dir().powerups_timer, 42);
  EXPECT_EQ(f.dir().powerups_timer_level, 0);
  EXPECT_EQ(f.slots()[0]->pwr, 21);
  EXPECT_EQ(f.slots()[1]->pwr, 23);
}

TEST(Pickups, drop_then_roll_with_the_road) {
  test::RunFixture f;
  auto& p = f.w().create<game::pwup>(0, 0);
  EXPECT_EQ(p.x, 1110);
  EXPECT_GE(p.y, 128);
  EXPECT_LE(p.y, 512);
  EXPECT_EQ(p.icon_size, 2);
  f.frames(59);
  EXPECT_EQ(p.run, 0);
  EXPECT_NEAR(p.icon_size, 2, 1e-9);  // the icon waits out the first second
  f.frames(61);
  EXPECT_EQ(p.run, 1);
  EXPECT_NEAR(p.icon_size, 0.8, 0.03);
  EXPECT_NEAR(p.icon_y, p.y, 1e-6);
  EXPECT_DOUBLE_EQ(p.hspeed(), -f.s().speed);
}

// Driving over a pickup collects it only on the ground.
TEST(Pickups, collected_by_the_car_on_the_ground_only) {
  test::RunFixture f;
  f.frames(120);  // the drive-in
  for (double size : {1.3, 1.0}) {
    f.car().size = size;
    auto& p = f.w().create<game::pwup>(0, 0);
    p.x = f.car().x;
    p.y = f.car().y;
    p.power_up = 7;
    p.type = game::kind_instant;
    f.frames(1);
    EXPECT_EQ(p.hit, size == 1.0 ? 1 : 0) << size;
    p.remove();
  }
}

TEST(Pickups, repairs_as_pickups_and_from_slots) {
  struct Case {
    int id;
    bool from_slot;
    int max_health, health, expected;
    int repairs_counted;
  } cases[] = {
      {8, false, 5, 2, 3, 1}, {8, false, 5, 5, 5, 0},
      {9, false, 5, 1, 3, 1}, {9, false, 5, 3, 5, 1},  // up to 2 points as a pickup
      {9, true, 5, 1, 4, 1},  {9, true, 5, 2, 5, 1},   // up to 3 from a slot
      {8, true, 5, 5, 5, 1},  {10, true, 4, 1, 4, 1},  // counted even at full health
      {9, true, 3, 3, 3, 1},
  };
  for (const auto& c : cases) {
    test::RunFixture f(1);
    f.car().max_health = c.max_health;
    f.s().health = c.health;
    const int before = f.dir().repair_use;
    if (c.from_slot) {
      auto* slot = f.slots()[0];
      slot->fill(c.id, game::kind_protective);
      slot->fire_protective();
      EXPECT_EQ(f.w().count<game::pwrup_use_effect>(), 1);
    } else {
      auto& p = f.w().create<game::pwup>(0, 0);
      p.power_up = c.id;
      p.type = game::kind_instant;
      p.collect();
    }
    EXPECT_EQ(f.s().health, c.expected) << c.id << (c.from_slot ? " slot " : " pickup ") << c.health;
    EXPECT_EQ(f.dir().repair_use - before, c.repairs_counted) << c.id << " " << c.health;
  }
}

TEST(Pickups, score_bonuses_add_a_share_of_the_score) {
  struct Case {
    int id, score, expected;
  } cases[] = {{5, 1000, 1010}, {6, 1000, 1020}, {7, 1000, 1050}, {5, 149, 150}, {7, 0, 0}};
  for (const auto& c : cases) {
    test::RunFixture f(1);
    f.s().score = c.score;
    auto& p = f.w().create<game::pwup>(0, 0);
    p.power_up = c.id;
    p.type = game::kind_instant;
    p.collect();
    EXPECT_EQ(f.s().score, c.expected) << c.id << " on " << c.score;
  }
}

TEST(PowerupSlots, random_power_up_never_gambles_below_speed_15) {
  test::RunFixture f(1);
  f.s().speed = 14.9;
  for (int i = 0; i < 60; ++i) {
    auto* slot = f.slots()[0];
    slot->fill(27, game::kind_gamble);
    slot->fire_gamble();
    EXPECT_GE(slot->pwr, 8);
    EXPECT_LE(slot->pwr, 23);
    EXPECT_EQ(slot->type, game::slot_kind(slot->pwr));
    // Clear what the draw started so the next one starts from a quiet road.
    for (auto* e : f.w().all_instances())
      if (std::string(e->kind_name()).rfind("pwrup_", 0) == 0) e->remove();
    game::set_slots_disabled(f.w(), 0);
    f.s().speed = 14.9;
    f.frames(1);
  }
  EXPECT_EQ(f.car().inverted_controls, 0);
}

}  // namespace

namespace {

// Keys and pad buttons count the slots from the bottom; Shift (or the pad's Back, for the
// preset one) throws the power-up away as a drag does.
TEST(PowerupSlots, number_keys_and_pad_buttons_fire_the_slots_from_the_bottom) {
  struct Case {
    const char* input;
    int slot;  // index from the bottom that empties
    bool fires;
  } cases[] = {
      {"key 1", 0, true},
      {"key 2", 1, true},
      {"pad y", 1, true},
      {"pad leftshoulder", 2, true},
      {"key shift down\nkey 1\nkey shift up", 0, false},
      {"pad back", 0, false},
  };
  for (const auto& c : cases) {
    test::RunFixture f(3, 21);
    f.slots()[1]->fill(21, f.slots()[0]->type);
    f.slots()[2]->fill(21, f.slots()[0]->type);
    f.script(std::string("frames 60\n") + c.input + "\nframes 1\n");
    EXPECT_EQ(f.w().count<game::pwrup_rocket>(), c.fires ? 1 : 0) << c.input;
    f.frames(40);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f.slots()[static_cast<size_t>(k)]->empty, k == c.slot ? 1 : 0) << c.input << " slot " << k;
  }
}

}  // namespace
