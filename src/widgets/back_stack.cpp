/*
 * Empties the page history on creation, on removal and at the end of the scene, and passes
 * released back keys and touches on to the navigation functions.
 */
#include "widgets/back_stack.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/game.h"
#include "widgets/navigation.h"

namespace game {

void back_stack::on_create() {
  auto& s = state(*this);
  s.previous_pages.clear();
  s.current_page = 0;
}

void back_stack::on_remove() {
  auto& s = state(*this);
  s.previous_pages.clear();
  s.current_page = 0;
}

// Leaves current_page as it is, unlike on_remove.
void back_stack::on_scene_end() { state(*this).previous_pages.clear(); }

void back_stack::on_key_released(engine::Key k) {
  if (k == engine::Key::back) go_back(world());
}

void back_stack::on_touch_released(const engine::Touch& t) { touch_feedback(world(), t.x, t.y); }

VELQUORA_REGISTER_KIND(back_stack)

}  // namespace game
