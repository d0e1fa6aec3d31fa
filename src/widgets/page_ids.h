// The menu pages by id. An id names one page kind; the page stack holds ids, and 0 stands for a
// screen inside a run (the pause or game-over page), which is never re-created from the stack.
#pragma once

namespace game {

enum page_id : int {
  page_in_run = 0,
  page_main = 47,
  page_play = 48,
  page_shop = 49,
  page_extras = 50,
  page_settings = 51,
  page_garage = 52,
  page_credits = 53,
  page_challenges = 54,
  page_achievements = 55,
  page_shop_game = 56,
  page_shop_car = 57,
  page_shop_color = 58,
  page_shop_pwrups = 59,
  page_shop_tokens = 60,
  page_shop_freeway = 61,
  page_guide = 65,
};

// The kind name of a page id; nullptr for 0 and for numbers that name no page.
const char* page_kind_name(int id);
// The id of a page kind; 0 for any other kind.
int page_id_of_kind(const char* kind);

}  // namespace game
