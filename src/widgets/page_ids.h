// The menu pages by id. An id names one page kind; the page stack holds ids, and 0 stands for a
// screen inside a run (the pause or game-over page), which is never re-created from the stack.
// The pages live above the menu framework: each page kind states its id (VELQUORA_PAGE) and
// registers how it is made under that id (VELQUORA_REGISTER_PAGE) before main() runs, so the
// framework opens pages by id without knowing them. An id taken twice stops the program.
#pragma once

#include "engine/world.h"

#include <vector>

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

// Creates the page at (0, 0) in `world`.
using page_maker = engine::Instance& (*)(engine::World& world);

void register_page(int id, page_maker make);
// What makes the page of `id`; nullptr for 0 and for numbers no page registered.
page_maker page_maker_of(int id);
// The registered ids, ascending.
std::vector<int> registered_pages();

template <class T>
struct RegisterPage {
  RegisterPage() {
    register_page(T::page_static, [](engine::World& w) -> engine::Instance& { return w.create<T>(0, 0); });
  }
};

}  // namespace game

// Inside a page class: the id the page stands for on the stack.
#define VELQUORA_PAGE(id)                                  \
 public:                                                   \
  static constexpr int page_static = ::game::id;           \
  int page_id() const override { return page_static; }     \
                                                           \
 private:

#define VELQUORA_REGISTER_PAGE(cls) static const ::game::RegisterPage<cls> velquora_page_##cls;
