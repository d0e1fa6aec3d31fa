// The keeper of the page stack, one per scene: it starts the stack empty, walks it on the back
// key and gives every released touch the menus' smoke feedback.
#pragma once

#include "engine/instance.h"

namespace game {

class back_stack : public engine::Instance {
  VELQUORA_KIND(back_stack)
 public:
  void on_create() override;
  void on_remove() override;
  void on_scene_end() override;
  void on_key_released(engine::Key k) override;
  void on_touch_released(const engine::Touch& t) override;
  void on_draw(engine::Canvas&) override {}
};

}  // namespace game
