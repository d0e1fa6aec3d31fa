// Feeds arbitrary bytes to the game as its save file: the whole start-up load, every key read
// back, and a second start that must read the file the first one wrote as a good file with the
// same progress.
//
//   save_load_fuzz -max_len=4096 new_corpus/ fuzz/corpus/save_load/
#include "persistence/de_crypt_string.h"
#include "persistence/load_save.h"
#include "persistence/save_data.h"
#include "platform/ini_storage.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// The folder is made once per process, on the first call, and reused for every input after that.
// The process id in its name keeps fuzzers running side by side out of each other's save files.
const fs::path& folder() {
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("velquora-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Aborting, rather than returning an error, is what makes libFuzzer report the input as a crash
// and keep it.
void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "save_load_fuzz: %s\n", what);
  std::abort();
}

// The tuple holds references, so comparing two of them compares the live states field by field
// without copying, and both states must outlive it. A field left out here is not compared between
// the two starts.
auto progress(const game::global_state& g) {
  return std::tie(g.language, g.vquality, g.music, g.soundfx, g.speed_m, g.tokens, g.cars_owned, g.cars_color,
                  g.selected_car, g.selected_color, g.selected_pwrup, g.player_level, g.player_xp, g.record,
                  g.max_rank, g.list_achievement, g.current_bg, g.bbgs, g.lives);
}

// Called on the first state only: every field tested here is also in progress(), so the final
// comparison carries these limits over to the second state.
void check_ranges(const game::global_state& g) {
  check(g.language == "en" || g.language == "it" || g.language == "es", "language");
  check(g.vquality >= 0 && g.vquality <= 3, "vquality");
  check(g.music >= 0 && g.music <= 10 && g.soundfx >= 0 && g.soundfx <= 10, "volumes");
  check(g.speed_m == "mph" || g.speed_m == "kmh", "speed_m");
  check(g.list_achievement.size() == 10, "achievements");
  check(g.cars_owned.size() == g.cars_color.size() && g.cars_owned.size() <= 43, "owned cars");
  check(g.bbgs.size() <= 64, "bought freeways");
  check(g.tokens >= 0 && g.player_level >= 0 && g.player_xp >= 0 && g.record >= 0, "progress is never negative");
  check(g.lives == 0, "lives after loading");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  // Files left by the previous input would otherwise feed into this load, and a crash could not be
  // repeated from its input alone.
  for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove_all(entry.path(), ec);
  {
    // The inner block closes the stream, so the bytes are in the file before the storage below
    // reads it.
    std::ofstream out(folder() / game::save_file_name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  game::global_state first;
  {
    platform::IniFileStorage storage(folder().string());
    const game::load_result r = game::load_save(storage, first, {"it", "ch"});
    check_ranges(first);
    if (!r.first_start && !first.cars_owned.empty())
      check(std::find(first.cars_owned.begin(), first.cars_owned.end(), first.selected_car) != first.cars_owned.end(),
            "the car at the wheel is an owned car");

    // Every reader the game has, on whatever the file holds now.
    engine::Random random(1);
    game::save_data save(storage, random);
    // Walks the enum by number from 0, so an enumerator numbered above yt_sub would go unread.
    for (int key = 0; key <= static_cast<int>(game::social_key::yt_sub); ++key)
      (void)save.read_social(static_cast<game::social_key>(key));
    storage.open(game::save_file_name);
    for (const char* section : {"settings", "game", "social"}) {
      for (const char* key : {"language", "vquality", "music", "soundfx", "speed_m", "current_bg", "ishd", "tokens",
                              "player_level", "player_xp", "rank", "record", "pwrup", "bbgs", "runs", "version",
                              "cars", "active_car", "color", "car0", "bbg0", "achiv0"}) {
        // A missing key gives the one-character default "e", which the next check accepts only if
        // it descrambles to nothing.
        const std::string text = storage.read_string(section, key, "e");
        const std::string plain = game::de_crypt_string(text);
        // Ten stored characters, for example, may give at most three plain ones: 3 * 2 + 4 = 10.
        check(plain.empty() || plain.size() * 2 + 4 <= text.size(), "two characters per plain one, plus padding");
        (void)game::plain_number(plain);
        (void)game::saved_freeway_position(text);
        (void)storage.read_real(section, key, 0);
      }
    }
    storage.close();
  }

  // What the first start wrote is a good file that reads the same.
  game::global_state second;
  {
    // A new storage and a new state, so the second start knows only what the first left in the
    // folder.
    platform::IniFileStorage storage(folder().string());
    const game::load_result r = game::load_save(storage, second, {"it", "ch"});
    // Checked apart from the progress, since a load that fell back to a backup could still end
    // with equal values.
    check(!r.recovered_from_backup && !r.started_from_defaults_after_damage, "the game's own file reads as damaged");
  }
  check(progress(first) == progress(second), "a second start reads different progress");
  return 0;
}
