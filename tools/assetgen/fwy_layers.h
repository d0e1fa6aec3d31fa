// Roads that are also parts of a freeway's composite own image (drawn alone below top quality).
#pragma once

#include <cairo.h>

namespace fwy {

void draw_railroad_road(cairo_t* cr);  // image 12: road and tracks, no overhead line
void draw_space_road(cairo_t* cr);     // image 27: the road floating in space, clear around it
void draw_sky_road(cairo_t* cr);       // image 32: the road floating on clouds, clear around it

}  // namespace fwy
