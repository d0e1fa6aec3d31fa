// The large sign buttons of the hubs, the pause page and the game-over page. `action` says what a
// press does; image frame 1 is the arrow-shaped sign (GO BACK, RESUME GAME, PLAY AGAIN).
#pragma once

#include "widgets/ui_widget.h"

namespace game {

class button : public ui_widget {
  VELQUORA_KIND(button)
 public:
  enum action_id : int {
    go_back_action = 0,
    start_run = 1,
    help = 2,
    shops = 3,
    resume_game = 4,
    more = 5,
    garage = 6,
    play_hub = 7,
    car_dealership = 10,
    paint_shop = 11,
    powerup_store = 12,
    freeways = 13,
    play_again = 20,
    shops_in_run = 21,
    challenges = 30,
    news = 31,
    credits = 32,
  };

  std::string text;
  int action = 0;

  void on_create() override;
  void press() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
  int focus_priority(int) const override { return action == go_back_action ? -1 : 0; }
};

}  // namespace game
