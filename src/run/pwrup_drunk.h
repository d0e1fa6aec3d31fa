// Drunk driving: the steering is inverted and the view turns through the colours until the
// player car hits a vehicle.
// States: opening (the rectangle fades to its floor), open (the colour wheel turns),
// closing (`close`: after sober_up both fade; 1 s later the steering turns back, it goes).
#pragma once

#include "run/pwrup_overlay.h"

namespace game {

// Colour wheel phases: 0 green up, 1 red down, 2 blue up, 3 green down, 4 red up, 5 blue down.
class pwrup_drunk : public pwrup_overlay {
  VELQUORA_KIND(pwrup_drunk)
 public:
  enum timer_id { sober_timer = 1 };
  int open = 1, close = 0;
  double step = 0;
  int phase = 0;
  int color = 0;
  int vquality = 0;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // The player car hit a vehicle; the steering turns back 1 s later.
  void sober_up();

 protected:
  int tint() const override { return color; }
  const char* overlay_image() const override { return "drunk_overlay"; }
};

}  // namespace game
