// The main menu's header: the bar with the news ticker and the maker's link, the row of the
// player's level, record and balance, and the details button at the top left.
#pragma once

#include "engine/canvas.h"

namespace game {

class game_start;

// The ticker's font; its text width decides when the text starts again from the right.
engine::TextStyle main_menu_ticker_style();

void draw_main_menu_header(game_start& host, engine::Canvas& c);
void draw_main_menu_details_button(game_start& host, engine::Canvas& c);

}  // namespace game
