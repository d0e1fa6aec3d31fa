// The small icon buttons: challenges, sound effects, music, settings, home, achievements and
// the game-over details. `type` picks both the icon and what a press does.
#pragma once

#include "widgets/ui_widget.h"

namespace game {

class button_mini : public ui_widget {
  VELQUORA_KIND(button_mini)
 public:
  enum type_id : int {
    challenges = 1,
    sound_effects = 4,
    music_switch = 5,
    settings = 6,
    home = 7,
    achievements = 8,
    details = 9,
  };
  enum timer_id { home_curtain = 0, music_on = 1 };

  int type = 0;
  int show_disabled = 0;
  int temp_music_vol = 5;
  int temp_audiofx_vol = 5;
  double fade_y = 2;
  int close = 0;

  void on_create() override;
  void press() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void on_draw_end(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
};

}  // namespace game
