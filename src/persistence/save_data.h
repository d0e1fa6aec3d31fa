// The save file, key by key: every change made during play is written through these routines
// (only the start, in load_save, writes the file otherwise), so no screen or widget spells a key.
// Every change of progress is written the moment it happens: each routine below opens the
// file, does its reads and writes and closes it again, which commits the change. None of them
// calls another while it holds the file open, so a purchase that writes keys and then changes
// the balance calls them one after the other.
//
// Sections and keys:
//   settings: language (text), vquality, music, soundfx (numbers), speed_m (text),
//             current_bg (scrambled freeway position x freeway_factor), ishd (old format only)
//   game:     tokens, player_level, player_xp, rank, record, pwrup (scrambled numbers),
//             bbgs (count) and bbg0.. (scrambled freeway positions x freeway_factor),
//             runs, version (numbers), cars (index of the last owned car), car0.. (scrambled
//             names), color0.. (numbers), active_car (scrambled index), achiv0..achiv9
//             (scrambled proofs), color (old format only)
//   social:   fb_share, gp_share, tw_share (day of the year), fb_sub, gp_sub, tw_sub, sm_sub,
//             yt_sub (139 until following earned tokens)
// Scrambled values that are missing read as the text "e" (or "newgame" for tokens), which
// readers test before descrambling.
#pragma once

#include "engine/random.h"
#include "engine/storage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace game {

inline constexpr const char* save_file_name = "save_data.ini";

// A scrambled key that is not there.
inline constexpr std::string_view missing_scrambled = "e";
// `tokens` that is not there: the game has never got past its first start.
inline constexpr std::string_view missing_tokens = "newgame";

inline constexpr int social_share_unused = 1337;
inline constexpr int social_follow_unused = 139;

// The keys of the social section, one per free-token button in the order of its types: the day
// a share last paid, or whether following has paid yet.
enum class social_key { fb_share, gp_share, tw_share, fb_sub, gp_sub, tw_sub, sm_sub, yt_sub };

// True when `stored` is the scrambled proof of achievement n, the only thing that counts as
// unlocked.
bool achievement_proof_matches(int n, std::string_view stored);

// A saved freeway entry (`bbg` + n or `current_bg`) as a catalogue position; 0, the forest,
// for anything that is not a scrambled multiple of freeway_factor's form.
int saved_freeway_position(std::string_view stored);

class save_data {
 public:
  save_data(engine::IniStorage& storage, engine::Random& random) : storage_(storage), random_(random) {}
  explicit save_data(engine::World& world);

  // settings
  void save_language(std::string_view language);
  void save_vquality(int level);
  void save_music(int volume);
  void save_soundfx(int volume);
  void save_speed_m(std::string_view unit);
  void save_current_bg(int position);

  // game
  void save_tokens(int tokens);
  void save_player_level(int level);
  void save_player_xp(int xp);
  void save_rank(int rank);
  void save_record(int record);
  void save_pwrup(int pwrup);
  // The bought-freeway list, rewritten whole: the `bbgs` count and the `old_count` entries
  // saved before are deleted, then the positions `kept` are written in order, then the count,
  // and last the position `bought` when there is a new purchase (it follows the count in the
  // file, where the game has always put it).
  void save_bought_freeways(int old_count, const std::vector<int>& kept, std::optional<int> bought);
  // Owned car `index` joins with white paint and becomes the car at the wheel.
  void save_new_car(int index, std::string_view name);
  // The car chosen at the end of the first start, owned car 0 at the wheel.
  void save_first_car(std::string_view name);
  void save_active_car(int index);
  // Paints the car at the wheel: reads `active_car` (car 0 when it is missing or unreadable) and
  // saves the colour of that entry, in one opening of the file. Returns the index it painted.
  int save_active_car_color(int colour);
  // Writes the proof of achievement n unless the file already holds something for it that does
  // not read as 0. True when it wrote (the achievement is new).
  bool save_achievement(int n);

  // social
  int read_social(social_key key);
  void save_social(social_key key, int value);

 private:
  engine::IniStorage& storage_;
  engine::Random& random_;
};

}  // namespace game
