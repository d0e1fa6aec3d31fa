#include "app/scenes.h"

#include "app/demo_scene.h"

namespace app {

namespace {
const char* const scene_names[] = {"menu_scene", "run_scene", "intro_scene"};
}

// Until the game's scenes land, each of the three runs the runtime demo.
void define_scenes(engine::World& world) {
  for (const char* name : scene_names) world.define_scene(name, setup_demo_scene);
}

const char* boot_scene() { return "menu_scene"; }

bool is_scene(const std::string& name) {
  for (const char* s : scene_names)
    if (name == s) return true;
  return false;
}

}  // namespace app
