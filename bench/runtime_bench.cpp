// The runtime under load: a stress world of 60 instances with timers and pairwise collisions and
// 3000 live particles, stepped without drawing (logic) and drawn at 1280x720 through the
// software renderer and through SDL's OpenGL renderer, beside a bare loop issuing the same SDL
// draw calls without the runtime.
#include "engine/kinds.h"
#include "engine/world.h"
#include "platform/asset_loader.h"
#include "platform/platform_factory.h"
#include "platform/sdl_canvas.h"
#include "platform/sdl_window.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// A car that drives left, picks a new vertical speed every 30 frames and comes back in from the
// right, so the crowd keeps moving and colliding for as long as a benchmark runs.
class stress_car : public engine::Instance {
  VELQUORA_KIND(stress_car)
 public:
  int bumps = 0;
  void on_create() override {
    auto& w = world();
    sprite = w.assets().sprite(std::to_string(w.random().irandom_range(7, 49)));
    // BM_draw_bare also takes frames[1] of the sprite, so both benchmarks draw the same picture.
    image_index = 1;
    image_blend = w.random().irandom_range(0, 16777215);
    image_angle = w.random().random_range(-10, 10);
    set_hspeed(-w.random().random_range(1, 4));
    // The first delay is random, which spreads the timers of cars created together over 30 frames;
    // afterwards each repeats at a fixed 30.
    set_timer(0, w.random().irandom_range(1, 30));
  }
  void on_timer(int) override {
    set_vspeed(world().random().random_range(-1, 1));
    set_timer(0, 30);
  }
  void on_step() override {
    // With a view 1280 wide, a car at -151 goes to 1429. Adding a fixed distance instead of
    // setting a position keeps the spacing between cars.
    if (x < -150) x += world().view_width() + 300;
    if (y < 120 || y > 600) set_vspeed(-vspeed());
  }
  bool wants_collisions() const override { return true; }
  // Limits collisions to pairs of cars; the fountain and the text in the same world never count.
  bool collides_with(const engine::Instance& o) const override { return dynamic_cast<const stress_car*>(&o) != nullptr; }
  void on_collision(engine::Instance&) override { ++bumps; }
};
VELQUORA_REGISTER_KIND(stress_car)

// Keeps about 3000 particles alive.
class stress_fountain : public engine::Instance {
  VELQUORA_KIND(stress_fountain)
 public:
  int system = -1, type = -1, emitter = -1;
  void on_create() override {
    auto& p = world().particles();
    system = p.system_create(-10);
    engine::ParticleType t;
    t.sprite = world().assets().sprite("139");
    t.additive = true;
    // With a fixed life of 60 frames the number of live particles settles at 60 times the rate: 50
    // per frame gives 3000, and 17 gives 1020.
    t.life_min = t.life_max = 60;
    t.speed_min = 1;
    t.speed_max = 3;
    t.dir_min = 0;
    t.dir_max = 360;
    t.alphas[0] = 1;
    t.alphas[1] = 0;
    t.alpha_count = 2;
    type = p.type_create(t);
    emitter = p.emitter_create(system);
    p.emitter_region(system, emitter, 200, 1080, 150, 570, engine::EmitterShape::rectangle, engine::Distribution::linear);
  }
  // Needs the ids that on_create stored, so it can only be called on a fountain that the world has
  // already created.
  void set_rate(int per_frame) { world().particles().emitter_stream(system, emitter, type, per_frame); }
  void on_remove() override { world().particles().system_destroy(system); }
};
VELQUORA_REGISTER_KIND(stress_fountain)

class stress_text : public engine::Instance {
  VELQUORA_KIND(stress_text)
 public:
  // BM_draw_bare prepares the same twenty strings at the same size and positions; a change here
  // has to be made there too.
  void on_draw_screen(engine::Canvas& c) override {
    engine::TextStyle s;
    s.size = 18;
    for (int i = 0; i < 20; ++i) c.text("stress line " + std::to_string(i), 20, 20 + i * 30, s);
  }
};
VELQUORA_REGISTER_KIND(stress_text)

struct Rig {
  // Members are destroyed in reverse order, so the canvas goes before the software target or
  // window whose renderer it was given. Keep the owners of the renderer above the canvas when
  // adding fields.
  std::unique_ptr<platform::SoftwareTarget> software;
  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<platform::SdlCanvas> canvas;
  engine::Assets assets;
  std::unique_ptr<engine::Audio> audio;
  std::unique_ptr<engine::Services> services;
  std::unique_ptr<engine::AchievementsService> achievements;
  std::unique_ptr<engine::IniStorage> storage;
  std::unique_ptr<engine::World> world;
  std::filesystem::path dir;
  // Empty when construction succeeded. Otherwise the constructor returned early and world is still
  // null, so each benchmark checks this before touching the rig.
  std::string error;

  enum class Draw { none, software, opengl };
  Rig(Draw draw, int particles_per_frame) {
    std::string e;
    platform::init_sdl(draw == Draw::opengl, e);
    // Stays null for Draw::none, where the canvas is built without a renderer.
    SDL_Renderer* renderer = nullptr;
    if (draw == Draw::software) {
      software = std::make_unique<platform::SoftwareTarget>(1280, 720);
      renderer = software->renderer();
    } else if (draw == Draw::opengl) {
      window = platform::SdlWindow::open("bench", platform::WindowPlace{}, false, e);
      if (!window) {
        error = e;
        return;
      }
      renderer = window->renderer();
    }
    canvas = std::make_unique<platform::SdlCanvas>(renderer, 1280, 720, VELQUORA_DATA_DIR "/fonts");
    canvas->set_present_to_output(draw == Draw::opengl);
    if (auto err = platform::load_assets(VELQUORA_DATA_DIR, assets, *canvas)) {
      error = *err;
      return;
    }
    // The process id keeps the save folders of benchmarks running at the same time apart.
    dir = std::filesystem::temp_directory_path() / ("velquora-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    audio = platform::make_audio(true, VELQUORA_DATA_DIR);
    services = platform::make_services({true, "en_US", "2026-12-23", false});
    achievements = platform::make_achievements();
    storage = platform::make_storage(dir.string());
    world = std::make_unique<engine::World>(
        engine::Platform{*canvas, *audio, *services, *achievements, *storage, assets}, 7);
    world->layers()[0] = {0, true, false, 0, 0, 1, 1, false, -10};
    world->layers()[1] = {1, true, false, 0, 0, 1, 1, false, -12};
    world->layers()[2] = {2, true, true, 0, 600, 1, 1, false, -14};
    // The rows are at y = 182, 302, 422 and 542, with 15 cars in each at random x, so many overlap
    // from the start.
    for (int i = 0; i < 60; ++i) world->create<stress_car>(world->random().random_range(0, 1280), 182 + 120 * (i % 4));
    world->create<stress_fountain>(0, 0).set_rate(particles_per_frame);
    if (draw != Draw::none) world->create<stress_text>(0, 0);
    // Ninety frames outlast the 60-frame particle life, so the particle count has levelled off
    // before any timing begins.
    for (int i = 0; i < 90; ++i) world->frame();  // fill the particle pool
  }
  ~Rig() {
    // The world refers to the canvas, storage and other services, so it is torn down while they
    // still exist and before the save folder is deleted. The error_code overload keeps a failed
    // deletion from throwing out of the destructor.
    world.reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

// Times the world's frame alone, at the full load of 50 particles per frame. The counters are read
// after the loop, so they show the load at the end of the run.
void BM_logic_step(benchmark::State& state) {
  Rig rig(Rig::Draw::none, 50);
  if (!rig.error.empty()) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  for (auto _ : state) rig.world->frame();
  state.counters["particles"] = rig.world->particles().particle_count();
  state.counters["instances"] = static_cast<double>(rig.world->all_instances().size());
}
BENCHMARK(BM_logic_step)->Unit(benchmark::kMicrosecond);

void BM_draw_runtime(benchmark::State& state, Rig::Draw draw) {
  // At 17 per frame about 1020 particles are alive, close to the 1000 sparks that BM_draw_bare
  // draws.
  Rig rig(draw, 17);
  if (!rig.error.empty()) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  // With vsync on, the OpenGL case would wait for the display and the time would show the refresh
  // rate instead of the work.
  rig.canvas->set_vsync(false);
  for (auto _ : state) rig.world->frame();
}
BENCHMARK_CAPTURE(BM_draw_runtime, software, Rig::Draw::software)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_draw_runtime, opengl, Rig::Draw::opengl)->Unit(benchmark::kMillisecond);

// The same scene's draw list straight through SDL: what the runtime's overhead is measured against.
void BM_draw_bare(benchmark::State& state, Rig::Draw draw) {
  // The rig only supplies the renderer, textures and car positions here. Its world is not stepped
  // inside the timed loop, so the bare loop draws a fixed snapshot of the scene.
  Rig rig(draw, 17);
  if (!rig.error.empty()) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  SDL_Renderer* r = draw == Rig::Draw::software ? rig.software->renderer() : rig.window->renderer();
  SDL_RenderSetVSync(r, 0);
  SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1280, 720);
  TTF_Font* font = TTF_OpenFont(VELQUORA_DATA_DIR "/fonts/text.ttf", 18);
  // The text is turned into textures once, before timing, so the loop pays only for copying them.
  std::vector<std::pair<SDL_Texture*, SDL_Rect>> lines;
  for (int i = 0; i < 20; ++i) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, ("stress line " + std::to_string(i)).c_str(), SDL_Color{255, 255, 255, 255});
    lines.push_back({SDL_CreateTextureFromSurface(r, s), SDL_Rect{20, 20 + i * 30, s->w, s->h}});
    SDL_FreeSurface(s);
  }
  struct Draw {
    SDL_Texture* t;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    Uint32 color;
  };
  std::vector<Draw> cars, sparks;
  for (auto* c : rig.world->all<stress_car>()) {
    const auto& f = c->sprite->frames[1];
    // The destination is the top left corner, hence the origin is subtracted from the position.
    // The angle changes sign because SDL turns clockwise for positive angles.
    cars.push_back({rig.canvas->texture(f.texture), {f.x, f.y, c->sprite->width, c->sprite->height},
                    {static_cast<float>(c->x - c->sprite->xorigin), static_cast<float>(c->y - c->sprite->yorigin),
                     static_cast<float>(c->sprite->width), static_cast<float>(c->sprite->height)},
                    -c->image_angle, static_cast<Uint32>(c->image_blend)});
  }
  const engine::Sprite* spark = rig.assets.sprite("139");
  // The multipliers scatter the sparks over the fountain's region without random numbers: i = 24
  // gives x = 200 + 888 % 880 = 208 and y = 150 + 1272 % 420 = 162. If the sprite is absent, no
  // sparks are drawn.
  for (int i = 0; i < 1000 && spark; ++i) {
    const auto& f = spark->frames[0];
    sparks.push_back({rig.canvas->texture(f.texture), {f.x, f.y, spark->width, spark->height},
                      {static_cast<float>(200 + (i * 37) % 880), static_cast<float>(150 + (i * 53) % 420),
                       static_cast<float>(spark->width), static_cast<float>(spark->height)}, 0, 16777215});
  }
  std::vector<SDL_Texture*> layers;
  // A background or texture that cannot be had is left out, so there may be fewer than three
  // layers.
  for (int i = 0; i < 3; ++i)
    if (const auto* bg = rig.assets.background(i))
      if (auto* t = rig.canvas->background_texture(*bg)) layers.push_back(t);
  for (auto _ : state) {
    SDL_SetRenderTarget(r, target);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (auto* t : layers) {
      int w, h;
      SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
      // Repeats the layer across the target: a texture 512 wide is drawn at 0, 512 and 1024, the
      // last copy running over the right edge.
      for (int x = 0; x < 1280; x += w) {
        SDL_FRect d{static_cast<float>(x), 0, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(r, t, nullptr, &d);
      }
    }
    for (auto& d : cars) {
      // The blend colour keeps red in its lowest byte: 0x0080FF becomes red 255, green 128 and
      // blue 0.
      SDL_SetTextureColorMod(d.t, d.color & 255, (d.color >> 8) & 255, (d.color >> 16) & 255);
      SDL_SetTextureBlendMode(d.t, SDL_BLENDMODE_BLEND);
      SDL_RenderCopyExF(r, d.t, &d.src, &d.dst, d.angle, nullptr, SDL_FLIP_NONE);
    }
    for (auto& d : sparks) {
      // Colour and blend mode stay on a texture until changed, so they are set again before each
      // copy in case cars and sparks share one.
      SDL_SetTextureColorMod(d.t, 255, 255, 255);
      SDL_SetTextureBlendMode(d.t, SDL_BLENDMODE_ADD);
      SDL_RenderCopyF(r, d.t, &d.src, &d.dst);
    }
    for (auto& [t, rect] : lines) SDL_RenderCopy(r, t, nullptr, &rect);
    SDL_SetRenderTarget(r, nullptr);
    if (draw == Rig::Draw::opengl) {
      SDL_RenderCopy(r, target, nullptr, nullptr);
      SDL_RenderPresent(r);
    } else {
      // SDL batches drawing calls. Nothing is presented in the software case, so the flush makes
      // sure that queued work is finished inside the timed iteration.
      SDL_RenderFlush(r);
    }
  }
  // Only what this function created is freed, while the rig's renderer still exists. The car,
  // spark and layer textures came from the rig's canvas and are left to it.
  for (auto& [t, rect] : lines) SDL_DestroyTexture(t);
  if (font) TTF_CloseFont(font);
  SDL_DestroyTexture(target);
}
BENCHMARK_CAPTURE(BM_draw_bare, software, Rig::Draw::software)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_draw_bare, opengl, Rig::Draw::opengl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
