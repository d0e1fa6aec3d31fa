#include "app/scenes.h"

#include "app/demo_scene.h"
#include "run/director.h"

namespace app {

namespace {
const char* const scene_names[] = {"menu_scene", "run_scene", "intro_scene"};
}

// Until the menus land, menu_scene and intro_scene run the runtime demo.
void define_scenes(engine::World& world) {
  for (const char* name : scene_names) world.define_scene(name, setup_demo_scene);
  // A run starts with one director; it builds everything else of the run.
  world.define_scene("run_scene", [](engine::World& w) { w.create<game::director>(0, 0); });
}

const char* boot_scene() { return "menu_scene"; }

bool is_scene(const std::string& name) {
  for (const char* s : scene_names)
    if (name == s) return true;
  return false;
}

}  // namespace app
