/*
 * Starts and stops SDL, opens the game window with its renderer, and turns SDL events into the
 * engine's input events; a second target renders into a memory surface instead of a window.
 * init_sdl has to succeed before a window is opened, and windows and targets have to be gone
 * before quit_sdl. SdlWindow::open settles size and place, then pump runs repeatedly, mapping
 * pointer positions through the canvas into view units and queuing the results on the Input.
 * Window events also keep the windowed geometry and the fullscreen flag current, and place() hands
 * both back for the next start.
 */
#include "platform/sdl_window.h"

#include "platform/sdl_canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace platform {

// Without video only events and fonts are started, which is enough for measuring text and drawing
// into memory. The hints come before SDL_Init so they are in force when the subsystems start.
bool init_sdl(bool video, std::string& error) {
  // Batching stays on even when a driver is forced through SDL_RENDER_DRIVER.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // The software renderer draws into the window's surface; SDL would present that surface
  // through an OpenGL texture where it can (on X11 without a GPU, llvmpipe's threads: about a
  // third of a CPU at 60 frames a second) instead of handing the pixels to the display.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Mouse and finger events stay separate in both directions. pump queues touches from each kind,
  // so a synthesized twin would make one press count twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // On Android the back button then arrives as the key SDLK_AC_BACK, which pump maps to Key::back,
  // rather than closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  const Uint32 flags = video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS;
  if (SDL_Init(flags) != 0) {
    error = SDL_GetError();
    return false;
  }
  // A missing controller subsystem only means no pads.
  if (video) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    error = TTF_GetError();
    return false;
  }
  return true;
}

// The display's area without taskbars and docks; where SDL cannot tell, the full bounds stand in.
// If both queries fail the result is all zeros.
DisplayArea usable_area(int display) {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0) SDL_GetDisplayBounds(display, &r);
  return {r.x, r.y, r.w, r.h};
}

// The add-on libraries go before SDL itself, the reverse of init_sdl.
void quit_sdl() {
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

namespace {
// These are the floor for every size computed in open and the limit SDL holds the user's resizing
// to. Half of min_width is also how much of a remembered window must fit on the display.
constexpr int min_width = 640, min_height = 480;
// Until the window exists its frame is unknown; a title bar is about this high.
constexpr int frame_guess = 40;
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, const WindowPlace& place, bool placed,
                                           std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  const int displays = std::max(1, SDL_GetNumVideoDisplays());
  // A display remembered from an earlier run may be unplugged by now; an index beyond the present
  // ones falls back to the first.
  const int display = place.display < displays ? place.display : 0;
  SDL_Rect usable{0, 0, place.width, place.height + frame_guess};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
  // Fit the size into the usable area with room for the frame, keeping its shape.
  double scale = 1;
  // The scale never exceeds 1, so a window is not enlarged to fill the display. For example,
  // 1600x1200 in a usable 1280x640 gives min(1, 0.8, 600/1200) = 0.5 and so 800x600. The minimum
  // size wins afterwards, even if that breaks the shape.
  if (usable.w > 0 && usable.h > frame_guess)
    scale = std::min({1.0, static_cast<double>(usable.w) / place.width,
                      static_cast<double>(usable.h - frame_guess) / place.height});
  int width = std::max(min_width, static_cast<int>(place.width * scale));
  int height = std::max(min_height, static_cast<int>(place.height * scale));
  int x = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)), y = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  // A remembered place is kept while the window's top left stands inside the usable area.
  if (placed && place.x >= usable.x && place.y >= usable.y && place.x + min_width / 2 <= usable.x + usable.w &&
      place.y + frame_guess <= usable.y + usable.h) {
    x = place.x;
    y = place.y;
  }
  // SDL asks for a depth buffer by default; its renderers never test depth, and on a software
  // OpenGL the buffer is 2 to 4 bytes a pixel of memory.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // Both attributes have to be set before SDL_CreateWindow, because the framebuffer format is
  // chosen with the window.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, min_width, min_height);
  // Now the frame is known: a window that still reaches past the usable area shrinks into it.
  int top = 0, left = 0, bottom = 0, right = 0;
  // Where the platform cannot report borders, the size based on frame_guess stays. A fullscreen
  // window has no frame to fit.
  if (!place.fullscreen && SDL_GetWindowBordersSize(w->window_, &top, &left, &bottom, &right) == 0 && usable.h > 0) {
    const int room_w = usable.w - left - right, room_h = usable.h - top - bottom;
    if (room_w >= min_width && room_h >= min_height && (width > room_w || height > room_h)) {
      const double s = std::min(static_cast<double>(room_w) / width, static_cast<double>(room_h) / height);
      width = std::max(min_width, static_cast<int>(width * s));
      height = std::max(min_height, static_cast<int>(height * s));
      SDL_SetWindowSize(w->window_, width, height);
      // SDL places the client area, not the frame, so left and top are added to keep the border
      // and title bar inside the usable area; the rest of the room is split evenly.
      SDL_SetWindowPosition(w->window_, usable.x + left + (room_w - width) / 2, usable.y + top + (room_h - height) / 2);
    }
  }
  w->fullscreen_ = place.fullscreen;
  // The windowed geometry is remembered even when starting in fullscreen, so place() can still
  // report it. The position is read back because x and y may hold SDL's centring code instead of
  // coordinates.
  w->windowed_place_ = place;
  w->windowed_place_.width = width;
  w->windowed_place_.height = height;
  if (!place.fullscreen) SDL_GetWindowPosition(w->window_, &w->windowed_place_.x, &w->windowed_place_.y);
  // Both attempts ask for render targets, since the canvas draws its frames off-screen. The
  // software renderer is the fallback for machines without a usable GPU driver.
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!w->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  return w;
}

// The renderer draws into the window and so goes first. The pads need SDL still running to be
// closed.
SdlWindow::~SdlWindow() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

// Indexed by engine::Key, holding SDL keycodes; a key not set here keeps 0, which is SDLK_UNKNOWN.
// The right-hand modifiers and the keypad's Enter are handled in pump, so they work whatever is
// bound.
std::array<int, engine::key_count> SdlWindow::default_bindings() {
  using engine::Key;
  std::array<int, engine::key_count> b{};
  auto set = [&](Key k, SDL_Keycode code) { b[static_cast<size_t>(k)] = code; };
  set(Key::back, SDLK_AC_BACK);
  set(Key::ctrl, SDLK_LCTRL);
  set(Key::t, SDLK_t);
  set(Key::p, SDLK_p);
  set(Key::up, SDLK_UP);
  set(Key::down, SDLK_DOWN);
  set(Key::left, SDLK_LEFT);
  set(Key::right, SDLK_RIGHT);
  set(Key::w, SDLK_w);
  set(Key::s, SDLK_s);
  set(Key::enter, SDLK_RETURN);
  set(Key::space, SDLK_SPACE);
  set(Key::escape, SDLK_ESCAPE);
  set(Key::backspace, SDLK_BACKSPACE);
  set(Key::shift, SDLK_LSHIFT);
  set(Key::k1, SDLK_1);
  set(Key::k2, SDLK_2);
  set(Key::k3, SDLK_3);
  set(Key::k4, SDLK_4);
  set(Key::tab, SDLK_TAB);
  return b;
}

// Size and position are the last windowed ones, even while fullscreen. SDL reports a failed
// display lookup as a negative index, which becomes 0.
WindowPlace SdlWindow::place() const {
  WindowPlace p = windowed_place_;
  p.fullscreen = fullscreen_;
  p.display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  return p;
}

// The preset 1280x720 is what the caller gets if SDL cannot tell the size.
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

// The flag flips first because the next line reads its new value. Size and move events pumped
// afterwards also check it, which keeps the fullscreen size out of windowed_place_.
void SdlWindow::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Drains SDL's whole event queue, queuing game input on input in the order it arrived. Quitting
// and resizing are returned to the caller instead.
SdlWindow::Pumped SdlWindow::pump(engine::Input& input, const SdlCanvas& canvas) {
  using engine::InputEvent;
  using T = InputEvent::Type;
  Pumped out;
  // The fixed aliases are tried before the bindings, so rebinding cannot take them away. If two
  // keys share a code, the one with the lower enum value wins.
  auto key_of = [this](SDL_Keycode k) -> std::optional<engine::Key> {
    if (k == SDLK_AC_BACK) return engine::Key::back;
    if (k == SDLK_RCTRL) return engine::Key::ctrl;
    if (k == SDLK_RSHIFT) return engine::Key::shift;
    if (k == SDLK_KP_ENTER) return engine::Key::enter;
    for (int i = 0; i < engine::key_count; ++i)
      if (bindings_[static_cast<size_t>(i)] == k) return static_cast<engine::Key>(i);
    return std::nullopt;
  };
  auto pad_of = [](Uint8 b) -> std::optional<engine::Pad> {
    switch (b) {
      case SDL_CONTROLLER_BUTTON_A: return engine::Pad::a;
      case SDL_CONTROLLER_BUTTON_B: return engine::Pad::b;
      case SDL_CONTROLLER_BUTTON_X: return engine::Pad::x;
      case SDL_CONTROLLER_BUTTON_Y: return engine::Pad::y;
      case SDL_CONTROLLER_BUTTON_START: return engine::Pad::start;
      case SDL_CONTROLLER_BUTTON_BACK: return engine::Pad::back;
      case SDL_CONTROLLER_BUTTON_DPAD_UP: return engine::Pad::dpad_up;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return engine::Pad::dpad_down;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return engine::Pad::dpad_left;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return engine::Pad::dpad_right;
      case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return engine::Pad::leftshoulder;
      case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return engine::Pad::rightshoulder;
      default: return std::nullopt;
    }
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.quit = true; break;
      case SDL_WINDOWEVENT:
        // A browser tab that is left reports itself hidden.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          // Leaving a window often raises several of these events, such as focus lost and then
          // minimized. The flag lets one background event through until the window comes back.
          if (!background_sent_) input.queue(InputEvent{T::background});
          background_sent_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                   e.window.event == SDL_WINDOWEVENT_SHOWN) {
          background_sent_ = false;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          out.resized = true;
          if (!fullscreen_) SDL_GetWindowSize(window_, &windowed_place_.width, &windowed_place_.height);
        } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
          if (!fullscreen_) SDL_GetWindowPosition(window_, &windowed_place_.x, &windowed_place_.y);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          double vx, vy;
          canvas.output_to_view(e.button.x, e.button.y, vx, vy);
          // The mouse acts as touch point 0, so the game handles clicks and fingers alike.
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
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0) {
          InputEvent ev{T::wheel};
          // With flipped ("natural") scrolling SDL reports the opposite sign; negating it makes -1
          // into 1, so the game sees one direction convention.
          ev.y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
          input.queue(ev);
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, while in the removal and button events it is an instance
        // id; that is why removal looks the pad up through its joystick.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (size_t k = 0; k < pads_.size(); ++k)
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[k])) == e.cdevice.which) {
            SDL_GameControllerClose(pads_[k]);
            pads_.erase(pads_.begin() + static_cast<long>(k));
            break;
          }
        // With -1 the stick of any remaining pad counts again until one of them presses a button.
        if (e.cdevice.which == playing_pad_) playing_pad_ = -1;
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // The pad that last pressed a button plays; the others' sticks are ignored.
        if (e.type == SDL_CONTROLLERBUTTONDOWN) playing_pad_ = e.cbutton.which;
        if (auto b = pad_of(e.cbutton.button)) {
          InputEvent ev{e.type == SDL_CONTROLLERBUTTONDOWN ? T::pad_down : T::pad_up};
          ev.pad = *b;
          input.queue(ev);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY && (playing_pad_ == -1 || e.caxis.which == playing_pad_)) {
          InputEvent ev{T::axis_lefty};
          // The raw range is -32768 to 32767, so full deflection one way would come out just below
          // -1 without the clamp. The vertical stick travels in the event's x field.
          ev.x = std::clamp(e.caxis.value / 32767.0, -1.0, 1.0);
          input.queue(ev);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // SDL's finger ids are not small consecutive numbers; the remainder folds them onto the
        // engine's points. Two fingers whose ids differ by a multiple of touch_points share a
        // point.
        const int point = static_cast<int>(e.tfinger.fingerId % engine::touch_points);
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        double vx, vy;
        // Finger positions come as fractions of the window, so they are scaled to output pixels
        // first: 0.5 on a 1280 wide output is 640.
        canvas.output_to_view(e.tfinger.x * ow, e.tfinger.y * oh, vx, vy);
        const T type = e.type == SDL_FINGERDOWN ? T::touch_down : e.type == SDL_FINGERUP ? T::touch_up : T::touch_move;
        input.queue(InputEvent{type, point, vx, vy});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keycode k = e.key.keysym.sym;
        // F11 and Alt+Enter are taken here before the bindings, so the press that switches the
        // mode does not reach the game as a key.
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
          toggle_fullscreen();
          break;
        }
        // Auto-repeat is dropped: a held key gives a single key_down until it is released.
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

// The renderer is only created once the surface exists, and its pixels end up in that surface.
// Nothing is thrown on failure.
SoftwareTarget::SoftwareTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

// The renderer draws into the surface, so it is destroyed before the surface is freed.
SoftwareTarget::~SoftwareTarget() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace platform
