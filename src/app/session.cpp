/*
 * Starts a session in two halves, drives its frames and can record its input. begin() readies SDL,
 * the window or software surface and the canvas, and leaves an asset load that step() advances;
 * finish() completes that load, then makes the services, the world and the first scene. From then
 * on frame() runs one logic step per call and iterate() as many as the pacer reports due, both
 * pumping window events first. Input goes through queue(), which ends the attract mode on a press
 * and records the event before the world receives it.
 */
#include "app/session.h"

#include "app/run_hooks.h"
#include "app/scenes.h"
#include "engine/utf8_path.h"
#include "engine/view.h"
#include "platform/asset_loader.h"
#include "platform/desktop_settings.h"
#include "platform/os.h"
#include "platform/platform_factory.h"
#include "platform/sdl_canvas.h"
#include "platform/sdl_window.h"
#include "state/game.h"
#include "widgets/focus.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

namespace app {

namespace fs = std::filesystem;

namespace {

fs::path make_temp_dir() { return engine::utf8_path(platform::make_temp_dir("velquora")); }

long long now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::variant<std::unique_ptr<Session>, std::string> Session::create(const Options& o, const char* argv0, bool pixels) {
  auto begun = begin(o, argv0, pixels);
  if (auto* error = std::get_if<std::string>(&begun)) return *error;
  return std::get<std::unique_ptr<Start>>(begun)->finish();
}

std::variant<std::unique_ptr<Session::Start>, std::string> Session::begin(const Options& o, const char* argv0,
                                                                         bool pixels) {
  // Plain new, because make_unique cannot reach the private constructors. Start owns the
  // half-built session, so an early return below tears it down through ~Session().
  std::unique_ptr<Start> start(new Start());
  start->session_.reset(new Session());
  Session* s = start->session_.get();
  s->options_ = o;
  std::string error;
  if (!platform::init_sdl(!o.headless, error)) {
    if (!o.headless)
      return fmt::format("cannot open a display ({}). To run without one, add --headless.", error);
    return fmt::format("cannot start SDL: {}", error);
  }
  // Set only once SDL is up, so the destructor of a failed start does not quit it.
  s->sdl_started_ = true;
  const std::string data_dir = o.data_dir.empty() ? platform::find_data_dir(argv0) : o.data_dir;

  int view_w = o.view_w, view_h = o.view_h;
  SDL_Renderer* renderer = nullptr;
  // Stays empty for a headless session without a folder; finish() then makes a temporary one.
  const std::string save_dir_for_window = o.save_dir.empty() && !o.headless ? platform::default_save_dir() : o.save_dir;
  if (!o.headless) {
    // The window comes back where the last one was, unless the command line says otherwise.
    std::vector<std::string> warnings;
    platform::DesktopSettings desk;
    if (!save_dir_for_window.empty()) desk = platform::load_desktop_settings(save_dir_for_window, warnings);
    else desk.keys = platform::SdlWindow::default_bindings();
    for (const auto& line : warnings) std::cerr << "velquora: " << line << "\n";
    platform::WindowPlace place = desk.window.value_or(platform::WindowPlace{});
    if (o.view_given) {
      place.width = o.display_w;
      place.height = o.display_h;
    }
    if (o.fullscreen) place.fullscreen = true;
    // Applied last, so windowed wins when both switches are given.
    if (o.windowed) place.fullscreen = false;
    s->desktop_dir_ = save_dir_for_window;
    s->desktop_keys_ = desk.keys;
    s->window_ = platform::SdlWindow::open("Velquora", place, desk.window.has_value(), error);
    if (!s->window_)
      return fmt::format("cannot open a window ({}). To run without a display, add --headless.", error);
    renderer = s->window_->renderer();
    s->window_->set_bindings(desk.keys);
    // The view follows the size the window really got, which may differ from the one asked for;
    // the view size in the options counts only without a window.
    const auto [ow, oh] = s->window_->output_size();
    const engine::ViewSize v = engine::view_for_display(ow, oh);
    view_w = v.w;
    view_h = v.h;
  } else if (pixels) {
    s->software_ = std::make_unique<platform::SoftwareTarget>(view_w, view_h);
    if (!s->software_->ok()) return "cannot create the software drawing surface";
    renderer = s->software_->renderer();
  }
  // A headless session without pixels gets here with a null renderer and still needs the canvas,
  // since the asset load and the world take a reference to it.
  s->canvas_ = std::make_unique<platform::SdlCanvas>(renderer, view_w, view_h, data_dir + "/fonts");
  s->canvas_->set_present_to_output(s->window_ != nullptr);
  s->assets_ = std::make_unique<engine::Assets>();
  auto load = platform::AssetLoad::begin(data_dir, *s->assets_, *s->canvas_);
  if (auto* error = std::get_if<std::string>(&load)) return *error;
  start->load_ = std::move(std::get<std::unique_ptr<platform::AssetLoad>>(load));
  start->data_dir_ = data_dir;
  start->view_w_ = view_w;
  start->view_h_ = view_h;
  return start;
}

// Defined here because the header only forward-declares AssetLoad, and unique_ptr needs the full
// type to delete it.
Session::Start::~Start() = default;

bool Session::Start::step() { return load_ && load_->step(); }

double Session::Start::progress() const { return load_ ? load_->progress() : 1.0; }

// Succeeds at most once: load_ is dropped as soon as the art is in, so a later call gets the
// "started already" text, even when the first one ended on a missing sprite.
std::variant<std::unique_ptr<Session>, std::string> Session::Start::finish() {
  if (!session_ || !load_) return "the session was started already";
  if (auto err = load_->finish()) return *err;
  load_.reset();
  // The game draws these with no stand-in: a data folder without one is not the game's.
  if (const std::string missing = engine::RequiredSprite::first_missing(*session_->assets_); !missing.empty())
    return missing + " in " + data_dir_ + "/manifest.json (build the game's data again, or set VELQUORA_DATA)";
  std::unique_ptr<Session> s = std::move(session_);
  const Options& o = s->options_;
  const std::string& data_dir = data_dir_;
  const int view_w = view_w_, view_h = view_h_;
  s->audio_ = platform::make_audio(o.headless, data_dir);
  s->services_ = platform::make_services({o.headless, o.locale, o.date, o.debug});
  s->achievements_ = platform::make_achievements();
  // A folder from the options wins. Without one, a headless session uses a temporary folder, and a
  // windowed one does so only when the platform has no default. The destructor deletes
  // temp_save_dir_ alone, so a folder that was passed in is kept.
  std::string save_dir = o.save_dir;
  if (save_dir.empty() && o.headless) {
    s->temp_save_dir_ = make_temp_dir();
    save_dir = engine::utf8_text(s->temp_save_dir_);
  }
  if (save_dir.empty()) save_dir = platform::default_save_dir();
  if (save_dir.empty()) {
    s->temp_save_dir_ = make_temp_dir();
    save_dir = engine::utf8_text(s->temp_save_dir_);
    std::cerr << "velquora: no folder for the save file; progress of this session will not be kept\n";
  }
  s->storage_ = platform::make_storage(save_dir);

  const uint64_t seed = o.seed ? *o.seed : engine::unpredictable_seed();
  s->world_ = std::make_unique<engine::World>(
      engine::Platform{*s->canvas_, *s->audio_, *s->services_, *s->achievements_, *s->storage_, *s->assets_}, seed);
  s->world_->set_view(view_w, view_h);
  // The context and the scene table must be in place before start_scene(): the menu scene's set-up
  // reads save_notice through the world's context.
  auto context = std::make_unique<game::Game>();
  connect_run_hooks(context->hooks);
  s->world_->set_context(std::move(context));
  game::install_focus_ring(*s->world_);
  define_scenes(*s->world_);
  s->world_->start_scene(boot_scene());
  if (o.autoplay) s->attract_ = std::make_unique<AttractMode>();
  return s;
}

Session::~Session() {
  // Comes first because it reads the frame count from the world.
  flush_record();
  if (window_ && !desktop_dir_.empty()) {
    platform::DesktopSettings desk;
    desk.window = window_->place();
    desk.keys = desktop_keys_;
    if (!platform::save_desktop_settings(desktop_dir_, desk))
      std::cerr << "velquora: cannot write " << desktop_dir_ << "/" << platform::desktop_settings_file << "\n";
  }
  // Reset by hand because quit_sdl() below runs before the members would be destroyed. The world
  // goes first, as it was built on references to the others; the canvas goes before the surface or
  // window whose renderer it was given.
  world_.reset();
  storage_.reset();
  audio_.reset();
  canvas_.reset();
  software_.reset();
  window_.reset();
  if (sdl_started_) platform::quit_sdl();
  if (!temp_save_dir_.empty()) {
    // With an error code remove_all() reports a failed delete instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(temp_save_dir_, ec);
  }
}

game::global_state& Session::state() { return game::state(*world_); }

bool Session::has_pixels() const { return canvas_ && canvas_->rendering(); }

namespace {

// A touch, a key or a pad button going down; moves, lifts, the stick, the wheel and the system's
// notices are no sign that the person means to play.
bool is_press(const engine::InputEvent& e) {
  using T = engine::InputEvent::Type;
  return e.type == T::touch_down || e.type == T::key_down || e.type == T::pad_down;
}

}  // namespace

void Session::queue(const engine::InputEvent& e) {
  if (attract_ && is_press(e)) {
    // Control is handed back before the press is queued, and that press is still recorded and
    // passed on.
    attract_->hand_back(*world_);
    attract_.reset();
  }
  record_event(e);
  world_->input().queue(e);
}

void Session::record_event(const engine::InputEvent& e) {
  if (options_.record.empty()) return;
  using T = engine::InputEvent::Type;
  // Frames already run are written first, so that a replay reaches the event at the same frame. A
  // tilt adds no line of its own, but the frames before it are still written.
  record_event_frames();
  switch (e.type) {
    case T::touch_down: record_text_ += fmt::format("press {:.0f} {:.0f} {}\n", e.x, e.y, e.point); break;
    case T::touch_move: record_text_ += fmt::format("move {:.0f} {:.0f} {}\n", e.x, e.y, e.point); break;
    case T::touch_up: record_text_ += fmt::format("release {:.0f} {:.0f} {}\n", e.x, e.y, e.point); break;
    case T::key_down: record_text_ += fmt::format("key {} down\n", engine::key_name(e.key)); break;
    case T::key_up: record_text_ += fmt::format("key {} up\n", engine::key_name(e.key)); break;
    case T::pad_down: record_text_ += fmt::format("pad {} down\n", engine::pad_name(e.pad)); break;
    case T::pad_up: record_text_ += fmt::format("pad {} up\n", engine::pad_name(e.pad)); break;
    case T::axis_lefty: record_text_ += fmt::format("axis lefty {}\n", e.x); break;
    case T::wheel: record_text_ += fmt::format("wheel {}\n", e.y); break;
    case T::background: record_text_ += "background\n"; break;
    case T::tilt: break;
  }
}

void Session::record_event_frames() {
  const long long f = world_->frame_count();
  // With 10 frames recorded and the world at 25, this writes "frames 15"; a second event in the
  // same frame finds no difference and adds nothing.
  if (f > last_recorded_frame_) {
    record_text_ += fmt::format("frames {}\n", f - last_recorded_frame_);
    last_recorded_frame_ = f;
  }
}

void Session::flush_record() {
  // There is no world when the start failed before finish() made one, and then no file is written.
  if (options_.record.empty() || !world_) return;
  const long long f = world_->frame_count();
  if (f > last_recorded_frame_) record_text_ += fmt::format("frames {}\n", f - last_recorded_frame_);
  last_recorded_frame_ = f;
  std::ofstream out(options_.record);
  out << "# Velquora session recording (seed "
      << (options_.seed ? std::to_string(*options_.seed) : std::string("unpredictable")) << ")\n"
      << record_text_;
  if (!out) std::cerr << "velquora: cannot write the recording " << options_.record << "\n";
}

bool Session::pump_window() {
  if (!window_) return true;
  // Events arrive through a local input so the recorder sees them in order.
  engine::Input pumped;
  auto p = window_->pump(pumped, *canvas_);
  // Queued before the quit check, so events from the pump that closes the window still reach the
  // recording. A resize is applied after them.
  for (const auto& e : pumped.take_pending()) queue(e);
  if (p.quit) return false;
  if (p.resized) {
    const auto [ow, oh] = window_->output_size();
    resize(ow, oh);
  }
  return true;
}

bool Session::frame() {
  if (!pump_window()) return false;
  if (attract_) attract_->step(*world_);
  world_->frame();
  show_cursor();
  if (services_->quit_requested()) return false;
  if (window_) {
    constexpr long long slot = 1000000000LL / engine::F;
    const long long now = now_ns();
    // The first frame, or one more than five slots late, starts the schedule again from now, so a
    // long stall is not followed by a burst of frames without waits. Smaller delays are caught up:
    // three slots late, the tick moves on by one, is still about two behind, and the sleep is
    // skipped.
    if (next_tick_ == 0 || now - next_tick_ > slot * 5) next_tick_ = now;
    next_tick_ += slot;
    const long long wait = next_tick_ - now_ns();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
  }
  return true;
}

void Session::resize(int display_w, int display_h) {
  const engine::ViewSize v = engine::view_for_display(display_w, display_h);
  // Recorded only when the view changes, but as the display size, because the view is worked out
  // from that again on replay.
  if (!options_.record.empty() && (v.w != world_->view_width() || v.h != world_->view_height())) {
    record_event_frames();
    record_text_ += fmt::format("resize {} {}\n", display_w, display_h);
  }
  canvas_->set_view(v.w, v.h);
  world_->set_view(v.w, v.h);
}

// A run driven by keys or a pad hides the cursor; the mouse moving brings it back.
void Session::show_cursor() {
  // Outside a run the cursor stays visible whatever device was used last.
  if (window_)
    window_->show_cursor(!(world_->scene() == "run_scene" && world_->input().last_device() != engine::Device::pointer));
}

bool Session::iterate() {
  if (!pump_window()) return false;
  // With 3 steps due, the first two are dropped and the third is drawn. With none due, the loop is
  // skipped and the last picture stays.
  const int steps = pacer_.take_due_steps();
  bool quit = false;
  for (int i = 0; i < steps && !quit; ++i) {
    // Catch-up steps run every handler, draw handlers too, but put nothing on screen.
    const bool drawn = i + 1 == steps;
    world_->set_render(drawn);
    canvas_->set_frame_dropped(!drawn);
    if (attract_) attract_->step(*world_);
    world_->frame();
    // A quit request ends the loop early, so the remaining steps, the drawn one among them, may
    // not run.
    quit = services_->quit_requested();
  }
  // Both switches go back to drawing, because frame() does not set them itself.
  world_->set_render(true);
  canvas_->set_frame_dropped(false);
  show_cursor();
  return !quit;
}

void Session::set_clock(std::unique_ptr<FrameClock> clock) {
  // The assignment destroys the old clock, so the pacer must be given the new one at once. The
  // clock must not be null, as it is dereferenced here.
  clock_ = std::move(clock);
  pacer_.set_clock(*clock_);
}

long long Session::drawn_frames() const { return canvas_ ? canvas_->drawn_frames() : 0; }

bool Session::screenshot(const std::string& path) { return canvas_ && canvas_->save_png(path); }

std::vector<std::string> Session::take_urls() { return platform::take_opened_urls(*services_); }

}  // namespace app
