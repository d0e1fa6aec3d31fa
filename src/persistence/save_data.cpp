/*
 * Turns changes of game state into entries of the save file and reads a few of them back. Setters
 * for one key go through save_number, save_text or save_scrambled, which hold an `opened` guard
 * around a single write. Routines that touch several keys make the guard themselves and use the
 * write_ helpers, which expect an open file, so their keys are committed together. Scrambled
 * values pass through de_crypt_string in both directions; the two free functions decode strings
 * already read and never touch the storage.
 */
#include "persistence/save_data.h"

#include "engine/world.h"
#include "persistence/de_crypt_string.h"
#include "persistence/save_keys.h"

#include <array>
#include <cassert>

namespace game {

namespace keys = save_keys;

namespace {

// 0xFFFFFF, all three colour channels at 255.
constexpr int white_paint = 16777215;

// `unused` is what read_social returns when the key is missing or its number does not fit an int.
struct social_entry {
  const char* name;
  int unused;
};
// Indexed by social_key.
constexpr std::array<social_entry, 8> social_entries = {{
    {"fb_share", social_share_unused}, {"gp_share", social_share_unused}, {"tw_share", social_share_unused},
    {"fb_sub", social_follow_unused},  {"gp_sub", social_follow_unused},  {"tw_sub", social_follow_unused},
    {"sm_sub", social_follow_unused},  {"yt_sub", social_follow_unused},
}};
// Only the number of rows is checked here; their order must be kept equal to the enum's by hand,
// or a key would read and write another key's entry.
static_assert(static_cast<size_t>(social_key::yt_sub) + 1 == social_entries.size(), "a row per social key");

const social_entry& entry_of(social_key key) { return social_entries[static_cast<size_t>(key)]; }

// Opens the file for one routine and closes it however the routine leaves.
class opened {
 public:
  explicit opened(engine::IniStorage& s) : s_(s) { s_.open(save_file_name); }
  ~opened() { s_.close(); }
  // A copy would close the file a second time, possibly while another routine has it open.
  opened(const opened&) = delete;
  opened& operator=(const opened&) = delete;

 private:
  engine::IniStorage& s_;
};

// The three forms a value takes in the file; the file must be open.
void write_number(engine::IniStorage& s, const char* section, const std::string& name, double value) {
  s.write_real(section, name, value);
}
// The `true` flag makes de_crypt_string scramble; the calls with one argument descramble.
void write_scrambled(engine::IniStorage& s, engine::Random& random, const char* section, const std::string& name,
                     long long value) {
  s.write_string(section, name, de_crypt_string(value, true, random));
}
void write_scrambled_text(engine::IniStorage& s, engine::Random& random, const char* section, const std::string& name,
                          std::string_view text) {
  s.write_string(section, name, de_crypt_string(text, true, random));
}

// Routines that write a single key: open, write, close.
void save_number(engine::IniStorage& s, const keys::key& k, double value) {
  opened file(s);
  write_number(s, k.section, k.name, value);
}
void save_text(engine::IniStorage& s, const keys::key& k, std::string_view text) {
  opened file(s);
  s.write_string(k.section, k.name, std::string(text));
}
void save_scrambled(engine::IniStorage& s, engine::Random& random, const keys::key& k, long long value) {
  opened file(s);
  write_scrambled(s, random, k.section, k.name, value);
}

// The file must already be open. Text that does not descramble to a number gives car 0.
int active_car_of(engine::IniStorage& s) {
  const std::string stored = s.read_string(keys::active_car.section, keys::active_car.name, std::string(scrambled_default));
  return plain_number(de_crypt_string(stored)).value_or(0);
}

}  // namespace

// The range test comes before the table lookup. The comparison is on descrambled text, so a proof
// written with a leading zero would not match.
bool achievement_proof_matches(int n, std::string_view stored) {
  if (n < 0 || n >= static_cast<int>(achievement_proof.size())) return false;
  return de_crypt_string(stored) == std::to_string(achievement_proof[static_cast<size_t>(n)]);
}

// Undoes the multiplication done when saving: position 3 is stored as 3 x freeway_factor and
// divides back to 3.
int saved_freeway_position(std::string_view stored) {
  const std::optional<int> plain = plain_number(de_crypt_string(stored));
  return plain ? *plain / freeway_factor : 0;
}

// Keeps references to the world's storage and random generator, so the world must outlive this
// object.
save_data::save_data(engine::World& world) : save_data(world.storage(), world.random()) {}

void save_data::save_language(std::string_view language) { save_text(storage_, keys::language, language); }
void save_data::save_vquality(int level) { save_number(storage_, keys::vquality, level); }
void save_data::save_music(int volume) { save_number(storage_, keys::music, volume); }
void save_data::save_soundfx(int volume) { save_number(storage_, keys::soundfx, volume); }
void save_data::save_speed_m(std::string_view unit) { save_text(storage_, keys::speed_m, unit); }
void save_data::save_current_bg(int position) {
  // Widened before multiplying, so the product cannot overflow an int.
  save_scrambled(storage_, random_, keys::current_bg, static_cast<long long>(position) * freeway_factor);
}

void save_data::save_tokens(int tokens) { save_scrambled(storage_, random_, keys::tokens, tokens); }
void save_data::save_player_level(int level) { save_scrambled(storage_, random_, keys::player_level, level); }
void save_data::save_player_xp(int xp) { save_scrambled(storage_, random_, keys::player_xp, xp); }
void save_data::save_rank(int rank) { save_scrambled(storage_, random_, keys::rank, rank); }
void save_data::save_record(int record) { save_scrambled(storage_, random_, keys::record, record); }
void save_data::save_pwrup(int pwrup) { save_scrambled(storage_, random_, keys::pwrup, pwrup); }

// With old_count 3, kept {4, 7} and bought 9, bbgs and bbg0 to bbg2 are deleted, then bbg0 (4),
// bbg1 (7), bbgs = 3 and bbg2 (9) are written, positions multiplied by freeway_factor.
void save_data::save_bought_freeways(int old_count, const std::vector<int>& kept, std::optional<int> bought) {
  opened file(storage_);
  storage_.key_delete(keys::bbgs.section, keys::bbgs.name);
  // Without this, a shorter new list would leave old entries behind its end.
  for (int i = 0; i < old_count; ++i) storage_.key_delete(keys::bbg.section, keys::bbg.name(i));
  auto write_entry = [&](size_t i, int position) {
    write_scrambled(storage_, random_, keys::bbg.section, keys::bbg.name(static_cast<int>(i)),
                    static_cast<long long>(position) * freeway_factor);
  };
  for (size_t i = 0; i < kept.size(); ++i) write_entry(i, kept[i]);
  write_number(storage_, keys::bbgs.section, keys::bbgs.name, static_cast<double>(kept.size() + (bought ? 1 : 0)));
  if (bought) write_entry(kept.size(), *bought);
}

void save_data::save_new_car(int index, std::string_view name) {
  opened file(storage_);
  // `cars` holds the last index, not a count: 2 means three owned cars.
  write_number(storage_, keys::cars.section, keys::cars.name, index);
  write_scrambled_text(storage_, random_, keys::car.section, keys::car.name(index), name);
  write_number(storage_, keys::color.section, keys::color.name(index), white_paint);
  write_scrambled(storage_, random_, keys::active_car.section, keys::active_car.name, index);
}

void save_data::save_first_car(std::string_view name) {
  opened file(storage_);
  write_number(storage_, keys::cars.section, keys::cars.name, 0);
  write_scrambled(storage_, random_, keys::active_car.section, keys::active_car.name, 0);
  write_scrambled_text(storage_, random_, keys::car.section, keys::car.name(0), name);
}

void save_data::save_active_car(int index) { save_scrambled(storage_, random_, keys::active_car, index); }

int save_data::save_active_car_color(int colour) {
  opened file(storage_);
  // Read within the same opening as the write, so the colour goes to the car the file names:
  // active_car 2 paints color2.
  const int index = active_car_of(storage_);
  write_number(storage_, keys::color.section, keys::color.name(index), colour);
  return index;
}

bool save_data::save_achievement(int n) {
  assert(n >= 0 && n < static_cast<int>(achievement_proof.size()));
  // Still guards the table lookup where assert is compiled out.
  if (n < 0 || n >= static_cast<int>(achievement_proof.size())) return false;
  opened file(storage_);
  const std::string key = keys::achiv.name(n);
  const std::string stored = storage_.read_string(keys::achiv.section, key, std::string(scrambled_default));
  // An empty optional also compares unequal to 0, so text that is not a number is left as it
  // stands and reported as not new.
  if (plain_number(de_crypt_string(stored)) != 0) return false;
  write_scrambled(storage_, random_, keys::achiv.section, key, achievement_proof[static_cast<size_t>(n)]);
  return true;
}

int save_data::read_social(social_key key) {
  const social_entry& k = entry_of(key);
  opened file(storage_);
  // Tested before the cast, since converting a double outside int's range is undefined. NaN fails
  // both comparisons: a follow key holding 3000000000 or NaN reads as 139.
  const double value = storage_.read_real(keys::social, k.name, k.unused);
  return value >= -2147483648.0 && value <= 2147483647.0 ? static_cast<int>(value) : k.unused;
}

void save_data::save_social(social_key key, int value) {
  opened file(storage_);
  write_number(storage_, keys::social, entry_of(key).name, value);
}

}  // namespace game
