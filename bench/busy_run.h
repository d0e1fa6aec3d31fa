// The busiest run there is, set up through the real session and scenario runner: video quality
// as asked, speed 24 with every spawn timer of that speed armed, the autopilot at the wheel, a
// vehicle blown up every second and the player's health topped up so the run never ends. The
// desktop benchmarks and the browser's (bench/web) time the same run.
#pragma once

#include "app/options.h"
#include "app/session.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// A new folder under the system's temporary one, removed with its content.
struct TempDir {
  std::filesystem::path path;
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

struct BusyRun {
  TempDir dir;  // the save folder; made before the session and removed after it
  std::unique_ptr<app::Session> session;
  std::string error;  // why the run could not be set up; empty when it was
  long long frames = 0;
  int explosions = 0;

  // `options` as the session takes them, save folder aside; `pixels` draws into a software surface.
  BusyRun(app::Options options, bool pixels, int quality, bool autopilot = true);
  bool run_script(const std::string& text);
  // One step of the world; every 60th blows a vehicle up.
  void frame();
  // What keeps the run busy around a step the session itself takes.
  void keep_busy(bool explode);
};

// Records afresh (sdl_recorder.h) the SDL calls of the run's next `frames` frames; frame i made
// the calls from starts[i] up to starts[i + 1], which are returned.
std::vector<size_t> record_frames(BusyRun& run, int frames);

}  // namespace bench
