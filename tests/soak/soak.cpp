#include "soak/soak.h"

#include "app/scenario.h"
#include "engine/storage.h"
#include "persistence/save_data.h"
#include "platform/ini_storage.h"
#include "run/button_pwrup.h"
#include "run/director.h"
#include "run/menu_pause.h"
#include "run/player_car.h"
#include "state/game.h"
#include "support/harness.h"
#include "pages/menu_guide.h"
#include "widgets/ui_widget.h"

#include <fmt/format.h>

#if defined(__SANITIZE_ADDRESS__)
#define VELQUORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELQUORA_ASAN 1
#endif
#endif
#ifdef VELQUORA_ASAN
// From the sanitizer runtime; its header does not ship with every compiler package.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace test {

long resident_kb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long held_kb() {
#ifdef VELQUORA_ASAN
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  return resident_kb();
#endif
}

namespace {

// The kind a pickup of this id may carry.
int kind_of(int id, std::mt19937_64& rng) {
  if (id < 8) return 1;
  if (id < 10) return std::uniform_int_distribution<int>(1, 2)(rng);
  return id < 15 ? 2 : (id < 24 ? 3 : 4);
}

class soaker {
 public:
  explicit soaker(const soak_options& o)
      : options_(o), rng_(o.seed) {
    start();
  }

  soak_figures go() {
    // Every pass does a few frames; the bound only stops a session that no longer moves.
    const long long limit = static_cast<long long>(options_.runs) * 200 * options_.run_seconds + 20000;
    for (long long pass = 0; figures_.runs < options_.runs && pass < limit; ++pass) {
      const long long before = world().frame_count();
      step();
      if (world().frame_count() == before) {
        // The player left the game (back on the main menu, or its quit question): start it again.
        if (++restarts_ > options_.runs) {
          fail(fmt::format("run {}: the session stopped advancing in {}", figures_.runs + 1,
                                                  world().scene()));
          break;
        }
        in_run_ = false;
        start();
      }
    }
    if (figures_.runs < options_.runs && figures_.failures.empty())
      fail(fmt::format("only {} runs in {} frames; stuck in {}", figures_.runs,
                                              world().frame_count(), world().scene()));
    return figures_;
  }

 private:
  engine::World& world() { return harness_->world(); }

  void start() {
    runner_.reset();
    harness_.reset();
    harness_ = std::make_unique<Harness>(headless_options(options_.seed + starts_, options_.save_dir.string()));
    runner_ = std::make_unique<app::ScenarioRunner>(harness_->session(), out_);
    ++starts_;
    figures_.starts = starts_;
    begin_trail(options_.seed + starts_ - 1);
    script("set tokens 250000\nautopilot on\ngoto run_scene\nframes 2");
  }

  // Every session's script from its start, and the save folder as it was then.
  void begin_trail(uint64_t seed) {
    if (options_.trail_dir.empty()) return;
    namespace fs = std::filesystem;
    fs::create_directories(options_.trail_dir);
    const fs::path start = options_.trail_dir / "session_start";
    fs::remove_all(start);
    fs::copy(options_.save_dir, start, fs::copy_options::recursive);
    trail_ = fmt::format(
        "# replay: copy save/ somewhere, then\n# velquora --headless --seed {} --save-dir COPY --locale en_US --date "
        "2026-12-23 --script trail.txt\n",
        seed);
  }

  void fail(std::string what) {
    figures_.failures.push_back(std::move(what));
    keep_trail();
  }

  void keep_trail() {
    if (options_.trail_dir.empty() || trail_kept_) return;
    namespace fs = std::filesystem;
    trail_kept_ = true;
    std::ofstream(options_.trail_dir / "trail.txt") << trail_;
    fs::remove_all(options_.trail_dir / "save");
    fs::rename(options_.trail_dir / "session_start", options_.trail_dir / "save");
  }

  void script(const std::string& text) {
    if (!options_.trail_dir.empty()) trail_ += text + "\n";
    auto parsed = app::parse_script(text);
    if (auto* e = std::get_if<app::ScriptError>(&parsed)) {
      fail("bad soak script: " + e->message);
      return;
    }
    if (auto e = runner_->run(std::get<std::vector<app::Command>>(parsed)))
      fail(fmt::format("script line {}: {}", e->line, e->message));
    out_.str("");
  }

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

  void step() {
    auto& w = world();
    game::player_car* car = w.scene() == "run_scene" ? w.first<game::player_car>() : nullptr;
    const bool driving = car && !car->game_over && !car->start;
    if (driving) {
      if (!in_run_) run_began_ = w.frame_count();
      in_run_ = true;
      // A run's clock stands still only while paused; a run far past its time has stopped.
      if (w.frame_count() - run_began_ > 20LL * options_.run_seconds * engine::F) {
        stuck("a run whose clock stopped");
        return;
      }
      // Paused: the pause menu, or the guide opened from it with the menu asleep behind.
      if (w.exists<game::menu_pause>() || w.exists<game::menu_guide>()) {
        if (!tap_widget()) stuck("paused");
        return;
      }
      const game::director* d = w.first<game::director>();
      if (d && d->play_time >= options_.run_seconds) {
        end_run(d->play_time);
        script("goto menu_scene\nframes 2");
        menu_taps_ = 0;
        return;
      }
      drive(*car);
      return;
    }
    if (in_run_ && (car == nullptr || car->game_over)) {
      const game::director* d = w.first<game::director>();
      end_run(d ? d->play_time : game::state(w).play_time);
    }
    if (car && car->start) {
      script("frames 10");
      return;
    }
    // The game-over page, the menus and the shops.
    if (menu_taps_ >= 8 || !tap_widget()) {
      script("goto run_scene\nframes 2");
      ++figures_.runs_from_menu;
      menu_taps_ = 0;
    }
  }

  void drive(const game::player_car& car) {
    auto& w = world();
    std::string s;
    if (chance(0.25)) {
      const int id = between(5, 28);
      s += fmt::format("spawn pwup {} {} power_up={} type={}\n", car.x, car.y, id, kind_of(id, rng_));
      ++figures_.pickups;
    }
    if (chance(0.3)) {
      std::vector<game::button_pwrup*> full;
      for (game::button_pwrup* b : w.all<game::button_pwrup>())
        if (!b->empty) full.push_back(b);
      if (!full.empty()) {
        game::button_pwrup* b = full[static_cast<size_t>(between(0, static_cast<int>(full.size()) - 1))];
        figures_.ids_fired.push_back(b->pwr);
        s += fmt::format("tap {} {} 0\n", b->x, b->y);
        ++figures_.slot_taps;
      }
    }
    if (chance(0.02)) {
      s += fmt::format("tap 56 {}\nframes 20\n", w.view_height() - 56);
      ++figures_.pauses;
    }
    s += fmt::format("frames {}\n", between(10, 40));
    script(s);
  }

  // Nothing on screen takes a tap: note what is there and leave for a new run.
  void stuck(const char* where) {
    std::string seen;
    for (game::ui_widget* u : world().all<game::ui_widget>())
      seen += fmt::format(" {}({:.0f},{:.0f} d{} v{} s{})", u->kind_name(), u->x, u->y, u->disabled, u->visible,
                          u->suspended());
    seen += " | awake:";
    for (engine::Instance* i : world().all<engine::Instance>())
      if (!i->suspended()) seen += fmt::format(" {}", i->kind_name());
    seen += " | last taps:";
    const size_t n = figures_.kinds_tapped.size();
    for (size_t i = n > 8 ? n - 8 : 0; i < n; ++i) seen += " " + figures_.kinds_tapped[i];
    fail(fmt::format("run {}: {} with nothing to tap:{}", figures_.runs + 1, where, seen));
    script("goto run_scene\nframes 2");
    in_run_ = false;
  }

  // Taps one of the widgets that would take a press now, or presses back when there is none;
  // false once backing out has not helped either.
  bool tap_widget() {
    std::vector<game::ui_widget*> live;
    for (game::ui_widget* u : world().all<game::ui_widget>())
      if (!u->disabled && u->visible && !u->suspended() && !u->removed() && u->x > 0 && u->y > 0 &&
          u->x < world().view_width() && u->y < world().view_height())
        live.push_back(u);
    if (live.empty()) {
      // Pages without buttons (the guide, the credits) close with the back key.
      script("key back\nframes 30");
      figures_.kinds_tapped.push_back("back key");
      return ++idle_ < 6;
    }
    idle_ = 0;
    game::ui_widget* u = live[static_cast<size_t>(between(0, static_cast<int>(live.size()) - 1))];
    figures_.kinds_tapped.push_back(u->kind_name());
    ++figures_.menu_taps;
    ++menu_taps_;
    script(fmt::format("tap {} {} 0\nframes {}", u->x, u->y, between(20, 60)));
    return true;
  }

  void end_run(int seconds) {
    in_run_ = false;
    ++figures_.runs;
    figures_.run_seconds.push_back(seconds);
    figures_.rss_kb.push_back(resident_kb());
    figures_.held_kb.push_back(held_kb());
    check_save();
  }

  // The file on disk must parse and count this one start; nothing may have been set aside as damaged.
  void check_save() {
    const auto dir = options_.save_dir;
    if (harness_) harness_->world().storage().flush();
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().find(".damaged-") != std::string::npos)
        fail(fmt::format("run {}: {} appeared", figures_.runs, e.path().filename().string()));
    if (!std::filesystem::exists(dir / game::save_file_name)) {
      fail(fmt::format("run {}: no save file", figures_.runs));
      return;
    }
    // Read from a copy: the running game holds the lock of the original.
    TempDir copy;
    std::filesystem::copy_file(dir / game::save_file_name, copy.path / game::save_file_name);
    bool ok = false;
    {
      platform::IniFileStorage storage(copy.path.string());
      storage.open(game::save_file_name);
      // Every start of the game is counted.
      ok = !storage.last_open_failed() && !storage.damaged() && storage.read_real("game", "runs", 0) == starts_;
      storage.close();
    }
    if (ok) ++figures_.saves_read;
    else fail(fmt::format("run {}: the save file does not read back", figures_.runs));
  }

  soak_options options_;
  std::mt19937_64 rng_;
  std::ostringstream out_;
  std::unique_ptr<Harness> harness_;
  std::unique_ptr<app::ScenarioRunner> runner_;
  int starts_ = 0, restarts_ = 0;
  soak_figures figures_;
  bool in_run_ = false;
  long long run_began_ = 0;
  int menu_taps_ = 0, idle_ = 0;
  std::string trail_;
  bool trail_kept_ = false;
};

}  // namespace

std::string soak_figures::summary() const {
  std::vector<int> t = run_seconds;
  std::sort(t.begin(), t.end());
  const std::set<int> ids(ids_fired.begin(), ids_fired.end());
  const std::set<std::string> kinds(kinds_tapped.begin(), kinds_tapped.end());
  std::string kind_list;
  for (const auto& k : kinds) kind_list += (kind_list.empty() ? "" : ",") + k;
  // After the first run, the hundredth and the last.
  auto memory = [](const std::vector<long>& kb) {
    return fmt::format("first {} KiB, after run 100 {} KiB, last {} KiB", kb.empty() ? 0 : kb.front(),
                       kb.size() >= 100 ? kb[99] : 0, kb.empty() ? 0 : kb.back());
  };
  return fmt::format(
      "runs {} (median {} s), pickups {}, slot taps {} ({} ids), pauses {}, menu taps {} ({} kinds: {}), runs from "
      "the menu {}, game starts {}, saves read {}, RSS {}; held {}",
      runs, t.empty() ? 0 : t[t.size() / 2], pickups, slot_taps, ids.size(), pauses, menu_taps, kinds.size(),
      kind_list, runs_from_menu, starts, saves_read, memory(rss_kb), memory(held_kb));
}

soak_figures soak(const soak_options& options) { return soaker(options).go(); }

}  // namespace test
