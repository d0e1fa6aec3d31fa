// The generator's catalogue. Each source file registers what it draws or synthesises through
// static Registrar objects, so adding a file never touches another one.
#pragma once

#include "sounds.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// A sprite: `frames` images of width x height pixels, drawn one by one into a cleared ARGB
// surface of that size. The origin is the point that sits at an instance's x, y.
struct SpriteDef {
  std::string name;  // the game's number ("7") or a snake_case name ("button_sign")
  int width = 0;
  int height = 0;
  double xorigin = 0;
  double yorigin = 0;
  int frames = 1;
  std::function<void(cairo_t*, int frame)> draw;
};

// A background image: one large picture, tiled by the runtime.
struct BackgroundDef {
  std::string name;  // "0" ... "32"
  int width = 0;
  int height = 0;
  std::function<void(cairo_t*)> draw;
};

std::vector<SpriteDef>& sprites();
std::vector<BackgroundDef>& backgrounds();

}  // namespace assetgen
