// A band across the bottom of the screen that tells the player what became of the save when
// it could not be used as it is: held in memory (an unreadable file, a second running copy) for
// as long as the menus and the intro are shown, or a damaged file set aside, for a while once.
#pragma once

#include "engine/instance.h"
#include "persistence/load_save.h"

#include <string>

namespace game {

// The text id to show after this load, 0 when all is well.
int save_notice_text(const load_result& r);

class save_notice : public engine::Instance {
  VELQUORA_KIND(save_notice)
 public:
  enum timer_id { fade = 0 };

  int text_id = 0;
  std::string text;

  void on_create() override;
  void on_timer(int n) override;
  void on_draw_screen(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
};

}  // namespace game
