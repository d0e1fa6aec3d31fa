/*
 * Opens the token page on a press unless disabled, and draws itself from a sprite or, without one,
 * from a plate, two coins and a plus sign.
 */
#include "widgets/button_med_buy_tokens.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/ids.h"
#include "widgets/button_med_size.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {
constexpr int c_tokens_plate = rgb(236, 168, 36);
}  // namespace

void button_med_buy_tokens::on_create() {
  // Selects the second frame of the sprite, which the BACK button shares.
  image_index = 1;
  hit_width = med_width;
  hit_height = med_height;
  sprite = world().assets().sprite("button_med");
}

void button_med_buy_tokens::press() {
  if (disabled) return;
  play_ui_sound(world(), sound::press);
  open_page(world(), page_shop_tokens);
}

void button_med_buy_tokens::on_draw(engine::Canvas& c) {
  if (sprite) {
    draw_self(c);
    return;
  }
  draw_plate(c, x, y, med_width, med_height, c_tokens_plate, image_alpha);
  draw_token_icon(c, x - 40, y, 20);
  // Set 20 to the right and 6 lower than the first coin, so the two read as a small pile.
  draw_token_icon(c, x - 20, y + 6, 20);
  c.text("+", x + 40, y, ui_text(48));
}

VELQUORA_REGISTER_KIND(button_med_buy_tokens)

}  // namespace game
