/*
 * Fetches the word for BACK when created, hands a press to go_back unless disabled, and draws the
 * sprite, or a plate with an arrow in its place, under the word.
 */
#include "widgets/button_med_back.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/button_med_size.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {
constexpr int c_back_plate = rgb(208, 64, 52);
}  // namespace

void button_med_back::on_create() {
  // Read once, so a later change of language does not reach a button that already exists.
  string_back = strings(world(), text::back);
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
    // Angle 180 turns the arrow round. Its centre is 34 in from the left edge, at x - 70, while
    // the word keeps to the right of x - 30.
    draw_arrow(c, x - med_width / 2 + 34, y, 30, 180, engine::c_white, image_alpha);
  }
  // Centred in the room right of the arrow, smaller where a language's word would touch it.
  c.text(string_back, x + 24, y, fitted(c, string_back, ui_text(36), 108));
}

void button_med_back::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("string_back", string_back);
}

VELQUORA_REGISTER_KIND(button_med_back)

}  // namespace game
