/*
 * Keeps the token balance, the owned cars and their colours in step between the global state and
 * the save. Both purchases pay through change_tokens, which writes the new balance at once.
 * buy_car relies on its caller's balance check, while buy_color makes its own and opens the
 * message box if tokens are short.
 */
#include "shops/wallet.h"

#include "persistence/save_data.h"
#include "progression/achievements.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/msg_box.h"

#include <algorithm>

namespace game {

namespace {
constexpr int achievement_gearhead = 4, achievement_consumer = 5, achievement_artist = 6;
constexpr int gearhead_price = 5000;
}  // namespace

void change_tokens(engine::World& world, int amount, bool add) {
  auto& s = state(world);
  if (add) {
    s.tokens += amount;
    play_audio(world, false, sound::tokens_gained, 99, false);
  } else {
    // Callers check first; a balance below 0 would only come from a caller's mistake.
    s.tokens = std::max(0, s.tokens - amount);
    play_audio(world, false, sound::tokens_spent, 99, false);
  }
  save_data(world).save_tokens(s.tokens);
}

int check_car_own(engine::World& world, const std::string& name) {
  const auto& owned = state(world).cars_owned;
  return std::find(owned.begin(), owned.end(), name) == owned.end() ? 1 : 0;
}

void buy_car(engine::World& world, const std::string& name, int price) {
  auto& s = state(world);
  // Taken before push_back, so it is the new car's index: with three cars owned, g is 3. The save
  // slot and the colour entry both use it.
  const int g = static_cast<int>(s.cars_owned.size());
  s.cars_owned.push_back(name);
  change_tokens(world, price, false);
  save_data(world).save_new_car(g, name);
  s.selected_car = name;
  s.selected_color = white;
  // Only ever grows the list; the next line then overwrites any colour already held at this index.
  if (s.cars_color.size() < s.cars_owned.size()) s.cars_color.resize(s.cars_owned.size(), white);
  s.cars_color[static_cast<size_t>(g)] = white;
  unlock_achievement_once(world, achievement_consumer);
  if (price >= gearhead_price) unlock_achievement_once(world, achievement_gearhead);
}

void buy_color(engine::World& world, int colour, int price) {
  auto& s = state(world);
  if (s.tokens < price) {
    open_not_enough_tokens(world);
    return;
  }
  s.selected_color = colour;
  const int n = save_data(world).save_active_car_color(colour);
  // A negative index means there is no list entry to update. Otherwise the list grows to reach it:
  // n = 4 with two entries gives five, the gaps filled with white.
  if (n >= 0) {
    if (s.cars_color.size() <= static_cast<size_t>(n)) s.cars_color.resize(static_cast<size_t>(n) + 1, white);
    s.cars_color[static_cast<size_t>(n)] = colour;
  }
  change_tokens(world, price, false);
  unlock_achievement_once(world, achievement_artist);
}

void open_not_enough_tokens(engine::World& world) { open_question(world, strings(world, text::not_enough_tokens), msg_button::get_tokens); }

}  // namespace game
