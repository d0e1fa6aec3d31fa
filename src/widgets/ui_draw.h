// How the interface looks: page frames, plates, signs and the small pictures on them. Each
// routine draws the interface art when it is there and clean shapes in the same place when it
// is not, so pages and widgets keep one look either way.
#pragma once

#include "engine/canvas.h"
#include "engine/world.h"

#include <string>

namespace game {

using engine::rgb;

inline constexpr int c_outline = rgb(31, 36, 48);
inline constexpr int c_grey = rgb(128, 128, 128);
inline constexpr int c_yellow = rgb(255, 214, 64);

engine::TextStyle ui_text(int size, engine::HAlign h = engine::HAlign::center, int color = engine::c_white,
                          const char* font = "display");
// The style made smaller, if needed, so the text is at most `room` wide (longer translations).
engine::TextStyle fitted(engine::Canvas& c, const std::string& text, engine::TextStyle style, double room);

struct page_frame_art {
  double offset = 0;
  double size_h = 0;
  std::string title;
  bool lower_separator = true;
};
// The panel, title bar, separators, side borders and corners of a full-screen page.
void draw_page_panel(engine::World& world, engine::Canvas& c, const page_frame_art& art);
// The side borders, `size_h` tiles high, and the four corners of a page frame from the interface
// art, the right-hand and lower pieces mirrored.
void draw_frame_sides(engine::World& world, engine::Canvas& c, const engine::Sprite& border, const engine::Sprite& corner,
                      double offset, double size_h);
// The shop pages' bottom row: balance, owned cars of the catalogue, the bought power-up.
void draw_status_row(engine::World& world, engine::Canvas& c, double offset, int tokens);

// A plate with a dark outline and a lighter top, centred on (x, y).
void draw_plate(engine::Canvas& c, double x, double y, double w, double h, int fill, double alpha = 1);
// A sign board on the two-post look, optionally arrow-shaped (pointing left, or right if mirrored).
void draw_sign(engine::Canvas& c, double x, double y, double w, double h, bool arrow, bool mirrored, double alpha = 1);
// The small-icon sheet: cross 0, challenges 1, video 2, unit 3, effects 4, music 5, settings 6,
// home 7, achievements 8, details 9, language 10.
void draw_small_icon(engine::World& world, engine::Canvas& c, int icon, double x, double y, double scale, int color,
                     double alpha = 1);
// The same drawn with shapes only.
void draw_small_icon(engine::Canvas& c, int icon, double x, double y, double scale, int color, double alpha = 1);
// A triangular arrow pointing along `angle` (0 right, 90 up).
void draw_arrow(engine::Canvas& c, double x, double y, double size, double angle, int color, double alpha);
// The interface's arrow image pointing along `angle`, scaled; shapes while it is missing.
void draw_arrow_art(engine::World& world, engine::Canvas& c, double x, double y, double scale, double angle, int color,
                    double alpha);
// The interface image of this name, or nullptr.
const engine::Sprite* ui_art(engine::World& world, const char* name);
void draw_token_icon(engine::Canvas& c, double x, double y, double r);
void draw_post(engine::World& world, engine::Canvas& c, double x, double base_y, double height);
void draw_post(engine::Canvas& c, double x, double base_y, double height);

}  // namespace game
