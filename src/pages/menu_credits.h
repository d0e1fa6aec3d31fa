// The credits: the game's logo with the credits text under it, standing still until a tap below
// the title bar starts it scrolling up; every such tap stops or restarts it. Text that has left
// at the top comes in again from below, so the credits never run out while the page is open.
//
// stop: 1 standing still (as it opens), 0 scrolling.
#pragma once

#include "widgets/menu_father.h"
#include "widgets/page_ids.h"

namespace game {

class menu_credits : public menu_father {
  VELQUORA_KIND(menu_credits)
  VELQUORA_PAGE(page_credits)
 public:
  std::string credits_text;
  double credits_text_height = 0;
  double movement = 0;
  int stop = 1;

  void on_create() override;
  void on_step() override;
  void on_touch_released(const engine::Touch& t) override;
  void on_draw(engine::Canvas& c) override;
  void slide_out() override;
  void fields(engine::Fields& f) override;

 protected:
  std::string title() const override;
};

}  // namespace game
