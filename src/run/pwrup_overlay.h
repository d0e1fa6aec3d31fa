// The parent of the power-ups that tint the whole view (the slow-downs and drunk driving): an
// overlay image and a full-view rectangle, each with its own opacity the child fades.
#pragma once

#include "engine/world.h"
#include "run/effect_particles.h"

namespace game {

// The slow-downs and drunk driving draw a tinted overlay image and a full-view rectangle.
class pwrup_overlay : public engine::Instance {
 public:
  double w = 0, h = 0;
  double alpha = 1;
  double alphar = 1;
  void on_draw(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  void fields(engine::Fields& f) override;

 protected:
  virtual int tint() const = 0;
  virtual const char* overlay_image() const = 0;
};

}  // namespace game
