// The hold-to-scroll arrows of the challenge and achievement lists: every frame a touch is held
// on one, it moves its list's `offset_strings_y` by a step, never past the list's ends, and
// dims whichever arrow points past an end.
#pragma once

#include "widgets/ui_widget.h"

namespace game {

class button_arrow : public ui_widget {
  VELQUORA_KIND(button_arrow)
 public:
  int goup = 0;
  int father_id = -1;
  std::string father_name;

  void on_create() override;
  void on_step() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;

  // One frame of scrolling, as while held.
  void scroll();
};

}  // namespace game
