// Achievements: ten deeds, unlocked once and for good. The unlock writes the achievement's proof
// into the save and then either posts it to the platform's achievements service or, where there
// is none, shows the game's own popup at the bottom right.
#pragma once

#include "engine/world.h"
#include "widgets/contracts.h"

#include <array>
#include <string_view>

namespace game {

inline constexpr int achievement_count = 10;

// The names the platform's achievements service knows them by.
extern const std::array<const char*, achievement_count> achievement_store_ids;

// unlock false: 1 when `stored`, descrambled, is exactly the proof of n, else 0.
// unlock true: unlocks n (`stored` is not used) unless the save already holds anything for it
// that does not read as 0; returns 1 when it unlocked now.
int achievement(engine::World& world, bool unlock, int n, std::string_view stored = {});

// Callers test the flag first; this does both.
void unlock_achievement_once(engine::World& world, int n);

// States: waiting (timer 0) -> sliding up -> showing -> sliding down -> gone.
// At quality 0: waiting -> standing -> gone, with one icon change.
class achievements_popup : public engine::Instance, public over_message_box {
  VELQUORA_KIND(achievements_popup)
 public:
  enum timer_id {
    start_timer = 0,
    leave_timer = 1,    // 7 s after it is up: slide down (quality 0: disappear)
    icon_timer = 2,     // 0.5 s after it is up: the icon starts alternating (quality 0: changes once)
    swap_timer = 3,     // 0.2 s after the icon faded out: the other icon fades in
    fade_out_timer = 4, // 1 s after the icon is fully shown: it fades out again
  };
  enum phase_id { waiting = 0, sliding_up = 1, showing = 2, sliding_down = 3 };
  enum icon_phase_id { icon_still = 0, icon_fading_out = 1, icon_gone = 2, icon_fading_in = 3 };

  int medal = 0;
  std::string name;
  std::string title;  // "ACHIEVEMENT UNLOCKED"
  double slide = 0;   // 0..96 pixels up
  int phase = waiting;
  double icon_alpha = 1;
  int icon_phase = icon_still;
  int show_symbol = 0;  // 0 the medal, 1 the general achievements symbol
  int vquality = 0;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas&) override {}
  void on_draw_end(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;

  // Where it stands at rest below the view; `slide` lifts it.
  double base_y() const;
};

}  // namespace game
