// The bare SDL loop of the web benchmark: the same libraries, renderer and browser frames as
// the game, drawing a fixed list a busy run's frame resembles (a 1280 x 720 backdrop, 60 rotated
// 200 x 100 sprites, 1000 additive 16 x 16 ones) from the game's own data package, and nothing
// else. The page beside it (bare.html) reads the time each frame took.
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

namespace {

struct Bare {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* backdrop = nullptr;
  SDL_Texture* atlas = nullptr;
  long long frame = 0;
};

void tick(void* arg) {
  auto* b = static_cast<Bare*>(arg);
  const double start = emscripten_performance_now();
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(b->renderer, &ow, &oh);
  SDL_RenderSetLogicalSize(b->renderer, 1280, 720);
  SDL_SetRenderDrawColor(b->renderer, 0, 0, 0, 255);
  SDL_RenderClear(b->renderer);
  SDL_RenderCopy(b->renderer, b->backdrop, nullptr, nullptr);
  const double t = static_cast<double>(b->frame);
  SDL_SetTextureBlendMode(b->atlas, SDL_BLENDMODE_BLEND);
  for (int i = 0; i < 60; ++i) {
    const SDL_Rect src{(i % 8) * 200, (i / 8 % 4) * 100, 200, 100};
    const SDL_FRect dst{static_cast<float>(std::fmod(i * 97 + t * 6, 1480) - 200), static_cast<float>(i * 11 % 620), 200, 100};
    SDL_RenderCopyExF(b->renderer, b->atlas, &src, &dst, std::sin(t * 0.05 + i) * 20, nullptr, SDL_FLIP_NONE);
  }
  SDL_SetTextureBlendMode(b->atlas, SDL_BLENDMODE_ADD);
  for (int i = 0; i < 1000; ++i) {
    const SDL_Rect src{(i % 32) * 16, 400 + (i / 32 % 4) * 16, 16, 16};
    const SDL_FRect dst{static_cast<float>(std::fmod(i * 37 + t * 3, 1280)), static_cast<float>(i * 53 % 720), 16, 16};
    SDL_RenderCopyF(b->renderer, b->atlas, &src, &dst);
  }
  SDL_RenderPresent(b->renderer);
  ++b->frame;
  const double ms = emscripten_performance_now() - start;
  EM_ASM({ if (Module.velquoraFrameMs) Module.velquoraFrameMs.push($0); }, ms);
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  auto* b = new Bare;
  b->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!b->renderer) b->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  b->backdrop = IMG_LoadTexture(b->renderer, "/data/bg_0.png");
  b->atlas = IMG_LoadTexture(b->renderer, "/data/atlas_0.png");
  if (!b->backdrop || !b->atlas) {
    std::fprintf(stderr, "bare loop: cannot load the game's pictures: %s\n", SDL_GetError());
    return 1;
  }
  EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
  emscripten_set_main_loop_arg(tick, b, 0, 1);
  return 0;
}
