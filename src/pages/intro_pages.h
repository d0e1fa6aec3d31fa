// The mascot's introduction on the first start: six pages typed letter by letter; on the fifth
// the first car is chosen, a tap on the sixth gives the welcome gift and opens the main menu.
//
// Pages: 0 greeting, 1 the game, 2 ranks and tokens, 3 what tokens buy (a tap brings the car
// buttons), 4 the choice (taps ignored, a car press moves on), 5 the gift.
// Timers: 0 mouth, 1 page change, 2 typing, 3 eyes, 4 fade-in, 5 tap hint.
#pragma once

#include "engine/instance.h"

#include <string>
#include <vector>

namespace game {

class intro : public engine::Instance {
  VELQUORA_KIND(intro)
 public:
  enum timer_id { mouth_move = 0, page_change = 1, typing = 2, eyes = 3, fade_in = 4, tap_hint = 5 };

  double alpha_step = 1.0 / engine::seconds(1);
  std::vector<std::string> text_string;
  int page = 0;
  std::string viewed_string;
  int texting = 0;
  int enabled = 0;
  double alpha_text = 1;
  int mouth = 0;
  int talktime = 0;
  int eye = 0;
  int tap = 0;
  int show_tap = 0;
  int font = 3;

  void on_create() override;
  void on_timer(int n) override;
  void on_touch_released(const engine::Touch& t) override;
  void on_key_released(engine::Key k) override;
  void on_view_resize() override;
  // Enter, Space and the pad's A turn the page as a tap does.
  void on_key_pressed(engine::Key k) override;
  void on_pad_pressed(engine::Pad p) override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  void show_first_cars();
  void after_first_car();
 private:
  void hide_tap_hint();
  void finish();
  bool finished_ = false;
};

}  // namespace game
