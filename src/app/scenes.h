// The scene table: the game's three scenes and the one the program starts in.
#pragma once

#include "engine/world.h"

namespace app {

void define_scenes(engine::World& world);
const char* boot_scene();
bool is_scene(const std::string& name);

}  // namespace app
