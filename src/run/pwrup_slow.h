// The parent of the two slow-downs: lowers the road speed at creation and flashes a blue
// overlay.
// States: fading (the flash gone after 20 frames, the overlay after 100), then removed.
#pragma once

#include "run/pwrup_overlay.h"

namespace game {

class pwrup_slow : public pwrup_overlay {
 public:
  void on_step() override;

 protected:
  // Lowers the road speed to no less than 10 and sets everything on the road to it.
  void slow_down(double by, double below_floors_at);
  int tint() const override { return rgb(0, 0, 255); }
  const char* overlay_image() const override { return "slowdown_overlay"; }
};

}  // namespace game
