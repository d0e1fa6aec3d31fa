#include "platform/sdl_window.h"

#include "platform/sdl_canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

namespace platform {

bool init_sdl(bool video, std::string& error) {
  // Batching stays on even when a driver is forced through SDL_RENDER_DRIVER.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  const Uint32 flags = video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS;
  if (SDL_Init(flags) != 0) {
    error = SDL_GetError();
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    error = TTF_GetError();
    return false;
  }
  return true;
}

void quit_sdl() {
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, bool fullscreen,
                                           std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  w->fullscreen_ = fullscreen;
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!w->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  return w;
}

SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

std::pair<int, int> SdlWindow::output_size() const {
  int w = 1280, h = 720;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void SdlWindow::show_cursor(bool shown) {
  if (shown == cursor_shown_) return;
  cursor_shown_ = shown;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

SdlWindow::Pumped SdlWindow::pump(engine::Input& input, const SdlCanvas& canvas) {
  using engine::InputEvent;
  using T = InputEvent::Type;
  Pumped out;
  auto key_of = [](SDL_Keycode k) -> std::optional<engine::Key> {
    switch (k) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK: return engine::Key::back;
      case SDLK_LCTRL:
      case SDLK_RCTRL: return engine::Key::ctrl;
      case SDLK_t: return engine::Key::t;
      case SDLK_p: return engine::Key::p;
      default: return std::nullopt;
    }
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.quit = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          if (!background_sent_) input.queue(InputEvent{T::background});
          background_sent_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          background_sent_ = false;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          out.resized = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          double vx, vy;
          canvas.output_to_view(e.button.x, e.button.y, vx, vy);
          input.queue(InputEvent{e.type == SDL_MOUSEBUTTONDOWN ? T::touch_down : T::touch_up, 0, vx, vy});
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          double vx, vy;
          canvas.output_to_view(e.motion.x, e.motion.y, vx, vy);
          input.queue(InputEvent{T::touch_move, 0, vx, vy});
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const int point = static_cast<int>(e.tfinger.fingerId % engine::touch_points);
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        double vx, vy;
        canvas.output_to_view(e.tfinger.x * ow, e.tfinger.y * oh, vx, vy);
        const T type = e.type == SDL_FINGERDOWN ? T::touch_down : e.type == SDL_FINGERUP ? T::touch_up : T::touch_move;
        input.queue(InputEvent{type, point, vx, vy});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keycode k = e.key.keysym.sym;
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
          toggle_fullscreen();
          break;
        }
        if (e.key.repeat) break;
        if (auto key = key_of(k)) {
          InputEvent ev{e.type == SDL_KEYDOWN ? T::key_down : T::key_up};
          ev.key = *key;
          input.queue(ev);
        }
        break;
      }
      default: break;
    }
  }
  return out;
}

SoftwareTarget::SoftwareTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

SoftwareTarget::~SoftwareTarget() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace platform
