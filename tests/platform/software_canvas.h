// The canvas on SDL's software renderer drawing into memory, as the headless game draws: real
// pixels without a display or a window.
#pragma once

#include "platform/sdl_canvas.h"

#include <SDL2/SDL.h>

namespace platform_test {

// The renderer outlives the canvas, whose textures it owns: a base is destroyed after the members.
struct SoftwareCanvasTarget {
  SoftwareCanvasTarget(int w, int h)
      : target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(target ? SDL_CreateSoftwareRenderer(target) : nullptr) {}
  ~SoftwareCanvasTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
  SoftwareCanvasTarget(const SoftwareCanvasTarget&) = delete;
  SoftwareCanvasTarget& operator=(const SoftwareCanvasTarget&) = delete;

  SDL_Surface* target;
  SDL_Renderer* renderer;
};

struct SoftwareCanvas : SoftwareCanvasTarget {
  explicit SoftwareCanvas(int w = 1280, int h = 720)
      : SoftwareCanvasTarget(w, h), canvas(renderer, w, h, VELQUORA_DATA_DIR "/fonts") {}

  platform::SdlCanvas canvas;
};

}  // namespace platform_test
