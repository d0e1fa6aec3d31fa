/*
 * Stands between a program and SDL: while recorder.on is set, the __wrap_ functions note their
 * arguments in the one global recorder and then call the real function, so drawing goes on as
 * usual during a recording. replay issues a range of those notes directly to the __real_
 * functions, so replaying never adds to the record. Destroying a texture is the exception: it is
 * held back instead of noted. The notes hold bare renderer and texture pointers, which must
 * therefore stay valid until the last replay.
 */
#include "sdl_recorder.h"

namespace bench {

// A plain global without a lock, so the wrapped calls have to come from one thread while
// recording.
Recorder recorder;

// The caller keeps to within rec.calls.size(); an empty range does nothing. Results of the SDL
// calls are dropped.
void replay(const Recorder& rec, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const SdlCall& c = rec.calls[i];
    switch (c.op) {
      case SdlCall::target: __real_SDL_SetRenderTarget(c.r, c.t); break;
      // The fields a to d have no fixed meaning: each operation reads back what its wrapper
      // stored, here four colour channels, elsewhere an alpha or an enum value in a.
      case SdlCall::draw_color: __real_SDL_SetRenderDrawColor(c.r, c.a, c.b, c.c, c.d); break;
      case SdlCall::draw_blend: __real_SDL_SetRenderDrawBlendMode(c.r, static_cast<SDL_BlendMode>(c.a)); break;
      case SdlCall::clear: __real_SDL_RenderClear(c.r); break;
      case SdlCall::color_mod: __real_SDL_SetTextureColorMod(c.t, c.a, c.b, c.c); break;
      case SdlCall::alpha_mod: __real_SDL_SetTextureAlphaMod(c.t, c.a); break;
      case SdlCall::tex_blend: __real_SDL_SetTextureBlendMode(c.t, static_cast<SDL_BlendMode>(c.a)); break;
      case SdlCall::scale_mode: __real_SDL_SetTextureScaleMode(c.t, static_cast<SDL_ScaleMode>(c.a)); break;
      case SdlCall::copy:
        // Null rectangles mean the whole texture or the whole target to SDL, so the has_ flags
        // turn them back into null instead of passing an empty rectangle.
        __real_SDL_RenderCopy(c.r, c.t, c.has_src ? &c.src : nullptr, c.has_dst ? &c.dst_i : nullptr);
        break;
      case SdlCall::copy_f:
        __real_SDL_RenderCopyF(c.r, c.t, c.has_src ? &c.src : nullptr, c.has_dst ? &c.dst : nullptr);
        break;
      case SdlCall::copy_ex_f:
        __real_SDL_RenderCopyExF(c.r, c.t, c.has_src ? &c.src : nullptr, c.has_dst ? &c.dst : nullptr, c.angle,
                                 c.has_centre ? &c.centre : nullptr, static_cast<SDL_RendererFlip>(c.a));
        break;
      case SdlCall::fill_rect: __real_SDL_RenderFillRectF(c.r, &c.dst); break;
      case SdlCall::draw_rect: __real_SDL_RenderDrawRectF(c.r, &c.dst); break;
      case SdlCall::geometry:
        // The start is kept as an index and turned into a pointer only here, because the vertex
        // array may have moved while it grew. Indices are null since the stored list is already
        // expanded.
        __real_SDL_RenderGeometry(c.r, c.t, rec.vertices.data() + c.vertices, c.vertex_count, nullptr, 0);
        break;
      case SdlCall::present: __real_SDL_RenderPresent(c.r); break;
      case SdlCall::flush: __real_SDL_RenderFlush(c.r); break;
    }
  }
}


}  // namespace bench

using bench::recorder;
using bench::SdlCall;

extern "C" {
int __wrap_SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
  // A null texture is noted as it is, so the replay also switches back to the default target.
  if (recorder.on) recorder.add(SdlCall::target, r, t);
  return __real_SDL_SetRenderTarget(r, t);
}
int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
  if (recorder.on) {
    // The reference points into recorder.calls and is good only until the next add, which may move
    // the array.
    auto& c = recorder.add(SdlCall::draw_color, r, nullptr);
    c.a = cr, c.b = cg, c.c = cb, c.d = ca;
  }
  return __real_SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
}
int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode m) {
  if (recorder.on) recorder.add(SdlCall::draw_blend, r, nullptr).a = m;
  return __real_SDL_SetRenderDrawBlendMode(r, m);
}
int __wrap_SDL_RenderClear(SDL_Renderer* r) {
  if (recorder.on) recorder.add(SdlCall::clear, r, nullptr);
  return __real_SDL_RenderClear(r);
}
int __wrap_SDL_SetTextureColorMod(SDL_Texture* t, Uint8 cr, Uint8 cg, Uint8 cb) {
  if (recorder.on) {
    // Texture settings involve no renderer, so r stays null in these notes and the replay does not
    // use it.
    auto& c = recorder.add(SdlCall::color_mod, nullptr, t);
    c.a = cr, c.b = cg, c.c = cb;
  }
  return __real_SDL_SetTextureColorMod(t, cr, cg, cb);
}
int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
  if (recorder.on) recorder.add(SdlCall::alpha_mod, nullptr, t).a = a;
  return __real_SDL_SetTextureAlphaMod(t, a);
}
int __wrap_SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode m) {
  if (recorder.on) recorder.add(SdlCall::tex_blend, nullptr, t).a = m;
  return __real_SDL_SetTextureBlendMode(t, m);
}
int __wrap_SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode m) {
  if (recorder.on) recorder.add(SdlCall::scale_mode, nullptr, t).a = m;
  return __real_SDL_SetTextureScaleMode(t, m);
}
int __wrap_SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d) {
  if (recorder.on) {
    auto& c = recorder.add(SdlCall::copy, r, t);
    // The assignment stores whether the pointer is set and tests it at once. The rectangle itself
    // is copied, as the caller's may be gone by the time of the replay.
    if ((c.has_src = s)) c.src = *s;
    if ((c.has_dst = d)) c.dst_i = *d;
  }
  return __real_SDL_RenderCopy(r, t, s, d);
}
int __wrap_SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d) {
  if (recorder.on) {
    auto& c = recorder.add(SdlCall::copy_f, r, t);
    if ((c.has_src = s)) c.src = *s;
    // Float destinations go to dst and the integer ones of SDL_RenderCopy to dst_i; replay has to
    // read the matching one.
    if ((c.has_dst = d)) c.dst = *d;
  }
  return __real_SDL_RenderCopyF(r, t, s, d);
}
int __wrap_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d, double angle,
                             const SDL_FPoint* centre, SDL_RendererFlip flip) {
  if (recorder.on) {
    auto& c = recorder.add(SdlCall::copy_ex_f, r, t);
    if ((c.has_src = s)) c.src = *s;
    if ((c.has_dst = d)) c.dst = *d;
    if ((c.has_centre = centre)) c.centre = *centre;
    c.angle = angle;
    c.a = flip;
  }
  return __real_SDL_RenderCopyExF(r, t, s, d, angle, centre, flip);
}
int __wrap_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  if (recorder.on) recorder.add(SdlCall::fill_rect, r, nullptr).dst = *rect;
  return __real_SDL_RenderFillRectF(r, rect);
}
int __wrap_SDL_RenderDrawRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  if (recorder.on) recorder.add(SdlCall::draw_rect, r, nullptr).dst = *rect;
  return __real_SDL_RenderDrawRectF(r, rect);
}
int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* indices,
                              int ni) {
  if (recorder.on) {
    auto& c = recorder.add(SdlCall::geometry, r, t);
    // Taken before anything is appended. With 12 vertices stored, a call with 4 vertices and 6
    // indices gets start 12 and count 6, the count being the growth of the array.
    c.vertices = static_cast<int>(recorder.vertices.size());
    // Indexed lists are stored expanded so the replay issues the same triangles.
    if (indices)
      for (int i = 0; i < ni; ++i) recorder.vertices.push_back(v[indices[i]]);
    else
      recorder.vertices.insert(recorder.vertices.end(), v, v + n);
    c.vertex_count = static_cast<int>(recorder.vertices.size()) - c.vertices;
  }
  return __real_SDL_RenderGeometry(r, t, v, n, indices, ni);
}
void __wrap_SDL_RenderPresent(SDL_Renderer* r) {
  if (recorder.on) recorder.add(SdlCall::present, r, nullptr);
  __real_SDL_RenderPresent(r);
}
int __wrap_SDL_RenderFlush(SDL_Renderer* r) {
  if (recorder.on) recorder.add(SdlCall::flush, r, nullptr);
  return __real_SDL_RenderFlush(r);
}
void __wrap_SDL_DestroyTexture(SDL_Texture* t) {
  if (recorder.on) {
    // Returning without the real call keeps the pointers in recorder.calls usable. Nothing here
    // empties the list, and destroying its textures takes on being false, or they would only be
    // added to it again.
    recorder.kept.push_back(t);
    return;
  }
  __real_SDL_DestroyTexture(t);
}
}
