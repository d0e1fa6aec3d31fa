/*
 * Drives the challenge checks by hand and watches what they pay, announce and unlock. A check
 * compares the director's run time, counts and timers with several series of goals, adds points to
 * the score and creates a popup for each row paid. The director's own timers are stopped in SetUp,
 * so a check happens when a test calls for it. Progress in a series is kept between checks, so the
 * order of calls within a test matters. The last two tests create popups directly to follow their
 * slots, movement and payment.
 */
#include "progression/achievements.h"
#include "progression/challenges.h"
#include "progression_fixture.h"

namespace {

using game::challenge_popup;

class Challenges : public test::ProgressionTest {
 protected:
  void SetUp() override {
    start_run();
    // The checks are driven by hand here.
    dir()->set_timer(game::director::challenge_timer, 0);
    dir()->set_timer(game::director::tick_timer, 0);
  }
  // One check at run second t with these counts; returns the names paid and the points added.
  std::vector<std::string> check(int second, int avoided, int destroyed, int* points = nullptr) {
    auto& s = state();
    s.score_cars_avoided = avoided;
    s.score_cars_destroyed = destroyed;
    dir()->play_time = second;
    // Score and popup count are taken before the check, so what earlier checks paid is left out.
    const int before_score = s.score;
    const auto before = all<challenge_popup>().size();
    game::check_challenges(*dir());
    if (points) *points = s.score - before_score;
    std::vector<std::string> out;
    auto popups = all<challenge_popup>();
    // Relies on new popups being listed after the old ones and on none vanishing in between; no
    // frames run here.
    for (size_t k = before; k < popups.size(); ++k) out.push_back(popups[k]->text);
    return out;
  }
  using names = std::vector<std::string>;
};

// The jump from 49 to 120 pays one row. An unchanged 120 pays nothing at the next check, and the
// rise to 121 pays the next row.
TEST_F(Challenges, one_row_per_series_and_check_and_only_when_the_count_rose) {
  int points = 0;
  EXPECT_EQ(check(1, 49, 0), names{});
  EXPECT_EQ(check(2, 120, 0, &points), names{"BICYCLE DRIVER"});
  EXPECT_EQ(points, 260);
  EXPECT_EQ(check(3, 120, 0), names{});
  EXPECT_EQ(check(4, 121, 0, &points), names{"BUS DRIVER"});
  EXPECT_EQ(points, 390);
  EXPECT_EQ(check(5, 122, 0), names{});
}

TEST_F(Challenges, the_tenth_destroyed_vehicle_pays_wild_kid_and_unlocks_destroyer) {
  // The second case steps over 10, from 8 to 11, so a goal has to count as reached when the number
  // passes it, not just when it matches.
  struct Case {
    std::vector<int> counts;
  } cases[] = {{{5, 10}}, {{8, 11}}};
  for (const Case& c : cases) {
    // The framework has already called this once; calling it again gives each case a run of its
    // own.
    SetUp();
    auto& ini = h.world().storage();
    ini.open("save_data.ini");
    // A stored entry that is neither missing nor zero blocks an unlock, so the one left by the
    // first case has to go.
    ini.key_delete("game", "achiv0");
    ini.close();
    state().list_achievement.assign(10, 0);
    names paid;
    int second = 10;
    for (int d : c.counts)
      for (auto& n : check(second++, 0, d)) paid.push_back(n);
    EXPECT_EQ(paid, (names{"AVERAGE JOE", "WILD KID"}));
    EXPECT_EQ(state().list_achievement[0], 1);
    EXPECT_EQ(all<game::achievements_popup>().back()->name, "DESTROYER");
  }
}

TEST_F(Challenges, sprees_pay_each_growth_a_check_sees_and_end_after_three_seconds) {
  // Does by hand what a destroyed vehicle does to a spree: notes the second and raises the count.
  auto kill = [&](int second) {
    dir()->last_kill_timer = second;
    ++dir()->killing_spree;
  };
  kill(10);
  EXPECT_EQ(check(10, 0, 0), names{});
  kill(12);
  EXPECT_EQ(check(12, 0, 0), names{"DOUBLE HIT"});
  // Three seconds after the kill at 12 the spree still grows.
  kill(15);
  EXPECT_EQ(check(15, 0, 0), names{"TRIPLE HIT"});
  EXPECT_EQ(check(18, 0, 0), names{});
  EXPECT_EQ(check(19, 0, 0), names{});
  // At second 18 the last kill is three seconds old; by 19 it is four, and the count is back to 0.
  EXPECT_EQ(dir()->killing_spree, 0);
  // Two kills between checks: only the larger count pays.
  kill(30);
  kill(30);
  kill(31);
  EXPECT_EQ(check(31, 0, 0), names{"TRIPLE HIT"});
  // Nine more kills take the spree from 3 to 12 before one check, which pays a single row.
  for (int k = 0; k < 9; ++k) kill(32);
  EXPECT_EQ(check(32, 0, 0), names{"EXPLOSIONS BAY"});
}

TEST_F(Challenges, the_no_damage_series_pays_once_per_stretch_and_restarts_after_a_hit) {
  EXPECT_EQ(check(60, 0, 0), names{"PIECE OF CAKE"});
  EXPECT_EQ(check(60, 0, 0), names{});  // checks ten times a second see the same second
  // A hit at run second 100 that does not end the run.
  state().health = 3;
  // The hit moves the start of the stretch to second 100. At 120 that is 20 seconds, at 160 it is
  // 60 and pays the first row again, and at 220 it is 120 and pays the second.
  dir()->play_time = 100;
  car()->take_hit();
  EXPECT_EQ(dir()->avoided_timer, 100);
  EXPECT_EQ(check(120, 0, 0), names{});
  EXPECT_EQ(check(160, 0, 0), names{"PIECE OF CAKE"});
  EXPECT_EQ(check(220, 0, 0), names{"FELINE'S REFLEX"});
}

TEST_F(Challenges, no_damage_at_180_and_300_unlock_pacifist_and_survivor) {
  state().list_achievement.assign(10, 0);
  // Marks the rows for 60 and 120 seconds as done, because a check pays one row of a series at a
  // time.
  dir()->avoided_timer_level = 2;
  check(180, 0, 1);
  EXPECT_EQ(state().list_achievement[1], 0);  // a vehicle was destroyed
  // Moving the start to 100 makes second 280 another stretch of 180 seconds, this time with
  // nothing destroyed. Setting it to 0 below makes second 300 a full 300.
  dir()->avoided_timer = 100;
  check(280, 0, 0);
  EXPECT_EQ(state().list_achievement[1], 1);
  dir()->avoided_timer = 0;
  check(300, 0, 0);
  EXPECT_EQ(state().list_achievement[9], 1);
  EXPECT_EQ(all<game::achievements_popup>().back()->name, "SURVIVOR");
}

TEST_F(Challenges, the_no_pickup_series_restarts_after_a_pickup) {
  EXPECT_EQ(check(90, 0, 0), names{"JUST UN\\LUCKY"});
  // Sets the state a pickup at second 100 would leave. Second 150 is then 50 seconds in and too
  // early; 190 is 90 seconds in and pays the first row again.
  dir()->powerups_timer = 100;
  dir()->powerups_timer_level = 0;
  EXPECT_EQ(check(150, 0, 0), names{});
  EXPECT_EQ(check(190, 0, 0), names{"JUST UN\\LUCKY"});
}

TEST_F(Challenges, a_fifth_popup_closes_slot_one_and_takes_it) {
  // No frames run, so the four popups stay open and fill slots 1 to 4.
  for (int k = 0; k < 4; ++k) game::show_challenge_popup(h.world(), 100, 1, 30);
  auto popups = all<challenge_popup>();
  ASSERT_EQ(popups.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(popups[static_cast<size_t>(k)]->slot, k + 1);
  const int score = state().score;
  game::show_challenge_popup(h.world(), 101, 2, 31);
  popups = all<challenge_popup>();
  // The oldest popup is told to close but is still in the list, which is why the new one is at
  // index 4 while holding slot 1.
  EXPECT_EQ(popups[0]->closing, 1);
  EXPECT_EQ(popups[1]->closing, 0);
  EXPECT_EQ(popups[4]->slot, 1);
  // Slot 1 is at y = 144 + 128 = 272, the height the flight in the next test starts from.
  EXPECT_DOUBLE_EQ(popups[4]->y, 720 * 0.2 + 128);
  EXPECT_EQ(state().score, score + 390);  // paid at creation, not on arrival
}

TEST_F(Challenges, a_popup_fades_in_shows_three_seconds_and_flies_into_the_score) {
  sounds_started();
  game::show_challenge_popup(h.world(), 100, 1, 30);
  challenge_popup* p = all<challenge_popup>().front();
  frames(1);
  const auto heard = sounds_started();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 41), 1);
  // With the frame above, 61 frames complete the fade; 120 more bring the popup to three seconds,
  // when it starts to close.
  frames(60);
  EXPECT_DOUBLE_EQ(p->alpha, 1);
  frames(120);
  EXPECT_EQ(p->closing, 1);
  // (640 - 250) / 60 pixels a frame toward (112, 44).
  EXPECT_NEAR(p->speed(), 6.5, 1e-9);
  // The limit of 600 frames turns a popup that never arrives into a failure instead of an endless
  // loop.
  int n = 0;
  while (!all<challenge_popup>().empty() && n < 600) {
    frames(1);
    ++n;
  }
  EXPECT_LT(n, 600);
  // From (640, 272) to (112, 44) is about 575 pixels, or 88.5 frames at 6.5 a frame; two frames
  // either way are allowed for the start and the arrival.
  EXPECT_NEAR(n, std::hypot(640 - 112, 272 - 44) / 6.5, 2);
}

}  // namespace
