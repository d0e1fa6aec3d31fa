#include "busy_run.h"

#include "sdl_recorder.h"

#include "app/scenario.h"
#include "freeways/video_quality.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/player_car.h"
#include "state/game.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <variant>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string t = (fs::temp_directory_path() / "velquora-bench-XXXXXX").string();
  if (mkdtemp(t.data())) path = t;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path.empty()) fs::remove_all(path, ec);
}

BusyRun::BusyRun(app::Options options, bool pixels, int quality, bool autopilot) {
  options.save_dir = dir.path.string();
  auto made = app::Session::create(options, "velquora_bench", pixels);
  if (auto* e = std::get_if<std::string>(&made)) {
    error = *e;
    return;
  }
  session = std::move(std::get<std::unique_ptr<app::Session>>(made));
  if (!run_script("frames 2\n")) return;
  auto& w = session->world();
  game::state(w).vquality = quality;
  game::change_vquality(w, quality);
  if (!run_script(std::string("goto run_scene\nframes 1\n") + (autopilot ? "autopilot on\n" : "") + "frames 130\n"))
    return;
  // Straight to the speed of a long run, with every spawn timer of that speed armed, as a
  // revival does; then long enough for the traffic of that speed to fill the road.
  game::state(w).speed = 24;
  if (auto* d = w.first<game::director>()) d->rearm_after_revival();
  for (int i = 0; i < 900; ++i) frame();
  if (w.scene() != "run_scene") error = "the run ended while warming up (scene " + w.scene() + ")";
}

bool BusyRun::run_script(const std::string& text) {
  auto parsed = app::parse_script(text);
  std::ostringstream out;
  app::ScenarioRunner runner(*session, out);
  if (auto e = runner.run(std::get<std::vector<app::Command>>(parsed))) {
    error = "script:" + std::to_string(e->line) + ": " + e->message;
    return false;
  }
  return true;
}

// Every second a vehicle on the road blows up, so burning wrecks and their particles are always
// on screen. The player's car never gets a scratch from it.
void BusyRun::frame() {
  keep_busy(++frames % 60 == 0);
  session->world().frame();
}

void BusyRun::keep_busy(bool explode) {
  auto& w = session->world();
  if (explode) {
    auto* player = w.first<game::player_car>();
    for (auto* c : w.all<game::car_father>()) {
      if (c->exploded || !c->alive || c->x < 200 || (player && std::abs(c->x - player->x) < 150)) continue;
      c->explode();
      ++explosions;
      break;
    }
  }
  // Hits still smoke and sound, but the run never ends.
  game::state(w).health = std::max(game::state(w).health, 2);
}

std::vector<size_t> record_frames(BusyRun& run, int frames) {
  recorder = Recorder{};
  std::vector<size_t> starts;
  recorder.on = true;
  for (int i = 0; i < frames; ++i) {
    starts.push_back(recorder.calls.size());
    run.frame();
  }
  starts.push_back(recorder.calls.size());
  recorder.on = false;
  return starts;
}

}  // namespace bench
