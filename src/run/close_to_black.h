// The black curtain of PLAY AGAIN: closes over the screen, clears the road, opens and restarts
// the run.
// States: closing (`close`: the bars grow to half the view; then the road is cleared), opening
// (`open`: the bars shrink; below 5 units the run scene starts again).
#pragma once

#include "engine/instance.h"

namespace game {

class close_to_black : public engine::Instance {
  VELQUORA_KIND(close_to_black)
 public:
  double fade_y = 2;
  double half_screen_y = 360;
  int close = 1;
  int open = 0;

  void on_create() override;
  void on_step() override;
  // In the end-of-frame overlay: the freeway's front layers and the effects drawn above the
  // instances must not show through a closed curtain.
  void on_draw(engine::Canvas&) override {}
  void on_draw_end(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
};

}  // namespace game
