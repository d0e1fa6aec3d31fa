// The logo screen that opens the first start: the maker's logo fades in while it slowly grows,
// stands for 3 s, fades out, and after one more second hands over to the intro.
//
// Timers: 0 hold before fading out, 1 pause before the intro, 2 menu music, 3 waiting for the
// interface sounds.
#pragma once

#include "engine/instance.h"

namespace game {

class logo : public engine::Instance {
  VELQUORA_KIND(logo)
 public:
  enum timer_id { hold = 0, hand_over = 1, music = 2, wait_sounds = 3 };

  double scale = 0.75;
  double alpha = 0;
  int go_visible = 1;
  int go_hidden = 0;
  int loaded = 0;
  double size_h = 0;

  void on_create() override;
  void on_view_resize() override;
  void on_timer(int n) override;
  void on_step() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;

 private:
  // The jingle plays once its sound group is there; with sound effects off the logo runs silent.
  bool try_start();
};

}  // namespace game
