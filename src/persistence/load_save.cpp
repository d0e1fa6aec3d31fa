/*
 * Fills the global state from the save file and reports in load_result what the caller may have to
 * react to. The file is checked and recovered before the first read; settings and progress follow,
 * and then the tokens entry decides: without it the load ends as a first start, with it an old
 * format is converted and the cars are read. Conversion rewrites entries that the car loading
 * reads, so it has to come first. Both ways close the storage and then write a backup unless it is
 * damaged.
 */
#include "persistence/load_save.h"

#include "state/freeway_catalogue.h"
#include "persistence/de_crypt_string.h"
#include "persistence/save_backup.h"
#include "persistence/save_data.h"
#include "persistence/save_keys.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

namespace keys = save_keys;

// Also the upper limit of a stored colour.
constexpr int white_paint = 16777215;
constexpr int current_format = 2;

// Owned cars and bought freeways can never outnumber the catalogues; a larger count comes from
// a damaged or hand-edited file and is cut so that loading stays quick.
constexpr int most_cars = 43;
constexpr int most_bought_freeways = 64;

int whole(double value, int fallback, int lo, int hi) {
  // Comparisons with NaN are false, so the clamp would let it through to a cast that is undefined.
  // Finite values are floored, then limited, then cast: 3.9 becomes 3, and 1e12 becomes `hi`.
  if (!std::isfinite(value)) return fallback;
  return static_cast<int>(std::clamp(std::floor(value), static_cast<double>(lo), static_cast<double>(hi)));
}

int read_whole(engine::IniStorage& s, const char* section, const std::string& key, int fallback, int lo, int hi) {
  return whole(s.read_real(section, key, fallback), fallback, lo, hi);
}
int read_whole(engine::IniStorage& s, const keys::key& k, int fallback, int lo, int hi) {
  return read_whole(s, k.section, k.name, fallback, lo, hi);
}

// A scrambled whole number: "e" (or nothing) is the key's default, and so is a plain text that
// is not a number.
int read_scrambled(engine::IniStorage& s, const keys::key& k, int fallback) {
  const std::string stored = s.read_string(k.section, k.name, std::string(missing_scrambled));
  if (stored == missing_scrambled) return fallback;
  return plain_number(de_crypt_string(stored)).value_or(fallback);
}

void convert_version_1(engine::IniStorage& s, global_state& g, engine::Random& random) {
  const int colour = read_whole(s, keys::old_color, white_paint, 0, white_paint);
  s.key_delete(keys::old_color.section, keys::old_color.name);
  const int last_car = read_whole(s, keys::cars, -1, -1, most_cars - 1);
  // The one old colour is copied to each owned car; with `last_car` at -1 there are none and the
  // loop doesn't run.
  for (int n = 0; n <= last_car; ++n) s.write_real(keys::color.section, keys::color.name(n), colour);

  // The old entry is a plain number. It has to be rewritten here, as load_save later reads the
  // same key through the descrambler.
  const int active = read_whole(s, keys::active_car, 0, 0, most_cars - 1);
  s.write_string(keys::active_car.section, keys::active_car.name, de_crypt_string(active, true, random));

  const double ishd = s.read_real(keys::ishd.section, keys::ishd.name, 1);
  s.key_delete(keys::ishd.section, keys::ishd.name);
  g.vquality = ishd != 0 ? 3 : 0;
  s.write_real(keys::vquality.section, keys::vquality.name, g.vquality);

  // The old format kept both volumes as on and off.
  if (g.soundfx != 0) {
    g.soundfx = 10;
    s.write_real(keys::soundfx.section, keys::soundfx.name, 10);
  }
  if (g.music != 0) {
    g.music = 10;
    s.write_real(keys::music.section, keys::music.name, 10);
  }
}

// A freeway's catalogue position as its background id.
int background_of(int position) { return bgs_list(position, true); }

}  // namespace

load_result load_save(engine::IniStorage& s, global_state& g, const engine::Locale& device) {
  load_result result;
  // Only the scrambler's padding is drawn here; the world's generator stays untouched.
  engine::Random padding(engine::unpredictable_seed());
  g.speed = 10;

  const save_recovery recovery = open_save_checked(s);
  result.recovered_from_backup = recovery == save_recovery::from_backup;
  result.started_from_defaults_after_damage = recovery == save_recovery::from_defaults;
  result.held = s.held(save_file_name);

  const std::string device_language = device.language == "it" || device.language == "es" ? device.language : "en";
  g.language = s.read_string(keys::language.section, keys::language.name, device_language);
  if (g.language != "en" && g.language != "it" && g.language != "es") g.language = device_language;

  g.vquality = read_whole(s, keys::vquality, 3, 0, 3);
  g.soundfx = read_whole(s, keys::soundfx, 10, 0, 10);
  result.load_sound_groups = g.soundfx != 0;
  g.music = read_whole(s, keys::music, 10, 0, 10);
  // -1 is how the volume selector knows that it has to start the music instead of changing its
  // gain.
  if (g.music == 0) g.musicid = -1;

  g.list_achievement.assign(achievement_proof.size(), 0);
  for (int n = 0; n < static_cast<int>(achievement_proof.size()); ++n) {
    const std::string stored = s.read_string(keys::achiv.section, keys::achiv.name(n), std::string(missing_scrambled));
    g.list_achievement[static_cast<size_t>(n)] = stored != missing_scrambled && achievement_proof_matches(n, stored);
  }

  g.player_level = read_scrambled(s, keys::player_level, 1);
  g.player_xp = read_scrambled(s, keys::player_xp, 0);
  g.max_rank = read_scrambled(s, keys::rank, 0);
  g.record = read_scrambled(s, keys::record, 0);
  g.selected_pwrup = read_scrambled(s, keys::pwrup, 0);

  // Cleared so that a second load doesn't append to the first.
  g.bbgs.clear();
  const int bought = read_whole(s, keys::bbgs, 0, 0, most_bought_freeways);
  for (int n = 0; n < bought; ++n)
    g.bbgs.push_back(background_of(saved_freeway_position(s.read_string(keys::bbg.section, keys::bbg.name(n), "0"))));

  const std::string current_bg = s.read_string(keys::current_bg.section, keys::current_bg.name, std::string(missing_scrambled));
  g.current_bg = current_bg == missing_scrambled ? background_of(0) : background_of(saved_freeway_position(current_bg));

  g.speed_m = s.read_string(keys::speed_m.section, keys::speed_m.name, "mph") == "mph" ? "mph" : "kmh";

  const double runs = s.read_real(keys::runs.section, keys::runs.name, 0);
  // `runs` still counts the earlier starts here, so the prompt comes on the 11th and the 101st.
  result.rating_prompt = runs == 10 || runs == 100;
  s.write_real(keys::runs.section, keys::runs.name, std::isfinite(runs) ? runs + 1 : 1);

  const std::string tokens = s.read_string(keys::tokens.section, keys::tokens.name, std::string(missing_tokens));
  // A missing tokens entry marks a first start. Leaving here skips the version stamp and the cars,
  // and drops the bought freeways read above.
  if (tokens == missing_tokens) {
    s.close();
    g.tokens = 0;
    g.background = 0;
    g.bbgs.clear();
    g.lives = 0;
    result.first_start = true;
    if (!s.damaged()) write_save_backup(s);
    return result;
  }

  const double version = s.read_real(keys::version.section, keys::version.name, 0);
  if (version == 1) convert_version_1(s, g, padding);
  // Written as a negation so that NaN is stamped too. A missing version reads as 0 and is stamped
  // without conversion; a number above 2 is kept.
  if (!(version >= current_format)) s.write_real(keys::version.section, keys::version.name, current_format);

  g.cars_owned.clear();
  g.cars_color.clear();
  // The entry holds the last index, not a count: 2 means three cars, -1 none.
  const int last_car = read_whole(s, keys::cars, -1, -1, most_cars - 1);
  for (int n = 0; n <= last_car; ++n) {
    g.cars_owned.push_back(
        de_crypt_string(s.read_string(keys::car.section, keys::car.name(n), std::string(scrambled_default))));
    g.cars_color.push_back(read_whole(s, keys::color.section, keys::color.name(n), white_paint, 0, white_paint));
  }

  int active = plain_number(de_crypt_string(
                                s.read_string(keys::active_car.section, keys::active_car.name, std::string(scrambled_default))))
                   .value_or(0);
  if (!g.cars_owned.empty()) {
    // plain_number yields no negative, so only the upper end needs a test. Cars and colours are
    // pushed in pairs, so one index fits both lists.
    if (active >= static_cast<int>(g.cars_owned.size())) active = 0;
    g.selected_car = g.cars_owned[static_cast<size_t>(active)];
    g.selected_color = g.cars_color[static_cast<size_t>(active)];
  }

  s.close();
  // `tokens` was copied out before the close; a text that is no number gives 0.
  g.tokens = plain_number(de_crypt_string(tokens)).value_or(0);
  g.lives = 0;
  // Left out for damaged storage, so that a backup isn't written from it.
  if (!s.damaged()) write_save_backup(s);
  return result;
}

}  // namespace game
