// The game-over page's news badge: "NOTHING NEW" in black, or the run's news (a new freeway, a
// new high score, a new level) in colours running round the colour wheel, taking turns every
// 3 s when there is more than one.
#pragma once

#include "engine/instance.h"

#include <string>

namespace game {

class unlock_goods : public engine::Instance {
  VELQUORA_KIND(unlock_goods)
 public:
  enum timer_id { colour_timer = 0, change_timer = 1, fade_timer = 2 };

  int new_stuff = 0;
  int new_rank = 0, new_high_score = 0, new_exp_level = 0;
  std::string text;
  double alpha_text = 1;
  int r = 0, g = 0, b = 0;
  int phase = 0;
  int color = 0;
  double alpha_step = 0;
  int change_requested = 0;
  int fading_in = 0;

  void on_create() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // Called by the creator after it set new_stuff and the flags, only with news.
  void start_badge();

 private:
  void colour_step();
  void next_text();
};

}  // namespace game
