// The sign on its posts that stands beside the main menu, turning about its upright axis to
// show which hub is open, and the details panel that takes its place on request.
#pragma once

#include "engine/canvas.h"

namespace game {

class game_start;

void draw_main_menu_posts(game_start& host, engine::Canvas& c);
void draw_main_menu_sign(game_start& host, engine::Canvas& c);
void draw_main_menu_details(game_start& host, engine::Canvas& c);

}  // namespace game
