/*
 * Draws sprites, backgrounds, shapes and text through an SDL renderer, in view coordinates. A
 * frame goes into one of two off-screen textures between begin_frame and end_frame; end_frame
 * scales it to the output and swaps the two, so the last finished picture stays readable for
 * save_png and copy_last_frame. Art, backgrounds, fonts and text lines are cached on first use,
 * and the frame counter tells which textures have gone stale. Without a renderer nothing is drawn,
 * but text can still be measured and surface ids handed out.
 */
#include "platform/sdl_canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using engine::deg;
// Lines of text change all the time (scores, timers, counters), so their textures are let go of
// by the bytes they hold; a line drawn this frame or the last one stays, however many there are.
constexpr size_t text_budget = 2u << 20;

// Red sits in the lowest byte, so 255 is pure red. Alpha is clamped and rounded: 0.5 becomes 128.
SDL_Color to_sdl(int color, double alpha) {
  return SDL_Color{static_cast<Uint8>(color & 255), static_cast<Uint8>((color >> 8) & 255),
                   static_cast<Uint8>((color >> 16) & 255),
                   static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5)};
}

// Splits on "#" and "\n"; "\#" keeps a literal "#".
std::vector<std::string> hard_lines(const std::string& s) {
  // Starting with one line means an empty string still gives one empty line. "a#b\#c" gives "a"
  // and "b#c"; a backslash before anything else is kept.
  std::vector<std::string> out(1);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '#') {
      out.back() += '#';
      ++i;
    } else if (s[i] == '#' || s[i] == '\n') {
      out.emplace_back();
    } else {
      out.back() += s[i];
    }
  }
  return out;
}

// Whether every pixel of the picture is fully opaque.
bool opaque(SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  // A palette picture has no alpha mask but can still hold transparent entries, so it is not taken
  // for opaque here.
  if (!f->Amask && !SDL_ISPIXELFORMAT_INDEXED(f->format)) return true;
  // Answering false for a format not examined costs speed, not correctness: the picture is then
  // blended instead of copied.
  if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) return false;
  }
  return true;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, int view_w, int view_h, std::string font_dir)
    : renderer_(renderer), view_w_(view_w), view_h_(view_h), font_dir_(std::move(font_dir)), render_(renderer != nullptr) {
  // Fonts are needed for measuring even without a renderer, so the font library is started either
  // way.
  if (!TTF_WasInit()) TTF_Init();
  SDL_RendererInfo info;
  // This flag picks the ways round the software renderer's slow paths: ARGB textures, quad_copy
  // and pre-stretched backgrounds.
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The renderer must still exist at this point, since destroying an SDL renderer frees the textures
// made from it.
SdlCanvas::~SdlCanvas() {
  for (auto& [k, c] : text_cache_) SDL_DestroyTexture(c.texture);
  for (auto& [k, t] : surfaces_) SDL_DestroyTexture(t);
  for (auto* t : frame_)
    if (t) SDL_DestroyTexture(t);
  for (auto* t : textures_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [k, b] : backgrounds_) b.free();
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

// SDL's software renderer blends a texture of the target's own pixel format with its fast
// blitters, and any other through generic per-pixel code.
SDL_Texture* SdlCanvas::texture_from(SDL_Surface* surface) {
  if (!software_ || surface->format->format == SDL_PIXELFORMAT_ARGB8888)
    return SDL_CreateTextureFromSurface(renderer_, surface);
  // The surface passed in stays the caller's; the converted copy lives just long enough to be
  // uploaded.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb);
  SDL_FreeSurface(argb);
  return t;
}

// The caller owns the returned surface and must free it. Null means failure, with the reason in
// error.
SDL_Surface* load_rgba(const std::string& file, std::string& error) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) {
    error = "cannot load " + file + ": " + IMG_GetError();
    return nullptr;
  }
  if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) error = "cannot convert " + file + ": " + SDL_GetError();
  return rgba;
}

int SdlCanvas::add_texture(SDL_Surface* surface) {
  if (!renderer_) return -1;
  SDL_Texture* t = texture_from(surface);
  if (!t) return -1;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  // An id is an index into both textures_ and on_demand_, which grow together. A slot is free when
  // it has neither a texture nor a file; a null texture alone may be on-demand art that is not
  // loaded at the moment.
  for (size_t i = 0; i < textures_.size(); ++i)
    if (!textures_[i] && on_demand_[i].file.empty()) {
      textures_[i] = t;
      return static_cast<int>(i);
    }
  textures_.push_back(t);
  on_demand_.emplace_back();
  return static_cast<int>(textures_.size()) - 1;
}

// Reserves an id without touching the file. The picture is read by texture() the first time
// something draws it, so a wrong path shows up then and not here.
int SdlCanvas::add_texture_on_demand(const std::string& file) {
  if (!renderer_ || file.empty()) return -1;
  size_t i = 0;
  while (i < textures_.size() && (textures_[i] || !on_demand_[i].file.empty())) ++i;
  if (i == textures_.size()) {
    textures_.push_back(nullptr);
    on_demand_.emplace_back();
  }
  on_demand_[i].file = file;
  return static_cast<int>(i);
}

void SdlCanvas::release_texture(int id) {
  if (id < 0 || id >= static_cast<int>(textures_.size())) return;
  SDL_Texture*& t = textures_[static_cast<size_t>(id)];
  if (t) SDL_DestroyTexture(t);
  t = nullptr;
  OnDemand& d = on_demand_[static_cast<size_t>(id)];
  // Textures added directly carry 0 bytes here, so the total changes for on-demand art alone. The
  // emptied slot can be handed out again, so a released id must not be used any more.
  on_demand_bytes_ -= d.bytes;
  d = OnDemand{};
}

// Looks up an id and, for on-demand art, loads the file if its texture is not there. Drawing goes
// through here, so the frame number noted below is what keeps art in use from being let go.
SDL_Texture* SdlCanvas::texture(int id) {
  if (id < 0 || id >= static_cast<int>(textures_.size())) return nullptr;
  SDL_Texture*& t = textures_[static_cast<size_t>(id)];
  OnDemand& d = on_demand_[static_cast<size_t>(id)];
  if (d.file.empty()) return t;
  d.last_drawn = frame_no_;
  // A file that failed once is not tried again, which spares a disk access and a log line on each
  // draw. Releasing the id clears the mark.
  if (t || d.unreadable) return t;
  std::string error;
  if (SDL_Surface* s = load_rgba(d.file, error)) {
    t = texture_from(s);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      // Four bytes per pixel: a 256 x 128 picture counts as 131072 bytes.
      d.bytes = static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
      on_demand_bytes_ += d.bytes;
    } else {
      error = "cannot upload " + d.file + ": " + SDL_GetError();
    }
    SDL_FreeSurface(s);
  }
  if (!t) {
    d.unreadable = true;
    SDL_Log("%s", error.c_str());
  }
  return t;
}

int SdlCanvas::loaded_on_demand() const {
  int n = 0;
  // Counts the slots that have both a file and a texture at this moment.
  for (size_t i = 0; i < textures_.size(); ++i) n += textures_[i] && !on_demand_[i].file.empty();
  return n;
}

// Art drawn on demand stays while it is drawn now and then: a car that comes by again within a
// few seconds finds its texture. What nothing drew for longer goes.
void SdlCanvas::let_go_of_stale_art() {
  // 600 frames are ten seconds at 60 frames a second.
  constexpr long long stale_frames = 600;
  for (size_t i = 0; i < textures_.size(); ++i) {
    OnDemand& d = on_demand_[i];
    if (!textures_[i] || d.file.empty() || d.last_drawn >= frame_no_ - stale_frames) continue;
    SDL_DestroyTexture(textures_[i]);
    // The file name stays in the slot, so the id remains valid and the next draw loads the picture
    // again.
    textures_[i] = nullptr;
    on_demand_bytes_ -= d.bytes;
    d.bytes = 0;
  }
}

TTF_Font* SdlCanvas::font(const std::string& name, int size) {
  auto key = std::make_pair(name, size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((font_dir_ + "/" + name + ".ttf").c_str(), std::max(1, size));
  // A font that failed to open is stored as null, so it is not looked for on disk at each call.
  // Callers must check for null.
  fonts_[key] = f;
  return f;
}

bool SdlCanvas::fonts_ok(std::string& error) {
  // Opens both fonts at one size as a probe, so a missing file is reported up front instead of as
  // absent text later. The opened fonts stay in the cache.
  for (const char* name : {"display", "text"}) {
    if (!font(name, 24)) {
      error = "cannot open font " + font_dir_ + "/" + name + ".ttf: " + TTF_GetError();
      return false;
    }
  }
  return true;
}

// Both frame textures have the old size, so they are dropped, and ensure_frame_targets makes new
// ones in the next drawn frame. Until that frame ends there is no last picture to save or copy.
void SdlCanvas::set_view(int w, int h) {
  if (w == view_w_ && h == view_h_) return;
  view_w_ = w;
  view_h_ = h;
  for (auto*& t : frame_)
    if (t) {
      SDL_DestroyTexture(t);
      t = nullptr;
    }
  have_last_ = false;
}

void SdlCanvas::ensure_frame_targets() {
  for (auto*& t : frame_) {
    if (t) continue;
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view_w_, view_h_);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
}

void SdlCanvas::begin_frame(int clear_color) {
  // Counts frames that are not drawn as well, because the ages of cached textures are measured in
  // this number.
  ++frame_no_;
  if (!render_ || dropped_) return;
  if (frame_no_ % 30 == 0) {
    let_go_of_stale_backgrounds();
    let_go_of_stale_art();
  }
  ensure_frame_targets();
  // -1 stands for the frame itself; other values are ids from surface_create. A surface left as
  // the target by the last frame is dropped here.
  target_ = -1;
  SDL_SetRenderTarget(renderer_, frame_[current_]);
  SDL_Color c = to_sdl(clear_color, 1);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
  blend_ = engine::Blend::normal;
}

void SdlCanvas::end_frame() {
  if (!render_ || dropped_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (present_) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The smaller ratio fits the whole view and leaves black bars. A 1280 x 720 view on a 1920 x
    // 1200 output gets s = 1.5 and is drawn 1920 x 1080, 60 pixels from the top.
    const double s = std::min(static_cast<double>(ow) / view_w_, static_cast<double>(oh) / view_h_);
    SDL_FRect dst{static_cast<float>((ow - view_w_ * s) / 2), static_cast<float>((oh - view_h_ * s) / 2),
                  static_cast<float>(view_w_ * s), static_cast<float>(view_h_ * s)};
    // The frame is copied without blending, so alpha left in it cannot let the black behind show
    // through. Blending is put back for later uses.
    SDL_SetTextureBlendMode(frame_[current_], SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, frame_[current_], nullptr, &dst);
    SDL_SetTextureBlendMode(frame_[current_], SDL_BLENDMODE_BLEND);
    SDL_RenderPresent(renderer_);
  } else {
    // SDL queues draw calls; with nothing presented, the flush is what makes them run.
    SDL_RenderFlush(renderer_);
  }
  // From here on the finished picture is frame_[current_ ^ 1], which save_png and copy_last_frame
  // rely on, and the next frame draws over the older one.
  current_ ^= 1;
  have_last_ = true;
  ++drawn_frames_;
}

// Reverses the placement end_frame uses, so the two must change together. With a 1280 x 720 view
// on 1920 x 1200, output point (960, 60) is view point (640, 0). A point in the bars gives a
// coordinate outside the view. Without a renderer the scale is 1.
void SdlCanvas::output_to_view(double ox, double oy, double& vx, double& vy) const {
  int ow = view_w_, oh = view_h_;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const double s = std::min(static_cast<double>(ow) / view_w_, static_cast<double>(oh) / view_h_);
  vx = (ox - (ow - view_w_ * s) / 2) / s;
  vy = (oy - (oh - view_h_ * s) / 2) / s;
}

bool SdlCanvas::save_png(const std::string& path) {
  if (!renderer_ || !have_last_) return false;
  SDL_Texture* last = frame_[current_ ^ 1];
  // SDL reads pixels from the current render target, so the last frame is bound for the read and
  // the former target put back, which lets this be called in the middle of a frame.
  SDL_Texture* previous_target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, last);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, view_w_, view_h_, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  SDL_SetRenderTarget(renderer_, previous_target);
  if (ok) {
    // The frame is opaque; drop whatever alpha blending left in the target.
    SDL_Surface* opaque = SDL_CreateRGBSurfaceWithFormat(0, view_w_, view_h_, 24, SDL_PIXELFORMAT_RGB24);
    ok = opaque && SDL_BlitSurface(shot, nullptr, opaque, nullptr) == 0 && IMG_SavePNG(opaque, path.c_str()) == 0;
    if (opaque) SDL_FreeSurface(opaque);
  }
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

// SDL keeps colour, alpha and blend mode on the texture from one draw to the next. Setting all
// three before each copy stops one draw's tint, or the unblended mode background() uses, from
// leaking into the next.
void SdlCanvas::apply(SDL_Texture* t, int color, double alpha) {
  SDL_Color c = to_sdl(color, alpha);
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_SetTextureBlendMode(t, blend_ == engine::Blend::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

std::pair<const engine::Frame*, SDL_Texture*> SdlCanvas::frame_texture(const engine::Sprite& s, int frame) {
  // A frame number out of range shows the first or last frame. The sprite must have at least one
  // frame; the draw methods check that before calling.
  const engine::Frame& f = s.frames[static_cast<size_t>(std::clamp(frame, 0, s.frame_count() - 1))];
  SDL_Texture* t = texture(f.texture);
  // Counts draws that found no texture, so that skipped art can be noticed.
  if (!t) ++unloaded_draws_;
  return {&f, t};
}

void SdlCanvas::sprite(const engine::Sprite& s, int frame, double x, double y, double xscale, double yscale,
                       double angle, int color, double alpha) {
  if (!drawing() || s.frames.empty() || alpha <= 0 || xscale == 0 || yscale == 0) return;
  const auto [f, t] = frame_texture(s, frame);
  if (!t) return;
  apply(t, color, alpha);
  const double ax = std::abs(xscale), ay = std::abs(yscale);
  // Mirroring flips the image about the origin, so the origin's offset mirrors too.
  const double ox = xscale < 0 ? s.width - s.xorigin : s.xorigin;
  const double oy = yscale < 0 ? s.height - s.yorigin : s.yorigin;
  SDL_Rect src{f->x, f->y, s.width, s.height};
  // The origin lands on (x, y). With width 32, xorigin 8 and xscale -2, ox is 24, so the rectangle
  // starts 48 left of x and is 64 wide: the mirrored origin falls exactly on x.
  SDL_FRect dst{static_cast<float>(x - ox * ax), static_cast<float>(y - oy * ay), static_cast<float>(s.width * ax),
                static_cast<float>(s.height * ay)};
  SDL_FPoint centre{static_cast<float>(ox * ax), static_cast<float>(oy * ay)};
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  // Most direct path first: without turn or flip a plain copy does. The last branch negates the
  // angle because SDL turns clockwise for positive angles, while angles here turn
  // counter-clockwise.
  if (angle == 0 && flip == 0)
    SDL_RenderCopyF(renderer_, t, &src, &dst);
  else if (software_)
    quad_copy(t, src, dst, angle, centre, flip, color, alpha);
  else
    SDL_RenderCopyExF(renderer_, t, &src, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

// The software renderer turns a rotated or mirrored copy into three passes over temporary
// pictures it allocates each time (scaled, rotated, then blended); two textured triangles
// are drawn in one pass straight into the target.
void SdlCanvas::quad_copy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                          const SDL_FPoint& centre, int flip, int color, double alpha) {
  // The starting value of 1 keeps the divisions below defined if the query fails.
  int tw = 1, th = 1;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  // The colour goes with the vertices; the texture's own stays white so it is not applied twice.
  apply(t, engine::c_white, 1);
  const SDL_Color c = to_sdl(color, alpha);
  // Texture coordinates run from 0 to 1 over the whole texture: a source at x 64 in a texture 256
  // wide starts at 0.25.
  float u0 = static_cast<float>(src.x) / tw, u1 = static_cast<float>(src.x + src.w) / tw;
  float v0 = static_cast<float>(src.y) / th, v1 = static_cast<float>(src.y + src.h) / th;
  // Swapping the coordinates mirrors the picture while the corners stay where they are.
  if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
  if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
  // Angles turn counter-clockwise on screen, about the centre (relative to the rectangle).
  const double a = angle * deg, ca = std::cos(a), sa = std::sin(a);
  const double cx = dst.x + centre.x, cy = dst.y + centre.y;
  const float corner_x[4] = {dst.x, dst.x + dst.w, dst.x + dst.w, dst.x};
  const float corner_y[4] = {dst.y, dst.y, dst.y + dst.h, dst.y + dst.h};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const double dx = corner_x[i] - cx, dy = corner_y[i] - cy;
    // The y axis points down, hence the signs. At 90 degrees a corner 10 to the right of the
    // centre (dx 10, dy 0) ends up 10 above it.
    v[i].position = {static_cast<float>(cx + dx * ca + dy * sa), static_cast<float>(cy - dx * sa + dy * ca)};
    v[i].color = c;
    v[i].tex_coord = {us[i], vs[i]};
  }
  // The two triangles share the diagonal from corner 0 to corner 2.
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, t, v, 4, indices, 6);
}

void SdlCanvas::sprite_stretched(const engine::Sprite& s, int frame, double x, double y, double w, double h,
                                 int color, double alpha) {
  if (!drawing() || s.frames.empty() || alpha <= 0) return;
  const auto [f, t] = frame_texture(s, frame);
  if (!t) return;
  apply(t, color, alpha);
  SDL_Rect src{f->x, f->y, s.width, s.height};
  // Here (x, y) is the top left corner and w and h are the final size; the sprite's origin plays
  // no part.
  SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, t, &src, &dst);
}

void SdlCanvas::sprite_part(const engine::Sprite& s, int frame, double left, double top, double w, double h,
                            double x, double y, double xscale, double yscale, int color, double alpha) {
  if (!drawing() || s.frames.empty() || alpha <= 0) return;
  const auto [f, t] = frame_texture(s, frame);
  if (!t) return;
  left = std::clamp(left, 0.0, static_cast<double>(s.width));
  top = std::clamp(top, 0.0, static_cast<double>(s.height));
  // The part is cut to what lies inside the frame, so neighbouring art in the same texture is not
  // picked up. In a sprite 32 wide, left 20 and w 20 give w 12. left must be clamped first, as the
  // limit for w depends on it.
  w = std::clamp(w, 0.0, s.width - left);
  h = std::clamp(h, 0.0, s.height - top);
  if (w <= 0 || h <= 0) return;
  apply(t, color, alpha);
  SDL_Rect src{f->x + static_cast<int>(left), f->y + static_cast<int>(top), static_cast<int>(w), static_cast<int>(h)};
  SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w * xscale), static_cast<float>(h * yscale)};
  SDL_RenderCopyF(renderer_, t, &src, &dst);
}

SDL_Texture* SdlCanvas::background_texture(const engine::Background& b, bool* opaque_out) {
  if (opaque_out) *opaque_out = false;
  if (!renderer_) return nullptr;
  // Art registered under a texture id skips the file cache and is reported as not opaque, so it is
  // blended.
  if (b.texture >= 0) return texture(b.texture);
  auto it = backgrounds_.find(b.file);
  if (it == backgrounds_.end()) {
    constexpr size_t kept = 8;
    // Room is made before loading: with eight pictures held, the one drawn longest ago goes,
    // whatever its age.
    if (backgrounds_.size() >= kept) {
      auto oldest = backgrounds_.begin();
      for (auto i = backgrounds_.begin(); i != backgrounds_.end(); ++i)
        if (i->second.last_used < oldest->second.last_used) oldest = i;
      oldest->second.free();
      backgrounds_.erase(oldest);
    }
    LoadedBackground loaded;
    if (SDL_Surface* s = IMG_Load(b.file.c_str())) {
      loaded.opaque = opaque(s);
      loaded.texture = texture_from(s);
      SDL_FreeSurface(s);
      if (loaded.texture) {
        SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(loaded.texture, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      }
    }
    // A file that could not be loaded is stored as well, with a null texture, so it is not opened
    // again at each draw while its entry lasts.
    it = backgrounds_.emplace(b.file, loaded).first;
  }
  // Marked on each request, as both ways of evicting compare this number.
  it->second.last_used = frame_no_;
  if (opaque_out) *opaque_out = it->second.opaque;
  return it->second.texture;
}

SDL_Texture* SdlCanvas::stretched_background(const engine::Background& b, int w, int h) {
  auto it = backgrounds_.find(b.file);
  // Art drawn by texture id has no entry under its file name unless it was also loaded that way;
  // on null the caller draws the ordinary texture.
  if (it == backgrounds_.end()) return nullptr;
  LoadedBackground& l = it->second;
  // One stretched copy is kept per picture; asking for another size replaces it.
  if (l.stretched && l.stretched_w == w && l.stretched_h == h) return l.stretched;
  if (l.stretched) SDL_DestroyTexture(l.stretched);
  l.stretched = nullptr;
  // The cache holds textures, not pixels, so the file is read once more for the stretch.
  SDL_Surface* raw = IMG_Load(b.file.c_str());
  SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The stretch SDL makes of a copy drawn at another size with linear filtering.
  if (argb && sized && SDL_SoftStretchLinear(argb, nullptr, sized, nullptr) == 0) {
    l.stretched = SDL_CreateTextureFromSurface(renderer_, sized);
    if (l.stretched) SDL_SetTextureBlendMode(l.stretched, SDL_BLENDMODE_BLEND);
  }
  for (SDL_Surface* p : {raw, argb, sized})
    if (p) SDL_FreeSurface(p);
  l.stretched_w = w;
  l.stretched_h = h;
  return l.stretched;
}

// Must be called before an entry is erased, since erasing alone leaves the textures allocated.
// Nulling both pointers turns a second call into a no-op.
void SdlCanvas::LoadedBackground::free() {
  if (texture) SDL_DestroyTexture(texture);
  if (stretched) SDL_DestroyTexture(stretched);
  texture = stretched = nullptr;
}

// Pages that show many freeways (the freeway shop, the switcher) leave their pictures behind;
// a run draws at most three. Beyond a few, those not drawn for a while go; one still on screen,
// or that a covered run needs again on its return, stays whatever its age.
void SdlCanvas::let_go_of_stale_backgrounds() {
  constexpr size_t kept = 4;
  constexpr long long stale_frames = 180;
  while (backgrounds_.size() > kept) {
    auto oldest = backgrounds_.begin();
    for (auto i = backgrounds_.begin(); i != backgrounds_.end(); ++i)
      if (i->second.last_used < oldest->second.last_used) oldest = i;
    // If the one drawn longest ago is still recent, so are the others, and the loop ends with more
    // than four kept. At frame 1000 a picture last drawn at 820 or later stays; 180 frames are
    // three seconds at 60 a second.
    if (oldest->second.last_used >= frame_no_ - stale_frames) return;
    oldest->second.free();
    backgrounds_.erase(oldest);
  }
}

void SdlCanvas::background(const engine::Background& b, double x, double y, double xscale, double yscale, int color,
                           double alpha) {
  if (!drawing() || alpha <= 0) return;
  bool opaque_art = false;
  SDL_Texture* t = background_texture(b, &opaque_art);
  if (!t) return;
  apply(t, color, alpha);
  // Whole-pixel placement keeps tiled copies from leaving hairline seams.
  const float x0 = std::floor(static_cast<float>(x)), x1 = std::ceil(static_cast<float>(x + b.width * xscale));
  // The left edge rounds down and the right edge up, so neighbours overlap rather than gap. At x
  // 10.4 a picture 100 wide covers 10 to 111, 101 pixels, and the next one, at 110.4, starts at
  // 110.
  SDL_FRect dst{x0, static_cast<float>(y), x1 - x0, static_cast<float>(b.height * yscale)};
  // The software renderer would scale the picture by the pixel the rounding adds each time it
  // is drawn, through a temporary picture as large when it crosses an edge: a copy stretched to
  // that size once, the same pixels, is copied instead.
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  // Applies just when rounding changed the size by a pixel at most; art scaled on purpose takes
  // the ordinary path, as it would need a new stretched copy for each size.
  if (software_ && (w != b.width || h != b.height) && std::abs(w - b.width) <= 1 && std::abs(h - b.height) <= 1)
    if (SDL_Texture* stretched = stretched_background(b, w, h)) {
      t = stretched;
      // The stretched copy is another texture with its own tint and blend mode, so they are set
      // again.
      apply(t, color, alpha);
    }
  // Opaque art drawn whole is copied, not blended.
  if (opaque_art && alpha >= 1 && blend_ == engine::Blend::normal) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

void SdlCanvas::colour(int color, double alpha) {
  SDL_Color c = to_sdl(color, alpha);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_SetRenderDrawBlendMode(renderer_, blend_ == engine::Blend::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void SdlCanvas::rectangle(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) {
  if (!drawing() || alpha <= 0) return;
  colour(color, alpha);
  // The corners may come in any order; the smaller values become the top left.
  SDL_FRect r{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
              static_cast<float>(std::abs(x2 - x1)), static_cast<float>(std::abs(y2 - y1))};
  if (outline)
    SDL_RenderDrawRectF(renderer_, &r);
  else
    SDL_RenderFillRectF(renderer_, &r);
}

// Fills a fan of triangles around the first point, so the outline must be convex with its points
// in order. Four points give triangles 0 1 2 and 0 2 3, six vertices. n must be at least 3: the
// reserve below works with n - 2 as an unsigned size.
void SdlCanvas::fill_polygon(const engine::Point* pts, int n, int color, double alpha) {
  SDL_Color c = to_sdl(color, alpha);
  std::vector<SDL_Vertex> v;
  v.reserve(static_cast<size_t>(n - 2) * 3);
  for (int i = 1; i + 1 < n; ++i) {
    for (int k : {0, i, i + 1})
      v.push_back(SDL_Vertex{{static_cast<float>(pts[k].x), static_cast<float>(pts[k].y)}, c, {0, 0}});
  }
  // Geometry without a texture takes the renderer's own blend mode, which therefore has to be set
  // here.
  SDL_SetRenderDrawBlendMode(renderer_, blend_ == engine::Blend::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlCanvas::circle(double x, double y, double r, int color, double alpha, bool outline) {
  if (!drawing() || alpha <= 0 || r <= 0) return;
  // Larger circles get more corners, within limits: radius 10 gives 12, radius 50 gives 40, and
  // from radius 80 it stays at 64.
  const int n = std::clamp(static_cast<int>(r * 0.8), 12, 64);
  std::vector<engine::Point> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double a = i * 360.0 / n * deg;
    pts[static_cast<size_t>(i)] = {x + std::cos(a) * r, y - std::sin(a) * r};
  }
  if (outline) {
    for (int i = 0; i < n; ++i) {
      const auto& a = pts[static_cast<size_t>(i)];
      // The remainder joins the last point back to the first and closes the ring.
      const auto& b = pts[static_cast<size_t>((i + 1) % n)];
      line(a.x, a.y, b.x, b.y, 1.5, color, alpha);
    }
  } else {
    fill_polygon(pts.data(), n, color, alpha);
  }
}

void SdlCanvas::line(double x1, double y1, double x2, double y2, double width, int color, double alpha) {
  if (!drawing() || alpha <= 0) return;
  const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  // A line without length has no direction, and the next step would divide by zero.
  if (len == 0) return;
  // Half the width, at right angles to the line. From (0, 0) to (10, 0) with width 4 the offset is
  // (0, 2), and the corners are (0, 2), (10, 2), (10, -2) and (0, -2).
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  const engine::Point q[4] = {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}};
  fill_polygon(q, 4, color, alpha);
}

void SdlCanvas::quad(const engine::Point (&corners)[4], int color, double alpha) {
  if (!drawing() || alpha <= 0) return;
  fill_polygon(corners, 4, color, alpha);
}

// Breaks text into lines at the hard breaks, then at spaces if a wrap width is set. Unless measure
// is set or wrapping needs them, the widths come back as 0, which spares the measuring.
std::vector<SdlCanvas::Line> SdlCanvas::layout(const std::string& utf8, const engine::TextStyle& style, bool measure) {
  std::vector<Line> out;
  TTF_Font* f = font(style.font, style.size);
  auto width_of = [&](const std::string& s) {
    if (!measure && style.wrap_width <= 0) return 0.0;
    if (!f || s.empty()) return 0.0;
    return static_cast<double>(measured_width(f, s));
  };
  for (const std::string& hard : hard_lines(utf8)) {
    if (style.wrap_width <= 0) {
      out.push_back({hard, width_of(hard)});
      continue;
    }
    // Greedy word wrap; a single word wider than the box stands on its own line.
    std::string current;
    size_t i = 0;
    bool any = false;
    // The <= gives an empty line one pass, so it still becomes an empty line of output. It also
    // takes in the empty word after a trailing space.
    while (i <= hard.size()) {
      size_t sp = hard.find(' ', i);
      if (sp == std::string::npos) sp = hard.size();
      const std::string word = hard.substr(i, sp - i);
      const std::string candidate = current.empty() ? word : current + " " + word;
      // The whole candidate is measured, not the words added up. If the box holds "aa bb" but not
      // "aa bb cc", the lines are "aa bb" and "cc". The check for an empty current lets an
      // overlong word through without an empty line before it.
      if (!current.empty() && width_of(candidate) > style.wrap_width) {
        out.push_back({current, width_of(current)});
        current = word;
      } else {
        current = candidate;
      }
      any = true;
      i = sp + 1;
    }
    if (any || out.empty()) out.push_back({current, width_of(current)});
  }
  return out;
}

// Pages and pop-ups measure the same lines every frame, and shaping a line costs far more than
// looking its width up.
int SdlCanvas::measured_width(TTF_Font* f, const std::string& line) {
  constexpr size_t most = 4096;
  // Keyed by the font pointer, which stands for one name and size and stays open until the
  // destructor closes the fonts.
  auto& widths = widths_[f];
  if (auto it = widths.find(line); it != widths.end()) return it->second;
  // A full table is simply emptied; the lines still in use are measured again on their next call.
  if (widths.size() >= most) widths.clear();
  int w = 0, h = 0;
  TTF_SizeUTF8(f, line.c_str(), &w, &h);
  widths.emplace(line, w);
  return w;
}

SDL_Texture* SdlCanvas::text_texture(const std::string& font_name, int size, const std::string& line, int& w, int& h) {
  // The separators keep different requests apart: without them size 1 with line "23" and size 12
  // with line "3" would share a key.
  const std::string key = font_name + '\x1f' + std::to_string(size) + '\x1f' + line;
  auto it = text_cache_.find(key);
  if (it != text_cache_.end()) {
    // Moves the entry to the front of the list without copying it, so the iterator stored in the
    // cache stays valid.
    text_lru_.splice(text_lru_.begin(), text_lru_, it->second.lru);
    it->second.last_frame = frame_no_;
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
  }
  TTF_Font* f = font(font_name, size);
  if (!f) return nullptr;
  // Rendered in white, so one texture serves any colour: apply() tints it at draw time.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  while (!text_lru_.empty() && text_bytes_ + bytes > text_budget) {
    auto old = text_cache_.find(text_lru_.back());
    // If the oldest line was drawn in this frame or the last, so were the others, and the budget
    // is exceeded rather than drop a line that is about to be drawn again.
    if (old->second.last_frame >= frame_no_ - 1) break;
    text_bytes_ -= static_cast<size_t>(old->second.w) * static_cast<size_t>(old->second.h) * 4;
    SDL_DestroyTexture(old->second.texture);
    text_cache_.erase(old);
    text_lru_.pop_back();
  }
  // The key goes into the list first, because the cache entry stores the iterator to it.
  text_lru_.push_front(key);
  text_cache_[key] = CachedText{t, w, h, frame_no_, text_lru_.begin()};
  text_bytes_ += bytes;
  return t;
}

void SdlCanvas::text(const std::string& utf8, double x, double y, const engine::TextStyle& style) {
  if (!drawing() || style.alpha <= 0 || utf8.empty()) return;
  TTF_Font* f = font(style.font, style.size);
  if (!f) return;
  // Left-aligned lines need no measuring; the texture gives their size.
  const auto lines = layout(utf8, style, style.halign != engine::HAlign::left || style.wrap_width > 0);
  const double lh = style.line_height > 0 ? style.line_height : TTF_FontLineSkip(f);
  const double total = lh * static_cast<double>(lines.size());
  double top = y;
  // y is the middle or the bottom of the whole block. Three lines of 20 at y 100 start at 70 when
  // centred and at 40 when bottom-aligned.
  if (style.valign == engine::VAlign::middle) top = y - total / 2;
  if (style.valign == engine::VAlign::bottom) top = y - total;
  for (size_t i = 0; i < lines.size(); ++i) {
    // An empty line draws nothing but still takes its slot, because positions are counted from i.
    if (lines[i].text.empty()) continue;
    int w = 0, h = 0;
    SDL_Texture* t = text_texture(style.font, style.size, lines[i].text, w, h);
    if (!t) continue;
    double left = x;
    if (style.halign == engine::HAlign::center) left = x - w / 2.0;
    if (style.halign == engine::HAlign::right) left = x - w;
    apply(t, style.color, style.alpha);
    // A line stands in the middle of its slot when the slot height is given.
    const double inset = style.line_height > 0 ? (lh - h) / 2 : 0;
    // Rounding to whole pixels keeps the glyphs sharp, as text textures are filtered linearly.
    SDL_FRect dst{static_cast<float>(std::round(left)),
                  static_cast<float>(std::round(top + lh * static_cast<double>(i) + inset)), static_cast<float>(w),
                  static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
  }
}

double SdlCanvas::text_width(const std::string& utf8, const engine::TextStyle& style) {
  double w = 0;
  // The widest line counts, after hard breaks and wrapping.
  for (const Line& l : layout(utf8, style, true)) w = std::max(w, l.width);
  return w;
}

double SdlCanvas::text_height(const std::string& utf8, const engine::TextStyle& style) {
  TTF_Font* f = font(style.font, style.size);
  // Uses the same line height as text(), so measured and drawn blocks agree; without a font, the
  // size stands in for it.
  const double lh = style.line_height > 0 ? style.line_height : (f ? TTF_FontLineSkip(f) : style.size);
  return lh * static_cast<double>(layout(utf8, style, false).size());
}

int SdlCanvas::surface_create(int w, int h) {
  const int id = next_surface_++;
  if (!renderer_) {
    // Without a renderer the id is registered with no texture, so surface_exists and surface_free
    // behave as usual and drawing it does nothing.
    surfaces_[id] = nullptr;
    return id;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, w), std::max(1, h));
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  surfaces_[id] = t;
  return id;
}

void SdlCanvas::surface_free(int id) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return;
  // Drawing returns to the frame before the texture goes, so later draws do not aim at a destroyed
  // target.
  if (target_ == id) surface_target(-1);
  if (it->second) SDL_DestroyTexture(it->second);
  surfaces_.erase(it);
}

bool SdlCanvas::surface_exists(int id) const { return surfaces_.count(id) != 0; }

void SdlCanvas::surface_target(int id) {
  // Without rendering the choice is just remembered and the id is not checked.
  if (!render_) {
    target_ = id;
    return;
  }
  auto it = surfaces_.find(id);
  // An unknown id, or a surface whose texture could not be made, sends drawing back to the frame,
  // as -1 does.
  if (id >= 0 && it != surfaces_.end() && it->second) {
    SDL_SetRenderTarget(renderer_, it->second);
    target_ = id;
  } else {
    SDL_SetRenderTarget(renderer_, frame_[current_]);
    target_ = -1;
  }
}

void SdlCanvas::surface_clear(int color, double alpha) {
  if (!drawing()) return;
  SDL_Color c = to_sdl(color, alpha);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // A clear replaces pixels instead of blending, so alpha 0 makes the whole target transparent.
  SDL_RenderClear(renderer_);
}

void SdlCanvas::surface_draw(int id, double x, double y, double xscale, double yscale, int color, double alpha) {
  if (!drawing()) return;
  auto it = surfaces_.find(id);
  if (it == surfaces_.end() || !it->second) return;
  int w = 0, h = 0;
  // The scale is relative to the size the surface was created with.
  SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
  apply(it->second, color, alpha);
  SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w * xscale), static_cast<float>(h * yscale)};
  SDL_RenderCopyF(renderer_, it->second, nullptr, &dst);
}

// A filtered step of more than 2:1 reads only the few source pixels next to each sample point, so
// fine detail (outlines, lane marks) would come through as scattered hard dots. Halving first,
// each step an exact average of 2 x 2 pixels, lets every pixel of the frame count.
void SdlCanvas::copy_last_frame(int id) {
  if (!render_ || !have_last_) return;
  auto it = surfaces_.find(id);
  if (it == surfaces_.end() || !it->second) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(it->second, nullptr, nullptr, &tw, &th);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  // Copies one whole texture over another, alpha included and without tint. The source's scale
  // mode is saved and restored, as linear filtering is wanted for this step alone.
  auto copy = [this](SDL_Texture* from, SDL_Texture* to) {
    SDL_SetRenderTarget(renderer_, to);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(from, &mode);
    SDL_SetTextureScaleMode(from, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, from, nullptr, nullptr);
    SDL_SetTextureScaleMode(from, mode);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
  };
  SDL_Texture* from = frame_[current_ ^ 1];
  std::vector<SDL_Texture*> halves;
  int w = view_w_, h = view_h_;
  // Halves while both sides are at least twice the target's. A 1280 x 720 view for a 320 x 180
  // surface goes through 640 x 360 and 320 x 180, and the final copy is then 1:1. A surface more
  // than half the view's size on either side is filled in one step.
  while (w >= 2 * std::max(1, tw) && h >= 2 * std::max(1, th)) {
    w /= 2;
    h /= 2;
    SDL_Texture* half = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!half) break;  // out of texture memory: a coarser copy is better than none
    copy(from, half);
    halves.push_back(half);
    from = half;
  }
  copy(from, it->second);
  // The former target comes back before the temporary textures are destroyed, so this can be
  // called while a frame is being drawn.
  SDL_SetRenderTarget(renderer_, previous);
  for (SDL_Texture* t : halves) SDL_DestroyTexture(t);
}

void SdlCanvas::set_filtering(bool linear) {
  // Remembered for art and backgrounds loaded later. Text and surfaces are not touched: they are
  // set to linear when made.
  linear_ = linear;
  for (auto* t : textures_)
    if (t) SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  for (auto& [k, b] : backgrounds_)
    if (b.texture) SDL_SetTextureScaleMode(b.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void SdlCanvas::set_vsync(bool on) {
  // The wish is stored even when there is no renderer or nothing is presented; it reaches SDL just
  // when both are there.
  vsync_ = on;
  if (renderer_ && present_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

}  // namespace platform
