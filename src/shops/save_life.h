// The save-life offer: shown at the last hit when the player has 1000 tokens or more. A tap that
// starts and ends on it within 4.5 s buys a second life; then it fades out in 0.5 s (at once at
// quality 0) and the run ends as usual.
//
// States: offered (timer 0 running) -> fading (no longer buyable) -> gone; or offered -> bought.
#pragma once

#include "engine/instance.h"

namespace game {

inline constexpr int save_life_price = 1000;

class save_life : public engine::Instance {
  VELQUORA_KIND(save_life)
 public:
  enum timer_id { offer_timer = 0 };

  int can_buy = 1;
  double shadow_size = 3;
  double shadow_step = 0;
  double alpha = 1;
  int vquality = 0;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_touch_released(const engine::Touch& t) override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // The tap: pays, repairs and revives the car.
  void buy();
  // Where the offer takes taps.
  bool on_sign(double px, double py) const;
};

}  // namespace game
