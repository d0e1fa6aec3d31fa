// The illustrated guide: the mascot explains the run screen over eleven pages, typing each text
// letter by letter. It fades in over the screen that opened it and, while fully shown, keeps
// everything else inactive, so a run under it stays paused.
//
// Pages: 0 greeting, 1-9 one topic each over its picture, 10 farewell.
// Timers: 0 mouth, 1 next page, 2 typing, 3 blink, 4 fade-in, 5 tap hint, 6 close, 10 fade-out.
#pragma once

#include "engine/instance.h"
#include "widgets/contracts.h"
#include "widgets/page_ids.h"

#include <string>
#include <vector>

namespace game {

class menu_guide : public engine::Instance, public menu_page {
  VELQUORA_KIND(menu_guide)
  VELQUORA_PAGE(page_guide)
 public:
  enum timer_id { mouth_move = 0, next_page = 1, typing = 2, blink = 3, fade_in = 4, tap_hint = 5, close = 6,
               fade_out = 10 };

  int page = 0;
  std::vector<std::string> text_string;
  std::string viewed_string;
  int texting = 0;
  int enabled = 0;
  int talktime = 0;
  int mouth = 0;
  int eye = 0;
  int tap = 0;
  int show_tap = 0;
  double alpha_text = 1;
  int text_area_at_top = 1;
  int font = 3;

  void on_create() override;
  void on_view_resize() override;
  void on_remove() override;
  void on_timer(int n) override;
  void on_touch_released(const engine::Touch& t) override;
  void on_key_released(engine::Key k) override;
  // Enter, Space and the pad's A turn the page as a tap does.
  void on_key_pressed(engine::Key k) override;
  void on_pad_pressed(engine::Pad p) override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  void slide_out() override;
 private:
  void take_page_places();
  bool closing() const;
  void deactivate_others(bool keep_back_stack);
  void activate_beneath();
};

// The run screen as the guide shows it, with topic `picture` (0..8) picked out.
void draw_guide_picture(engine::World& w, engine::Canvas& c, int picture, double alpha);

}  // namespace game
