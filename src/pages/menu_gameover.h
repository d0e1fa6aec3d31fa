// The game-over page. The player car creates it once the wreck has come to rest; its creation
// turns the score into a rank, tokens and experience, updates the record, saves all of it and
// places the controls. It is not a page of the page stack: pages opened from it push 0.
//
// States: dimming (bars closing from the edges) -> dimmed (the HUD told to fade) ; the
// statistics panel: closed (0) <-> opening/closing by 8 px a frame <-> open (96).
#pragma once

#include "engine/handle.h"
#include "engine/instance.h"
#include "widgets/contracts.h"

#include <string>
#include <vector>

namespace game {

class unlock_goods;

class menu_gameover : public engine::Instance, public statistics_panel {
  VELQUORA_KIND(menu_gameover)
 public:
  std::string text_score, text_avoided, text_destroyed, text_time, text_speed;
  int level = 1;
  int xp = 0;
  int rank = 0;
  std::string rank_name;
  int tokens_won = 0;
  int score = 0;
  double bar_old = 0, bar_new = 0, bar_lengh = 0, bar_step = 0;
  int avoided = 0, destroyed = 0, seconds = 0, max_speed = 0;
  double details_opening = 0;
  int details_direction = 0;  // +1 opening, -1 closing, 0 at rest
  int details_text = 0;
  double fade_y = 2;
  int dimmed = 0;
  engine::Handle<unlock_goods> badge;
  std::vector<engine::Handle<engine::Instance>> big_buttons, small_buttons;

  void on_create() override;
  void on_view_resize() override;
  void on_remove() override;
  void on_step() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  double panel_opening() const override { return details_opening; }
  void start_toggle() override;

  double column_left() const;
  double column_right() const;

 private:
  void place_controls();
  void move_controls(double dy);
};

}  // namespace game
