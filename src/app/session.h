// One running game: the platform services, the world and the game's state, in a window or
// headless. main() and the tests build sessions the same way.
#pragma once

#include "app/attract_mode.h"
#include "app/frame_pacer.h"
#include "app/options.h"
#include "engine/world.h"
#include "state/global_state.h"

#include <array>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <variant>

namespace platform {
class AssetLoad;
class SdlCanvas;
class SdlWindow;
class SoftwareTarget;
}  // namespace platform

namespace app {

class Session {
 public:
  // pixels: headless sessions draw real pixels (for screenshots) only when asked.
  static std::variant<std::unique_ptr<Session>, std::string> create(const Options& o, const char* argv0, bool pixels);
  // The same start in pieces, for a played session whose browser page shows the progress
  // between them (create() runs them all at once).
  class Start;
  static std::variant<std::unique_ptr<Start>, std::string> begin(const Options& o, const char* argv0, bool pixels);
  ~Session();

  engine::World& world() { return *world_; }
  game::global_state& state();
  const Options& options() const { return options_; }
  bool windowed() const { return window_ != nullptr; }
  bool has_pixels() const;

  // One frame, one logic step: what scripts, replays and tests step by. A windowed session first
  // pumps window events and afterwards waits for the frame's time slot; returns false once the
  // player closed the window.
  bool frame();
  // The display (window, browser page, turned phone) became display_w x display_h pixels: the
  // view follows the view rule and every page lays itself out again. The one entry point every
  // platform's resize goes through, and the harness's `resize`.
  void resize(int display_w, int display_h);
  // One frame of a played window: pumps events, runs the logic steps wall time owes (none to a
  // few) and draws the last of them only. The desktop loop calls it between
  // wait_for_next_step(); a browser's main loop calls it on each of its frames. Returns false
  // once the player closed the window or the game asked to quit.
  bool iterate();
  void wait_for_next_step() { pacer_.wait_for_next_step(); }
  // Before the first iterate(): the wall clock the steps are paced by.
  void set_clock(std::unique_ptr<FrameClock> clock);
  const FramePacer& pacer() const { return pacer_; }
  // Frames drawn to the end (dropped catch-up steps not counted).
  long long drawn_frames() const;
  bool screenshot(const std::string& path);
  std::vector<std::string> take_urls();
  // Inputs are queued through here so --record sees them. They are the person's: a press
  // among them ends the attract mode of --autoplay.
  void queue(const engine::InputEvent& e);
  bool attracting() const { return attract_ != nullptr; }

 private:
  Session() = default;
  void record_event(const engine::InputEvent& e);
  // Window events into the game's input; false once the window was closed.
  bool pump_window();
  void show_cursor();
  void flush_record();
  void record_event_frames();

  Options options_;
  std::filesystem::path temp_save_dir_;  // removed at exit
  std::unique_ptr<platform::SdlWindow> window_;
  std::unique_ptr<platform::SoftwareTarget> software_;
  std::unique_ptr<platform::SdlCanvas> canvas_;
  std::unique_ptr<engine::Assets> assets_;
  std::unique_ptr<engine::Audio> audio_;
  std::unique_ptr<engine::Services> services_;
  std::unique_ptr<engine::AchievementsService> achievements_;
  std::unique_ptr<engine::IniStorage> storage_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<AttractMode> attract_;  // while --autoplay plays and nobody has taken over
  long long next_tick_ = 0;
  std::unique_ptr<FrameClock> clock_ = make_steady_clock();
  FramePacer pacer_{*clock_};
  std::string record_text_;
  long long last_recorded_frame_ = 0;
  bool sdl_started_ = false;
  // Windowed sessions keep the window's place and the key bindings in this folder.
  std::string desktop_dir_;
  std::array<int, engine::key_count> desktop_keys_{};
};

// A session on its way: the window is open and the art loads a piece at a time.
class Session::Start {
 public:
  ~Start();
  // Loads one more piece (an atlas to its texture); false once none is left.
  bool step();
  double progress() const;  // 0 to 1
  // Loads what is left and makes the world: the session, or why it could not start.
  std::variant<std::unique_ptr<Session>, std::string> finish();

 private:
  friend class Session;
  Start() = default;
  std::unique_ptr<Session> session_;
  std::unique_ptr<platform::AssetLoad> load_;
  std::string data_dir_;
  int view_w_ = 0, view_h_ = 0;
};

}  // namespace app
