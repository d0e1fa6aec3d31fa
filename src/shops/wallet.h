// The token wallet and the purchase rules of the player's cars. Every change of the balance
// goes through change_tokens, which saves it at once; nothing else keeps a copy.
#pragma once

#include "engine/world.h"
#include "state/ids.h"

#include <string>

namespace game {

// Adds or takes `amount` and saves the balance, with the earning or the spending sound. It does
// not check the balance: callers that spend make sure tokens >= amount first.
void change_tokens(engine::World& world, int amount, bool add);

// 0 when the player owns `name`, else 1: a still-to-buy flag.
int check_car_own(engine::World& world, const std::string& name);

// The caller asked for confirmation and checked the balance. The car joins the owned list in
// white and is at the wheel at once.
void buy_car(engine::World& world, const std::string& name, int price);

// Paints the car at the wheel, or opens the not-enough-tokens box.
void buy_color(engine::World& world, int colour, int price);

// The question every shop asks when something is too dear: YES leads to the token page.
void open_not_enough_tokens(engine::World& world);

}  // namespace game
