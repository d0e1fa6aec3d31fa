/*
 * Gives the medium buttons their size, texts, looks and press effects. BACK and the token button
 * share one sprite, told apart by its frame, and are drawn from plates and icons when it is not
 * there; CONTROLS has no sprite and is drawn from a plate each time. A press on a disabled button
 * ends before any sound or page change. BACK leaves the rest to go_back, the token button opens a
 * page, and CONTROLS fills in and shows a message box.
 */
#include "widgets/button_med.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "text/strings.h"
#include "widgets/msg_box.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {
constexpr double med_width = 208, med_height = 72;
constexpr int c_back_plate = rgb(208, 64, 52);
constexpr int c_tokens_plate = rgb(236, 168, 36);
constexpr int c_controls_plate = rgb(52, 120, 210);
}  // namespace

void button_med_back::on_create() {
  // Fetched once, so the button keeps the language it was created in.
  string_back = strings(world(), 20);
  hit_width = med_width;
  hit_height = med_height;
  sprite = world().assets().sprite("button_med");
}

void button_med_back::press() {
  if (disabled) return;
  go_back(world());
}

void button_med_back::on_draw(engine::Canvas& c) {
  if (sprite) draw_self(c);
  else {
    draw_plate(c, x, y, med_width, med_height, c_back_plate, image_alpha);
    // With a width of 208 the arrow's centre is at x - 70, clear of the label, which is fitted to
    // 108 around x + 24 and so starts no further left than x - 30.
    draw_arrow(c, x - med_width / 2 + 34, y, 30, 180, engine::c_white, image_alpha);
  }
  // Centred in the room right of the arrow, smaller where a language's word would touch it.
  c.text(string_back, x + 24, y, fitted(c, string_back, ui_text(36), 108));
}

void button_med_back::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("string_back", string_back);
}

void button_med_buy_tokens::on_create() {
  // Frame 1 is the token picture of the sprite that BACK also uses.
  image_index = 1;
  hit_width = med_width;
  hit_height = med_height;
  sprite = world().assets().sprite("button_med");
}

void button_med_buy_tokens::press() {
  if (disabled) return;
  play_ui_sound(world(), sound_press);
  open_page(world(), page_shop_tokens);
}

void button_med_buy_tokens::on_draw(engine::Canvas& c) {
  if (sprite) {
    // The sprite stands for the whole button, so the coins and the plus sign below are drawn only
    // without it.
    draw_self(c);
    return;
  }
  draw_plate(c, x, y, med_width, med_height, c_tokens_plate, image_alpha);
  draw_token_icon(c, x - 40, y, 20);
  draw_token_icon(c, x - 20, y + 6, 20);
  c.text("+", x + 40, y, ui_text(48));
}

void button_med_controls::on_create() {
  label = strings(world(), 820);
  hit_width = med_width;
  hit_height = med_height;
}

void button_med_controls::press() {
  if (disabled) return;
  auto& w = world();
  play_ui_sound(w, sound_press);
  auto& b = w.create<msg_box>(0, 0);
  b.type = 1;
  b.text = strings(w, 821);
  b.text_size = 26;
  b.btn1_text = strings(w, 56);
  b.btn1_type = msg_button::close;
  // Shown last, once the text and the closing button are set, so the box does not come up half
  // filled.
  b.show_box();
}

void button_med_controls::on_draw(engine::Canvas& c) {
  draw_plate(c, x, y, med_width, med_height, c_controls_plate, image_alpha);
  // The label may take 184 of the 208, which leaves 12 free on each side.
  c.text(label, x, y, fitted(c, label, ui_text(32), med_width - 24));
}

VELQUORA_REGISTER_KIND(button_med_back)
VELQUORA_REGISTER_KIND(button_med_controls)
VELQUORA_REGISTER_KIND(button_med_buy_tokens)

}  // namespace game
