// The pause menu: the six controls over the paused road (resume, help, home, challenges, sound
// and music switches), created by the pause button and removed when the run resumes.
// States: shown (the controls and the back stack live) until removed (controls go with it).
#pragma once

#include "engine/handle.h"
#include "engine/instance.h"

#include <vector>

namespace game {

class menu_pause : public engine::Instance {
  VELQUORA_KIND(menu_pause)
 public:
  std::vector<engine::Handle<engine::Instance>> controls;

  void on_create() override;
  void on_remove() override;
  void on_view_resize() override { place_controls(); }
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;

 private:
  void place_controls();
};

}  // namespace game
