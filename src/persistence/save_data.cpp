#include "persistence/save_data.h"

#include "engine/world.h"
#include "persistence/de_crypt_string.h"

#include <array>
#include <cassert>

namespace game {

namespace {

constexpr const char* settings = "settings";
constexpr const char* game_section = "game";
constexpr const char* social = "social";
constexpr int white_paint = 16777215;

struct social_key {
  std::string_view key;
  int unused;
};
constexpr std::array<social_key, 8> social_keys = {{
    {"fb_share", social_share_unused}, {"gp_share", social_share_unused}, {"tw_share", social_share_unused},
    {"fb_sub", social_follow_unused},  {"gp_sub", social_follow_unused},  {"tw_sub", social_follow_unused},
    {"sm_sub", social_follow_unused},  {"yt_sub", social_follow_unused},
}};

const social_key* find_social(std::string_view key) {
  for (const social_key& k : social_keys)
    if (k.key == key) return &k;
  return nullptr;
}

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// Opens the file for one routine and closes it however the routine leaves.
class opened {
 public:
  explicit opened(engine::IniStorage& s) : s_(s) { s_.open(save_file_name); }
  ~opened() { s_.close(); }
  opened(const opened&) = delete;
  opened& operator=(const opened&) = delete;

 private:
  engine::IniStorage& s_;
};

}  // namespace

bool achievement_proof_matches(int n, std::string_view stored) {
  if (n < 0 || n >= static_cast<int>(achievement_proof.size())) return false;
  return de_crypt_string(stored) == std::to_string(achievement_proof[static_cast<size_t>(n)]);
}

int saved_freeway_position(std::string_view stored) {
  const std::optional<int> plain = plain_number(de_crypt_string(stored));
  return plain ? *plain / freeway_factor : 0;
}

save_data::save_data(engine::World& world) : save_data(world.storage(), world.random()) {}

void save_data::write_plain(const char* section, const std::string& key, double value) {
  storage_.write_real(section, key, value);
}

void save_data::write_scrambled(const char* section, const std::string& key, long long value) {
  storage_.write_string(section, key, de_crypt_string(value, true, random_));
}

void save_data::save_language(std::string_view language) {
  opened file(storage_);
  storage_.write_string(settings, "language", std::string(language));
}

void save_data::save_vquality(int level) {
  opened file(storage_);
  write_plain(settings, "vquality", level);
}

void save_data::save_music(int volume) {
  opened file(storage_);
  write_plain(settings, "music", volume);
}

void save_data::save_soundfx(int volume) {
  opened file(storage_);
  write_plain(settings, "soundfx", volume);
}

void save_data::save_speed_m(std::string_view unit) {
  opened file(storage_);
  storage_.write_string(settings, "speed_m", std::string(unit));
}

void save_data::save_current_bg(int position) {
  opened file(storage_);
  write_scrambled(settings, "current_bg", static_cast<long long>(position) * freeway_factor);
}

void save_data::save_tokens(int tokens) {
  opened file(storage_);
  write_scrambled(game_section, "tokens", tokens);
}

void save_data::save_player_level(int level) {
  opened file(storage_);
  write_scrambled(game_section, "player_level", level);
}

void save_data::save_player_xp(int xp) {
  opened file(storage_);
  write_scrambled(game_section, "player_xp", xp);
}

void save_data::save_rank(int rank) {
  opened file(storage_);
  write_scrambled(game_section, "rank", rank);
}

void save_data::save_record(int record) {
  opened file(storage_);
  write_scrambled(game_section, "record", record);
}

void save_data::save_pwrup(int pwrup) {
  opened file(storage_);
  write_scrambled(game_section, "pwrup", pwrup);
}

void save_data::save_bought_freeways(int old_count, const std::vector<int>& positions) {
  opened file(storage_);
  storage_.key_delete(game_section, "bbgs");
  for (int i = 0; i < old_count; ++i) storage_.key_delete(game_section, numbered("bbg", i));
  for (size_t i = 0; i < positions.size(); ++i)
    write_scrambled(game_section, numbered("bbg", static_cast<int>(i)),
                    static_cast<long long>(positions[i]) * freeway_factor);
  write_plain(game_section, "bbgs", static_cast<double>(positions.size()));
}

void save_data::save_new_car(int index, std::string_view name) {
  opened file(storage_);
  write_plain(game_section, "cars", index);
  storage_.write_string(game_section, numbered("car", index), de_crypt_string(name, true, random_));
  write_plain(game_section, numbered("color", index), white_paint);
  write_scrambled(game_section, "active_car", index);
}

void save_data::save_first_car(std::string_view name) {
  opened file(storage_);
  write_plain(game_section, "cars", 0);
  write_scrambled(game_section, "active_car", 0);
  storage_.write_string(game_section, "car0", de_crypt_string(name, true, random_));
}

void save_data::save_active_car(int index) {
  opened file(storage_);
  write_scrambled(game_section, "active_car", index);
}

namespace {

int active_car_of(engine::IniStorage& storage) {
  const std::string stored = storage.read_string(game_section, "active_car", std::string(scrambled_default));
  return plain_number(de_crypt_string(stored)).value_or(0);
}

}  // namespace

int save_data::read_active_car() {
  opened file(storage_);
  return active_car_of(storage_);
}

void save_data::save_car_color(int index, int colour) {
  opened file(storage_);
  write_plain(game_section, numbered("color", index), colour);
}

int save_data::save_active_car_color(int colour) {
  opened file(storage_);
  const int index = active_car_of(storage_);
  write_plain(game_section, numbered("color", index), colour);
  return index;
}

bool save_data::save_achievement(int n) {
  assert(n >= 0 && n < static_cast<int>(achievement_proof.size()));
  if (n < 0 || n >= static_cast<int>(achievement_proof.size())) return false;
  opened file(storage_);
  const std::string key = numbered("achiv", n);
  const std::string stored = storage_.read_string(game_section, key, std::string(scrambled_default));
  if (plain_number(de_crypt_string(stored)) != 0) return false;
  write_scrambled(game_section, key, achievement_proof[static_cast<size_t>(n)]);
  return true;
}

int save_data::read_social(std::string_view key) {
  const social_key* k = find_social(key);
  assert(k && "not a key of the social section");
  if (!k) return 0;
  opened file(storage_);
  const double value = storage_.read_real(social, std::string(key), k->unused);
  return value >= -2147483648.0 && value <= 2147483647.0 ? static_cast<int>(value) : k->unused;
}

void save_data::save_social(std::string_view key, int value) {
  assert(find_social(key) && "not a key of the social section");
  opened file(storage_);
  write_plain(social, std::string(key), value);
}

}  // namespace game
