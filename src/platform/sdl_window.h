// The desktop window: SDL video, a batching renderer, and the event pump that turns the mouse,
// fingers and keys into the runtime's input events.
#pragma once

#include "engine/input.h"
#include "platform/desktop_settings.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <array>

struct SDL_Window;
struct _SDL_GameController;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class SdlCanvas;

class SdlWindow {
 public:
  // The physical key behind each of the game's keys unless the settings file says otherwise.
  static std::array<int, engine::key_count> default_bindings();
  // Rebinds the game's keys; keys left out keep their binding.
  void set_bindings(const std::array<int, engine::key_count>& b) { bindings_ = b; }
  // Fails with a message (no display, no renderer); never exits the program. The window opens
  // where `place` says when that still lies on a display, else centred; either way no larger
  // than the display's usable area with the window's frame, and never smaller than 640 x 480.
  static std::unique_ptr<SdlWindow> open(const std::string& title, const WindowPlace& place, bool placed,
                                         std::string& error);
  // Where the window stands now, its size and position those it had out of full screen.
  WindowPlace place() const;
  ~SdlWindow();

  SDL_Renderer* renderer() const { return renderer_; }
  // The renderer's output in pixels.
  std::pair<int, int> output_size() const;

  struct Pumped {
    bool quit = false;
    bool resized = false;
  };
  // Moves every pending window event into input; losing focus or being minimised queues the
  // "went to the background" notice.
  Pumped pump(engine::Input& input, const SdlCanvas& canvas);
  void toggle_fullscreen();
  // Shows or hides the mouse cursor over the window (asks SDL only on a change).
  void show_cursor(bool shown);

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool fullscreen_ = false;
  bool background_sent_ = false;
  bool cursor_shown_ = true;
  WindowPlace windowed_place_;  // the last size and position out of full screen
  std::vector<_SDL_GameController*> pads_;
  int playing_pad_ = -1;  // joystick instance id of the pad that pressed last
  // The SDL key code behind each of the game's keys.
  std::array<int, engine::key_count> bindings_ = default_bindings();
};

// A software renderer drawing into a memory surface: headless runs with real pixels.
class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height);
  ~SoftwareTarget();
  SDL_Renderer* renderer() const { return renderer_; }
  bool ok() const { return renderer_ != nullptr; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// The part of a display windows may use (without the desktop's panels), in pixels.
struct DisplayArea {
  int x = 0, y = 0, w = 0, h = 0;
};
DisplayArea usable_area(int display);

// SDL itself, once per process, with the subsystems a run needs.
bool init_sdl(bool video, std::string& error);
void quit_sdl();

}  // namespace platform
