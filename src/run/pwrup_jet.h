// The jet: crosses the view and bombs the middle of it while it passes.
// States: approaching (trailing smoke), bombing (the strike zone's overlay shows; every vehicle
// in the middle explodes), leaving (off the view, removed).
#pragma once

#include "engine/world.h"
#include "run/effect_particles.h"

namespace game {

class pwrup_jet : public engine::Instance {
  VELQUORA_KIND(pwrup_jet)
 public:
  enum timer_id { trail_timer = 0, removal_timer = 1 };
  double space = 0;  // a tenth of the view width
  double alpha = 0;  // the strike zone's overlay

  void on_create() override;
  void on_remove() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // Every vehicle strictly between 30 % and 70 % of the view width explodes.
  void bomb();

 private:
  void trail();
  owned_particles smoke_;
  int smoke_type_ = -1;
  bool leaving_ = false;
};

}  // namespace game
