// The shield that breaks on its first hit: a green ring; the car takes no damage and the
// power-up slots are locked while it holds.
// States: open (humming) until it knocks a vehicle away, then fading (as every ring).
#pragma once

#include "engine/audio.h"
#include "run/pwrup_ring.h"

namespace game {

class pwrup_shield_1 : public pwrup_ring {
  VELQUORA_KIND(pwrup_shield_1)
 public:
  void on_create() override;
  void on_remove() override;

 protected:
  void pulse() override;
  void touch(car_father& v) override;

 private:
  engine::SoundHandle hum_ = -1;
};

}  // namespace game
