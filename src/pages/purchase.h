// What the shops show and ask around a buy button: its plate, with the price or as owned, and
// the answers to a tap on it.
#pragma once

#include "engine/canvas.h"
#include "engine/world.h"
#include "widgets/msg_box.h"

#include <functional>
#include <string>

namespace game {

// The green plate: `label` over the price in brackets with a token.
void draw_price_plate(engine::World& w, engine::Canvas& c, double x, double y, const std::string& label, int price);
// The blue plate of what the player owns already.
void draw_owned_plate(engine::World& w, engine::Canvas& c, double x, double y, const std::string& label);

// Nothing to buy: the notice of text `text`, with the back sound.
void open_owned_notice(engine::World& w, int text);
// The question "`lead`PRICE TOKENS?" when the balance covers `price`, else the not-enough-tokens
// box. `goods` tells the question what its YES (`buy`) buys.
void offer_purchase(engine::World& w, const std::string& lead, int price, msg_button::action_id buy,
                    const std::function<void(msg_box&)>& goods);
// What YES of the question for `buy` does with the goods its button carries; empty for an action
// that buys nothing.
std::function<void(msg_button&)> purchase_answer(int buy);

}  // namespace game
