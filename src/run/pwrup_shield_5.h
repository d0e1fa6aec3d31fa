// The five-second shield: a cyan ring that knocks away every vehicle it touches, its time
// counted down on the energy cells.
// States: open for five timer ticks of one second (`time` 0..5), then fading (as every ring).
#pragma once

#include "run/pwrup_ring.h"

namespace game {

class pwrup_shield_5 : public pwrup_ring {
  VELQUORA_KIND(pwrup_shield_5)
 public:
  enum timer_id { second_timer = 0 };
  int time = 0;
  void on_create() override;
  void on_timer(int n) override;
  void fields(engine::Fields& f) override;

 protected:
  void pulse() override;
  void touch(car_father& v) override;
};

}  // namespace game
