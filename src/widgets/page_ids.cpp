#include "widgets/page_ids.h"

#include <cstring>

namespace game {

namespace {

struct page_row {
  int id;
  const char* kind;
};

constexpr page_row pages[] = {
    // id                  kind
    {page_main,            "menu_main"},
    {page_play,            "menu_play"},
    {page_shop,            "menu_shop"},
    {page_extras,          "menu_extras"},
    {page_settings,        "menu_settings"},
    {page_garage,          "menu_garage"},
    {page_credits,         "menu_credits"},
    {page_challenges,      "menu_challenges"},
    {page_achievements,    "menu_achievements"},
    {page_shop_game,       "menu_shop_game"},
    {page_shop_car,        "menu_shop_car"},
    {page_shop_color,      "menu_shop_color"},
    {page_shop_pwrups,     "menu_shop_pwrups"},
    {page_shop_tokens,     "menu_shop_tokens"},
    {page_shop_freeway,    "menu_shop_freeway"},
    {page_guide,           "menu_guide"},
};
static_assert(sizeof(pages) / sizeof(pages[0]) == 16);

}  // namespace

const char* page_kind_name(int id) {
  for (const auto& p : pages)
    if (p.id == id) return p.kind;
  return nullptr;
}

int page_id_of_kind(const char* kind) {
  for (const auto& p : pages)
    if (std::strcmp(p.kind, kind) == 0) return p.id;
  return 0;
}

}  // namespace game
