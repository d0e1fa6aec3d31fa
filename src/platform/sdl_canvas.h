// engine::Canvas on an SDL renderer: a window's renderer or a software renderer drawing into a
// memory surface (headless screenshots). Each frame is drawn into an off-screen target so the
// previous frame can be copied (the pause picture) and read back (screenshots).
#pragma once

#include "engine/canvas.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;
typedef struct _TTF_Font TTF_Font;

namespace platform {

// An image file's pixels as RGBA bytes in memory order, whatever the file held (an RGBA PNG
// already decodes that way, and then no second copy is made); nullptr and a message naming the
// file when it cannot be read. The caller frees it.
SDL_Surface* load_rgba(const std::string& file, std::string& error);

class SdlCanvas : public engine::Canvas {
 public:
  // renderer may be nullptr: then nothing is drawn, but text is still measured.
  SdlCanvas(SDL_Renderer* renderer, int view_w, int view_h, std::string font_dir);
  ~SdlCanvas() override;

  // Resources, owned by the canvas. Returns a texture id, or -1 when nothing is rendered.
  int add_texture(SDL_Surface* surface);
  // A texture read from an image file the first time something is drawn from it, and let go of
  // again once nothing has been drawn from it for a while. Returns its id, or -1 when nothing is
  // rendered.
  int add_texture_on_demand(const std::string& file);
  // Destroys a texture of add_texture or add_texture_on_demand; its id may be given out again.
  void release_texture(int id);
  bool texture_loaded(int id) const {
    return id >= 0 && id < static_cast<int>(textures_.size()) && textures_[static_cast<size_t>(id)];
  }
  // Textures of add_texture_on_demand uploaded now, and their pixel bytes.
  int loaded_on_demand() const;
  size_t on_demand_bytes() const { return on_demand_bytes_; }
  bool has_renderer() const { return renderer_ != nullptr; }
  // Sprite frames asked for while drawing whose art was not loaded; none in a correct game.
  long long unloaded_draws() const { return unloaded_draws_; }
  // The texture to draw with; one made on demand is read from its file now if it is not loaded.
  SDL_Texture* texture(int id);
  // A background's texture, loaded from its file on first use; the least recently drawn ones
  // are let go beyond a few, so only the freeways on screen hold memory. nullptr if unreadable.
  // opaque_out, when given, tells whether every pixel of the picture is opaque.
  SDL_Texture* background_texture(const engine::Background& b, bool* opaque_out = nullptr);
  size_t loaded_backgrounds() const { return backgrounds_.size(); }
  // Checks the fonts can be opened; an error message names the file otherwise.
  bool fonts_ok(std::string& error);
  void set_view(int w, int h);
  // Presents the finished frame letterboxed into the renderer's output (window builds).
  void set_present_to_output(bool on) { present_ = on; }
  // Writes the last finished frame as PNG.
  bool save_png(const std::string& path);
  void set_render(bool on) { render_ = on && renderer_; }
  bool rendering() const { return render_; }
  // A dropped frame (a catch-up step) puts nothing on screen and leaves the last finished frame
  // as it was; off-screen surfaces and copies of the last frame still work.
  void set_frame_dropped(bool on) { dropped_ = on; }
  // Frames finished (and presented, in a window) since the canvas was made.
  long long drawn_frames() const { return drawn_frames_; }
  // Pixel bytes of the cached text lines' textures.
  size_t text_cache_bytes() const { return text_bytes_; }

  int view_width() const override { return view_w_; }
  int view_height() const override { return view_h_; }
  void begin_frame(int clear_color) override;
  void end_frame() override;

  void sprite(const engine::Sprite& s, int frame, double x, double y, double xscale, double yscale, double angle,
              int color, double alpha) override;
  void sprite_stretched(const engine::Sprite& s, int frame, double x, double y, double w, double h, int color,
                        double alpha) override;
  void sprite_part(const engine::Sprite& s, int frame, double left, double top, double w, double h, double x,
                   double y, double xscale, double yscale, int color, double alpha) override;
  void background(const engine::Background& b, double x, double y, double xscale, double yscale, int color,
                  double alpha) override;
  void rectangle(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) override;
  void circle(double x, double y, double r, int color, double alpha, bool outline) override;
  void line(double x1, double y1, double x2, double y2, double width, int color, double alpha) override;
  void quad(const engine::Point (&corners)[4], int color, double alpha) override;
  void text(const std::string& utf8, double x, double y, const engine::TextStyle& style) override;
  double text_width(const std::string& utf8, const engine::TextStyle& style) override;
  double text_height(const std::string& utf8, const engine::TextStyle& style) override;
  void set_blend(engine::Blend b) override { blend_ = b; }
  int surface_create(int w, int h) override;
  void surface_free(int id) override;
  bool surface_exists(int id) const override;
  void surface_target(int id) override;
  void surface_clear(int color, double alpha) override;
  void surface_draw(int id, double x, double y, double xscale, double yscale, int color, double alpha) override;
  void copy_last_frame(int id) override;
  void set_filtering(bool linear) override;
  void set_alpha_reference(int reference) override { alpha_ref_ = reference; }
  void set_vsync(bool on) override;
  bool filtering() const override { return linear_; }
  int alpha_reference() const override { return alpha_ref_; }
  bool vsync() const override { return vsync_; }

  // Maps a point of the renderer's output (window pixels) to view units.
  void output_to_view(double ox, double oy, double& vx, double& vy) const;

 private:
  struct Line {
    std::string text;
    double width;
  };
  TTF_Font* font(const std::string& name, int size);
  int measured_width(TTF_Font* f, const std::string& line);
  SDL_Texture* texture_from(SDL_Surface* surface);
  SDL_Texture* stretched_background(const engine::Background& b, int w, int h);
  std::vector<Line> layout(const std::string& utf8, const engine::TextStyle& style, bool measure);
  SDL_Texture* text_texture(const std::string& font, int size, const std::string& line, int& w, int& h);
  void apply(SDL_Texture* t, int color, double alpha);
  // The frame a sprite draws (clamped to its frames) and the texture holding it; no texture, and
  // one more unloaded draw counted, while that art is not loaded.
  std::pair<const engine::Frame*, SDL_Texture*> frame_texture(const engine::Sprite& s, int frame);
  void quad_copy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, double angle, const SDL_FPoint& centre,
                 int flip, int color, double alpha);
  void ensure_frame_targets();
  void let_go_of_stale_backgrounds();
  void let_go_of_stale_art();
  void colour(int color, double alpha);
  void fill_polygon(const engine::Point* pts, int n, int color, double alpha);
  // Draws land in an off-screen surface, or in a frame that is not dropped.
  bool drawing() const { return render_ && (!dropped_ || target_ >= 0); }

  SDL_Renderer* renderer_ = nullptr;
  int view_w_, view_h_;
  std::string font_dir_;
  bool render_ = false;
  bool software_ = false;  // SDL's software renderer
  bool present_ = false;
  bool dropped_ = false;
  long long drawn_frames_ = 0;
  engine::Blend blend_ = engine::Blend::normal;
  bool linear_ = true;
  int alpha_ref_ = 1;
  bool vsync_ = false;
  std::vector<SDL_Texture*> textures_;
  struct OnDemand {
    std::string file;  // empty for a texture of add_texture
    long long last_drawn = 0;
    size_t bytes = 0;
    bool unreadable = false;  // told once, then left undrawn
  };
  std::vector<OnDemand> on_demand_;  // beside textures_
  size_t on_demand_bytes_ = 0;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  struct CachedText {
    SDL_Texture* texture;
    int w, h;
    long long last_frame;
    std::list<std::string>::iterator lru;
  };
  std::unordered_map<std::string, CachedText> text_cache_;
  std::unordered_map<TTF_Font*, std::unordered_map<std::string, int>> widths_;
  std::list<std::string> text_lru_;
  size_t text_bytes_ = 0;
  long long unloaded_draws_ = 0;
  struct LoadedBackground {
    SDL_Texture* texture = nullptr;
    long long last_used = 0;
    bool opaque = false;
    // Software renderer: the picture stretched once to the size it is drawn at.
    SDL_Texture* stretched = nullptr;
    int stretched_w = 0, stretched_h = 0;
    void free();
  };
  std::unordered_map<std::string, LoadedBackground> backgrounds_;
  long long frame_no_ = 0;
  std::map<int, SDL_Texture*> surfaces_;
  int next_surface_ = 0;
  int target_ = -1;
  SDL_Texture* frame_[2] = {nullptr, nullptr};
  int current_ = 0;
  bool have_last_ = false;
};

}  // namespace platform
