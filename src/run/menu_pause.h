// The pause menu: the six controls over the paused road (resume, help, home, challenges, sound
// and music switches), created by the pause button and removed when the run resumes.
// States: shown (the controls and the back stack live) until removed (controls go with it).
#pragma once

#include "engine/handle.h"
#include "engine/instance.h"
#include "widgets/contracts.h"

#include <vector>

namespace game {

class menu_pause : public engine::Instance, public pause_menu {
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

// A page over the pause menu went: the pause button, the menu and every sign and small button
// wake again.
void wake_pause_controls(engine::World& w);

}  // namespace game
