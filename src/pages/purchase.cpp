/*
 * Draws the two plates of a buy button and runs the dialogue behind it. offer_purchase checks the
 * balance, opens the question and lets the shop put its goods into the box; purchase_answer
 * supplies the function that carries out the purchase from the payload once YES is pressed.
 */
#include "pages/purchase.h"

#include "pages/menu_shop_freeway.h"
#include "pages/menu_shop_pwrups.h"
#include "pages/shop_page.h"
#include "shops/wallet.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

namespace game {

void draw_price_plate(engine::World& w, engine::Canvas& c, double x, double y, const std::string& label, int price) {
  draw_plate_face(w, c, 0, x, y);
  c.text(label, x, y - 20, ui_text(28));
  const auto price_style = ui_text(24, engine::HAlign::left);
  // The price is built from three pieces around x: bracket at x - 70, token at x - 32, then the
  // digits with the closing bracket from x rightwards, so longer prices grow to the right only.
  c.text("(", x - 70, y + 18, price_style);
  draw_stat_icon(w, c, 0, x - 32, y + 18, 0.45);
  c.text(std::to_string(price) + ")", x, y + 18, price_style);
}

void draw_owned_plate(engine::World& w, engine::Canvas& c, double x, double y, const std::string& label) {
  draw_plate_face(w, c, 1, x, y);
  c.text(label, x, y, ui_text(32));
}

void open_owned_notice(engine::World& w, int text) {
  play_ui_sound(w, sound::back);
  auto& b = w.create<msg_box>(0, 0);
  b.type = 1;
  b.text = strings(w, text);
  b.btn1_text = strings(w, text::ok);
  b.btn1_type = msg_button::close;
  b.show_box();
}

void offer_purchase(engine::World& w, const std::string& lead, int price, msg_button::action_id buy,
                    const std::function<void(msg_box&)>& goods) {
  if (state(w).tokens < price) {
    play_ui_sound(w, sound::back);
    open_not_enough_tokens(w);
    return;
  }
  play_ui_sound(w, sound::press);
  // This lambda holds goods and buy by reference, so it has to run before offer_purchase returns.
  // An empty goods is allowed and skipped.
  open_question(w, lead + std::to_string(price) + " " + strings(w, text::tokens) + "?", buy, [&](msg_box& box) {
    if (goods) goods(box);
    box.answer = purchase_answer(buy);
  });
}

// The returned functions capture nothing and read everything from the button's payload, so they
// can outlive the shop's call. An unlisted action yields an empty function, which must be tested
// before it is called.
std::function<void(msg_button&)> purchase_answer(int buy) {
  switch (buy) {
    case msg_button::buy_car: return [](msg_button& b) { buy_car(b.world(), b.payload.car, b.payload.price); };
    case msg_button::buy_color: return [](msg_button& b) { buy_color(b.world(), b.payload.car_color, b.payload.selected_color_price); };
    case msg_button::buy_pwrup: return [](msg_button& b) { buy_pwrup(b.world(), b.payload.selected_pwrup, b.payload.selected_price); };
    case msg_button::buy_bg: return [](msg_button& b) { buy_bg(b.world(), b.payload.selected_bg, b.payload.selected_price); };
    default: return nullptr;
  }
}

}  // namespace game
