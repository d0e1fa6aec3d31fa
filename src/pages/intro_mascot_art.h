// The robot mascot who talks in the intro and the guide, the framed text box it talks in and
// the blinking tap hint. The intro and the guide share the look.
#pragma once

#include "engine/canvas.h"
#include "engine/world.h"

#include <string>

namespace game {

// Body, eyebrows 96 above (x, y), eyes (frame `eye`) 54 above, mouth (frame `mouth`) 2 above.
void draw_mascot(engine::World& w, engine::Canvas& c, double x, double y, int eye, int mouth, double alpha);
// A framed panel from (x1, y1) to (x2, y2).
void draw_text_box(engine::World& w, engine::Canvas& c, double x1, double y1, double x2, double y2, double alpha);
// Frame 0 finger up, 1 pressed.
void draw_tap_hint(engine::World& w, engine::Canvas& c, double x, double y, int frame, double alpha);
// The white page text, wrapped to the box: font 2 is the smaller one for views under 1280.
engine::TextStyle mascot_text_style(int font, double wrap_width, double alpha);
// The screen border of the menu pages: side strips of `size_h` tiles, top and bottom strips,
// four corners.
void draw_screen_border(engine::World& w, engine::Canvas& c, double size_h);

// The mouth while talking steps 0 -> 2, 1 -> 2, 2 -> 3, 3 -> 1.
int next_mouth(int mouth);

}  // namespace game
