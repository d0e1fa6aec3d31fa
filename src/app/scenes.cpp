#include "app/scenes.h"

#include "run/director.h"
#include "state/game.h"
#include "pages/game_start.h"
#include "pages/intro_logo.h"
#include "pages/save_notice.h"

namespace app {

namespace {
const char* const scene_names[] = {"menu_scene", "run_scene", "intro_scene"};

// Only when there is something to tell: a scene of a healthy save keeps its instances as they were.
void tell_about_the_save(engine::World& w) {
  if (static_cast<game::Game*>(w.context())->save_notice != 0) w.create<game::save_notice>(0, 0);
}
}  // namespace

void define_scenes(engine::World& world) {
  // The main-menu host reads the save on its first creation and builds the menus.
  world.define_scene("menu_scene", [](engine::World& w) {
    w.assets().keep_scene_art("menu_scene", -1);
    w.create<game::game_start>(0, 0);
    tell_about_the_save(w);
  });
  // The first start: the maker's logo, then the mascot's introduction.
  world.define_scene("intro_scene", [](engine::World& w) {
    w.assets().keep_scene_art("intro_scene", -1);
    w.create<game::logo>(0, 0);
    tell_about_the_save(w);
  });
  // A run starts with one director; it builds everything else of the run, on the freeway chosen
  // last, whose props are loaded now rather than when the first one drives in.
  world.define_scene("run_scene", [](engine::World& w) {
    w.assets().keep_scene_art("run_scene", game::state(w).background);
    w.create<game::director>(0, 0);
  });
}

const char* boot_scene() { return "menu_scene"; }

bool is_scene(const std::string& name) {
  for (const char* s : scene_names)
    if (name == s) return true;
  return false;
}

}  // namespace app
