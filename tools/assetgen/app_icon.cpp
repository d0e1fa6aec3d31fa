// The desktop icon: a car on a road in the game's palette, drawn at each installed size.
#include "art_kit.h"
#include "registry.h"

#include <cmath>
#include <string>

namespace {

using art::pi;
using art::rounded_rect;

// Drawn on a 256 grid and scaled, so every size is the same picture.
void draw_icon(cairo_t* cr, int size) {
  // At size 64 the scale is 0.25, so the 6-unit border comes out 1.5 pixels wide.
  cairo_scale(cr, size / 256.0, size / 256.0);
  rounded_rect(cr, 8, 8, 240, 240, 48);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, 248);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.36, 0.78, 0.36);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.20, 0.58, 0.27);
  cairo_set_source(cr, sky);
  // Keeps the path, because the clip below uses the same rounded shape.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  // Limits the clip to the road, so the border drawn at the end is not cut.
  cairo_save(cr);
  cairo_clip(cr);
  // The road with its lane dashes.
  cairo_rectangle(cr, 0, 58, 256, 140);
  cairo_set_source_rgb(cr, 0.33, 0.35, 0.42);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.96, 0.96, 0.94);
  cairo_rectangle(cr, 0, 60, 256, 5);
  cairo_rectangle(cr, 0, 191, 256, 5);
  cairo_fill(cr);
  // Dashes of 36 with gaps of 28, starting at -10, 54, 118, 182 and 246; the clip trims the outer
  // two.
  for (int x = -10; x < 256; x += 64) {
    cairo_rectangle(cr, x, 125, 36, 6);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The car, facing right, seen from above.
  cairo_save(cr);
  cairo_translate(cr, 128, 128);
  // About 4.6 degrees, which lifts the car's nose slightly.
  cairo_rotate(cr, -0.08);
  rounded_rect(cr, -78, -34, 156, 68, 26);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
  cairo_save(cr);
  cairo_translate(cr, 5, 7);
  cairo_fill(cr);
  cairo_restore(cr);
  // The fill above used up the path and cairo_restore() does not bring it back, so it is built
  // again.
  rounded_rect(cr, -78, -34, 156, 68, 26);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, -34, 0, 34);
  cairo_pattern_add_color_stop_rgb(body, 0, 0.98, 0.35, 0.25);
  cairo_pattern_add_color_stop_rgb(body, 0.5, 0.90, 0.16, 0.14);
  cairo_pattern_add_color_stop_rgb(body, 1, 0.70, 0.08, 0.10);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  // The context holds its own reference, so the pattern can be released here.
  cairo_pattern_destroy(body);
  cairo_set_source_rgb(cr, 0.12, 0.14, 0.19);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  rounded_rect(cr, -30, -26, 62, 52, 14);
  cairo_set_source_rgb(cr, 0.30, 0.45, 0.66);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.12, 0.14, 0.19);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 1.0, 0.95, 0.70);
  for (double y : {-20.0, 20.0}) {
    cairo_arc(cr, 70, y, 6, 0, 2 * pi);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Drawn last, over the road's ends. Half the line width lies outside the shape, so it reaches 5
  // units from the edge and stays on the canvas.
  rounded_rect(cr, 8, 8, 240, 240, 48);
  cairo_set_source_rgb(cr, 0.12, 0.14, 0.19);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

const assetgen::Registrar reg([] {
  for (int size : {256, 128, 64, 48}) {
    assetgen::BackgroundDef b;
    b.name = "icon_" + std::to_string(size);
    b.width = b.height = size;
    // The size is captured by value because the stored function outlives the loop.
    b.draw = [size](cairo_t* cr) { draw_icon(cr, size); };
    assetgen::backgrounds().push_back(b);
  }
});

}  // namespace
