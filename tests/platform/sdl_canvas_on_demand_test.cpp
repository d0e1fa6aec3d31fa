// Art the canvas reads from its file the first time it is drawn, and lets go of once nothing has
// drawn it for a while: what it draws must be the file's pixels each time it comes back.
#include "platform/sdl_canvas.h"
#include "platform/temp_folder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int view_w = 64, view_h = 48;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Rig {
  Surface target{SDL_CreateRGBSurfaceWithFormat(0, view_w, view_h, 32, SDL_PIXELFORMAT_ARGB8888)};
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
  std::unique_ptr<platform::SdlCanvas> canvas = std::make_unique<platform::SdlCanvas>(renderer, view_w, view_h, "");
  platform_test::TempFolder dir;
  ~Rig() {
    canvas.reset();  // its textures belong to the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
  }
  // A frame, drawing the sprite or not.
  void frame(const engine::Sprite* s) {
    canvas->begin_frame(engine::c_black);
    if (s) canvas->sprite(*s, 0, 20, 20, 1, 1, 0, engine::c_white, 1);
    canvas->end_frame();
  }
  // A frame drawing the sprite; the colour at its middle.
  Uint32 drawn(const engine::Sprite& s) {
    frame(&s);
    if (!canvas->save_png(dir.file("shot.png"))) return 0;
    Surface raw(IMG_Load(dir.file("shot.png").c_str()));
    Surface shot(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    return shot ? static_cast<const Uint32*>(shot->pixels)[20 * shot->pitch / 4 + 20] & 0xffffff : 0;
  }
};

engine::Sprite sprite_on(int texture) {
  engine::Sprite s;
  s.name = "block";
  s.width = s.height = 16;
  s.xorigin = s.yorigin = 8;
  s.frames.push_back(engine::Frame{texture, 0, 0, {}});
  return s;
}

TEST(SdlCanvasOnDemand, read_when_first_drawn_let_go_when_not_drawn_and_read_again) {
  Rig r;
  ASSERT_NE(r.renderer, nullptr) << SDL_GetError();
  Surface art(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(art.get(), nullptr, SDL_MapRGBA(art->format, 10, 200, 30, 255));
  ASSERT_EQ(IMG_SavePNG(art.get(), r.dir.file("art.png").c_str()), 0);

  const int id = r.canvas->add_texture_on_demand(r.dir.file("art.png"));
  ASSERT_GE(id, 0);
  // A texture added while the art is not loaded takes a slot of its own.
  const int other = r.canvas->add_texture(art.get());
  EXPECT_NE(other, id);
  const engine::Sprite s = sprite_on(id);

  r.frame(nullptr);
  EXPECT_FALSE(r.canvas->texture_loaded(id)) << "nothing drew it yet";
  EXPECT_EQ(r.canvas->on_demand_bytes(), 0u);

  EXPECT_EQ(r.drawn(s), 0x0ac81eu);
  EXPECT_TRUE(r.canvas->texture_loaded(id));
  EXPECT_EQ(r.canvas->on_demand_bytes(), 16u * 16u * 4u);

  // Drawn now and then, it stays.
  for (int i = 0; i < 1200; ++i) r.frame(i % 300 == 0 ? &s : nullptr);
  EXPECT_TRUE(r.canvas->texture_loaded(id));
  for (int i = 0; i < 700; ++i) r.frame(nullptr);
  EXPECT_FALSE(r.canvas->texture_loaded(id)) << "ten seconds and more without being drawn";
  EXPECT_EQ(r.canvas->on_demand_bytes(), 0u);
  EXPECT_EQ(r.canvas->loaded_on_demand(), 0);

  EXPECT_EQ(r.drawn(s), 0x0ac81eu) << "read again";
  EXPECT_EQ(r.canvas->loaded_on_demand(), 1);
  EXPECT_EQ(r.canvas->unloaded_draws(), 0);
}

TEST(SdlCanvasOnDemand, a_file_that_cannot_be_read_draws_nothing) {
  Rig r;
  ASSERT_NE(r.renderer, nullptr) << SDL_GetError();
  platform_test::write_file(r.dir.file("broken.png"), "not a picture");
  const engine::Sprite s = sprite_on(r.canvas->add_texture_on_demand(r.dir.file("broken.png")));
  EXPECT_EQ(r.drawn(s), 0u);
  EXPECT_EQ(r.drawn(s), 0u);
  EXPECT_EQ(r.canvas->unloaded_draws(), 2);
  EXPECT_EQ(r.canvas->loaded_on_demand(), 0);
}

}  // namespace
