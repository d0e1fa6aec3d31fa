// The named ids against the data they name: every sound and particle sprite is in the generated
// manifest under the number the code uses (and the manifest has no numbered sound or particle
// sprite without a name), every power-up id is a row of the catalogue and a frame of the icon
// strip, every text is in the three languages' tables, and the lists give no number two names.
#include "state/ids.h"
#include "state/powerup_catalogue.h"
#include "text/strings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <span>
#include <string>

namespace {

using nlohmann::json;

const json& manifest() {
  static const json m = [] {
    std::ifstream in(VELQUORA_DATA_DIR "/manifest.json");
    return in ? json::parse(in) : json();
  }();
  return m;
}

// Every number a table names, with the name; a number named twice fails the test.
std::map<int, std::string> numbers_of(std::span<const game::named_id> table) {
  std::map<int, std::string> out;
  std::set<std::string_view> names;
  for (const auto& row : table) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name << " is named twice";
    EXPECT_GE(row.count, 1) << row.name;
    for (int n = row.number; n < row.number + row.count; ++n) {
      const auto [at, fresh] = out.emplace(n, std::string(row.name));
      EXPECT_TRUE(fresh) << n << " is both " << at->second << " and " << row.name;
    }
  }
  return out;
}

// The manifest's entries whose key is a number from `from` on.
std::set<int> numbered(const json& entries, int from) {
  std::set<int> out;
  for (const auto& [key, value] : entries.items())
    if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos && std::stoi(key) >= from)
      out.insert(std::stoi(key));
  return out;
}

TEST(Ids, every_sound_is_in_the_manifest_and_every_numbered_sound_has_a_name) {
  ASSERT_TRUE(manifest().contains("sounds")) << "no manifest in " VELQUORA_DATA_DIR;
  const json& sounds = manifest()["sounds"];
  const auto named = numbers_of(game::sound::table);
  for (const auto& [number, name] : named)
    EXPECT_TRUE(sounds.contains(std::to_string(number))) << name << " " << number << " is not in the manifest";
  for (int number : numbered(sounds, 0)) EXPECT_TRUE(named.count(number)) << "sound " << number << " has no name";
}

TEST(Ids, sounds_the_code_loops_or_plays_as_music_are_made_so) {
  const json& sounds = manifest()["sounds"];
  auto entry = [&](int number) { return sounds.value(std::to_string(number), json::object()); };
  using namespace game::sound;
  for (int loop : {engine_diesel, engine_family, engine_sporty, engine_racer, siren, shield_hum, run_music, menu_music})
    EXPECT_TRUE(entry(loop).value("loop", false)) << loop;
  for (int music : {run_music, menu_music}) EXPECT_EQ(entry(music).value("group", 0), -1) << music;
  for (int effect : {engine_start, final_crash, car_blast, press, back, page_arrived, challenge_done, logo_jingle})
    EXPECT_NE(entry(effect).value("group", -1), -1) << effect;
}

TEST(Ids, every_particle_sprite_is_in_the_manifest_and_every_numbered_one_has_a_name) {
  const json& sprites = manifest()["sprites"];
  ASSERT_FALSE(sprites.is_null());
  const auto named = numbers_of(game::particle_sprite::table);
  for (const auto& [number, name] : named) {
    const std::string key = std::to_string(number);
    ASSERT_TRUE(sprites.contains(key)) << name << " " << number << " is not in the manifest";
    EXPECT_EQ(sprites[key]["frames"].size(), 1u) << name;
  }
  // The particle sprites are the numbers past the cars'.
  for (int number : numbered(sprites, game::particle_sprite::shard))
    EXPECT_TRUE(named.count(number)) << "sprite " << number << " has no name";
}

TEST(Ids, power_up_ids_are_the_catalogue_rows_and_frames_of_the_icon_strip) {
  const auto named = numbers_of(game::powerup::table);
  std::set<int> catalogue;
  for (const auto& row : game::powerup_catalogue) catalogue.insert(row.id);
  std::set<int> names;
  for (const auto& [number, name] : named) names.insert(number);
  EXPECT_EQ(names, catalogue);
  const json& icons = manifest()["sprites"]["pwrup_icons"];
  ASSERT_FALSE(icons.is_null());
  EXPECT_GT(static_cast<int>(icons["frames"].size()), game::last_powerup);
}

TEST(Ids, every_text_is_in_every_language) {
  const auto named = numbers_of(game::text::table);
  for (const char* language : {"en", "it", "es"}) {
    const game::language_file* file = game::built_in_language(language);
    ASSERT_NE(file, nullptr) << language;
    for (const auto& [number, name] : named)
      EXPECT_TRUE(file->texts.count(number)) << name << " " << number << " is not in the " << language << " texts";
  }
}

}  // namespace
