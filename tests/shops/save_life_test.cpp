/*
 * Plays out the second-life offer after the last hit: the balance it needs, its place, a purchase,
 * its expiry and a drag onto it. The tests set tokens and a health of 1 in the shared state, let
 * the car take a hit, then run frames at 60 a second to place a tap before or after the deadline.
 * Results are read from that state, the car and the director's timers.
 */
#include "progression/achievements.h"
#include "shops/save_life.h"
#include "progression/progression_fixture.h"

namespace {

using game::save_life;

class SaveLife : public test::ProgressionTest {
 protected:
  // The last hit with the balance given; the offer as the player car leaves it.
  save_life* crash(int tokens) {
    start_run();
    drive_in();
    state().tokens = tokens;
    state().health = 1;
    state().list_achievement.assign(10, 0);
    car()->take_hit();
    // Creates the offer when the hit left none, so this helper cannot show whether a crash brings
    // it up; the 999/1000 test takes the hit itself for that reason.
    if (!h.world().exists<save_life>()) h.world().create<save_life>(0, 0);
    return h.world().first<save_life>();
  }
  void tap_offer(save_life& offer) {
    ASSERT_EQ(h.run("tap " + std::to_string(offer.x) + " " + std::to_string(offer.y) + "\n").error, "");
  }
};

TEST_F(SaveLife, the_last_hit_offers_it_only_from_1000_tokens) {
  for (int tokens : {999, 1000}) {
    start_run();
    drive_in();
    state().tokens = tokens;
    state().health = 1;
    car()->take_hit();
    EXPECT_EQ(h.world().exists<save_life>(), tokens >= 1000) << tokens;
  }
}

TEST_F(SaveLife, hangs_at_the_middle_at_35_percent_of_the_height) {
  save_life* offer = crash(1000);
  EXPECT_DOUBLE_EQ(offer->x, 640);
  EXPECT_DOUBLE_EQ(offer->y, 720 * 0.35);
}

TEST_F(SaveLife, a_tap_after_4_4_s_buys_a_second_life_and_the_director_starts_again) {
  save_life* offer = crash(2500);
  frames(262);  // the tap ends at 4.4 s
  tap_offer(*offer);
  EXPECT_FALSE(h.world().exists<save_life>());
  EXPECT_EQ(state().tokens, 1500);
  EXPECT_EQ(state().health, 1);
  EXPECT_EQ(car()->game_over, 0);
  EXPECT_EQ(car()->stop, 0);
  EXPECT_EQ(state().list_achievement[8], 1);
  // Revival: cars again 2 s later, the tick, scenery and challenge checks at once.
  using d = game::director;
  EXPECT_EQ(dir()->engine::Instance::timer(d::car_timer), 120);
  EXPECT_GT(dir()->engine::Instance::timer(d::pickup_timer), 0);
  EXPECT_GT(dir()->engine::Instance::timer(d::puddle_timer), 0);
  frames(1);
  EXPECT_GT(dir()->engine::Instance::timer(d::tick_timer), 0);
  EXPECT_GT(dir()->engine::Instance::timer(d::challenge_timer), 0);
}

TEST_F(SaveLife, a_tap_at_4_6_s_does_nothing_and_the_offer_fades_out) {
  save_life* offer = crash(2500);
  // 274 / 60 is about 4.57 s, just past the moment when can_buy drops to 0.
  frames(274);
  EXPECT_EQ(offer->can_buy, 0);
  tap_offer(*offer);
  EXPECT_EQ(state().tokens, 2500);
  EXPECT_EQ(state().health, 0);
  EXPECT_EQ(state().list_achievement[8], 0);
  frames(30);
  EXPECT_FALSE(h.world().exists<save_life>());
}

TEST_F(SaveLife, a_tap_that_starts_off_the_offer_does_not_buy) {
  save_life* offer = crash(2500);
  const std::string at = std::to_string(offer->x) + " " + std::to_string(offer->y);
  // The press lands at (100, 650), far from the offer at (640, 252), and only the release is over
  // it.
  ASSERT_EQ(h.run("press 100 650\nframes 1\nmove " + at + "\nframes 1\nrelease " + at + "\nframes 1\n").error, "");
  EXPECT_EQ(state().tokens, 2500);
  EXPECT_TRUE(h.world().exists<save_life>());
}

}  // namespace
