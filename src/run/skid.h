// A tyre mark the player car leaves on the road while it spins or slides.
// States: laid (moves with the road at the speed it was laid at) until it leaves the view on the
// left, then removed.
#pragma once

#include "engine/world.h"

namespace game {

class skid : public engine::Instance {
  VELQUORA_KIND(skid)
 public:
  double length = 1;  // x scale of the mark
  void on_create() override;
  void on_step() override;
  void on_draw(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  void fields(engine::Fields& f) override;
};

}  // namespace game
