// Records the SDL drawing calls a program makes and replays them: the game's frames and a bare
// loop issuing the very same calls can then be timed in turns. The calls are wrapped at link time
// (the program links with -Wl,--wrap=NAME for each name in sdl_recorder.cmake); while `on` is
// false each call passes straight through.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

extern "C" {
int __real_SDL_SetRenderTarget(SDL_Renderer*, SDL_Texture*);
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_SetTextureColorMod(SDL_Texture*, Uint8, Uint8, Uint8);
int __real_SDL_SetTextureAlphaMod(SDL_Texture*, Uint8);
int __real_SDL_SetTextureBlendMode(SDL_Texture*, SDL_BlendMode);
int __real_SDL_SetTextureScaleMode(SDL_Texture*, SDL_ScaleMode);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderDrawRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
void __real_SDL_RenderPresent(SDL_Renderer*);
int __real_SDL_RenderFlush(SDL_Renderer*);
void __real_SDL_DestroyTexture(SDL_Texture*);
}

namespace bench {

struct SdlCall {
  enum Op {
    target, draw_color, draw_blend, clear, color_mod, alpha_mod, tex_blend, scale_mode, copy, copy_f, copy_ex_f,
    fill_rect, draw_rect, geometry, present, flush
  } op;
  SDL_Renderer* r = nullptr;
  SDL_Texture* t = nullptr;
  int a = 0, b = 0, c = 0, d = 0;
  bool has_src = false, has_dst = false, has_centre = false;
  SDL_Rect src{}, dst_i{};
  SDL_FRect dst{};
  SDL_FPoint centre{};
  double angle = 0;
  int vertices = 0;  // start in Recorder::vertices
  int vertex_count = 0;
};

struct Recorder {
  bool on = false;
  std::vector<SdlCall> calls;
  std::vector<SDL_Vertex> vertices;
  // Textures the game let go of while frames were recorded (the text cache evicts): kept alive
  // until the replay is done, so the bare loop draws with the same textures.
  std::vector<SDL_Texture*> kept;
  SdlCall& add(SdlCall::Op op, SDL_Renderer* r, SDL_Texture* t) {
    calls.push_back(SdlCall{op});
    calls.back().r = r;
    calls.back().t = t;
    return calls.back();
  }
};
// The one recorder the wrapped calls report to.
extern Recorder recorder;

// Issues the recorded calls [from, to) again, to the real SDL functions.
void replay(const Recorder& rec, size_t from, size_t to);

}  // namespace bench
