/*
 * Draws a labelled plate and, when pressed, creates a message box with the help text and one
 * button that closes it.
 */
#include "widgets/button_med_controls.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/button_med_size.h"
#include "widgets/msg_box.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {
constexpr int c_controls_plate = rgb(52, 120, 210);
}  // namespace

void button_med_controls::on_create() {
  // The label is read once and keeps the language of that moment.
  label = strings(world(), text::controls);
  hit_width = med_width;
  hit_height = med_height;
}

void button_med_controls::press() {
  if (disabled) return;
  auto& w = world();
  play_ui_sound(w, sound::press);
  auto& b = w.create<msg_box>(0, 0);
  b.type = 1;
  b.text = strings(w, text::controls_help);
  b.text_size = 26;
  b.btn1_text = strings(w, text::ok);
  b.btn1_type = msg_button::close;
  // Comes after the settings above, so the box appears with its text and button in place.
  b.show_box();
}

void button_med_controls::on_draw(engine::Canvas& c) {
  draw_plate(c, x, y, med_width, med_height, c_controls_plate, image_alpha);
  // Long labels are fitted to 184, which keeps 12 clear at either side of the plate.
  c.text(label, x, y, fitted(c, label, ui_text(32), med_width - 24));
}

VELQUORA_REGISTER_KIND(button_med_controls)

}  // namespace game
