/*
 * Runs whole starts of the game against real files in a temporary folder and compares what comes
 * back with what the save held. A test either writes the file as text or fills it through
 * save_data, then starts once with load() and looks at the state, the result flags and the keys
 * left on disk. Commits reach the disk when a storage is flushed or goes out of scope, so a
 * writing storage is closed off that way before the file is read by other means. Values that the
 * save keeps scrambled are prepared with the same de_crypt_string that the game reads them with.
 */
#include "persistence/de_crypt_string.h"
#include "persistence/load_save.h"
#include "persistence/save_data.h"
#include "platform/ini_storage.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

// The test that needs fork, setuid and permission bits is Linux-only.
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <array>
#include <filesystem>
#include <string>

using game::global_state;
using game::load_result;
using game::save_data;
using platform::IniFileStorage;
using platform_test::read_file;
using platform_test::TempFolder;
using platform_test::write_file;

namespace {

// Both outcomes of one start: load_save fills the state through a reference and returns the
// result, and tests need the two together.
struct Loaded {
  global_state state;
  load_result result;
};

// One call is one complete start, so it also raises the stored run count by one. The storage is
// local and is gone when the call returns, which is why callers can read the file at once without
// a flush.
Loaded load(const TempFolder& dir, engine::Locale device = {"en", "us"}) {
  IniFileStorage storage(dir.path());
  Loaded out;
  out.result = game::load_save(storage, out.state, device);
  return out;
}

// Makes the stored form of a number: with `true` and a generator de_crypt_string scrambles, with
// the text alone it turns it back. The generator is built anew from a fixed seed, so no call
// depends on an earlier one.
std::string scrambled(long long n) {
  engine::Random random(5);
  return game::de_crypt_string(n, true, random);
}

// The same for text, mostly car names. It can also build an entry that unscrambles well but is no
// number, such as "ab" for a player level.
std::string scrambled_text(const char* text) {
  engine::Random random(6);
  return game::de_crypt_string(text, true, random);
}

// Reads one key of the file on disk through a fresh storage.
std::string key_of(const TempFolder& dir, const char* section, const char* key) {
  // A storage of its own sees what was committed, not what another storage still holds in memory.
  // The default "<missing>" tells an absent key from one with an empty value.
  IniFileStorage storage(dir.path());
  storage.open(game::save_file_name);
  std::string value = storage.read_string(section, key, "<missing>");
  storage.close();
  return value;
}

const std::string save_path_of(const TempFolder& dir) { return dir.file(game::save_file_name); }

// What a start makes of every key the file does not hold.
void expect_unsaved_values(const global_state& g) {
  // Tokens and language are not checked here, because callers give them different values: one file
  // holds 40 tokens and still expects all of these defaults.
  EXPECT_EQ(g.vquality, 3);
  EXPECT_EQ(g.music, 10);
  EXPECT_EQ(g.soundfx, 10);
  EXPECT_EQ(g.speed_m, "mph");
  EXPECT_EQ(g.player_level, 1);
  EXPECT_EQ(g.player_xp, 0);
  EXPECT_EQ(g.max_rank, 0);
  EXPECT_EQ(g.record, 0);
  EXPECT_EQ(g.selected_pwrup, 0);
  // The list has its ten entries even when nothing is unlocked, so it can be indexed without a
  // size check.
  EXPECT_EQ(g.list_achievement, std::vector<int>(10, 0));
  EXPECT_TRUE(g.bbgs.empty());
  EXPECT_EQ(g.current_bg, 0);
  EXPECT_TRUE(g.cars_owned.empty());
  EXPECT_EQ(g.lives, 0);
}

}  // namespace

// The device is French, which the game has no texts for, so the language checked below is the
// fallback "en" and not the device's own.
TEST(LoadSave, no_file_is_a_first_start_with_every_default) {
  TempFolder dir;
  const Loaded l = load(dir, {"fr", "fr"});
  EXPECT_TRUE(l.result.first_start);
  EXPECT_FALSE(l.result.rating_prompt);
  EXPECT_TRUE(l.result.load_sound_groups);
  const global_state& g = l.state;
  expect_unsaved_values(g);
  EXPECT_EQ(g.language, "en");
  EXPECT_EQ(g.speed, 10);
  EXPECT_EQ(g.tokens, 0);
  EXPECT_EQ(g.background, 0);
  // The start is counted, and nothing else is written on a first start.
  EXPECT_EQ(key_of(dir, "game", "runs"), "1");
  // With tokens still absent, another start without progress is a first start again: the tokens
  // key decides that, not the run count.
  EXPECT_EQ(key_of(dir, "game", "tokens"), "<missing>");
  EXPECT_EQ(key_of(dir, "game", "version"), "<missing>");
}

TEST(LoadSave, language_comes_from_the_save_then_the_device) {
  struct Case {
    const char* device;
    const char* saved;  // nullptr: no key
    const char* result;
  };
  // Three steps, first match wins: a known saved language, a known device language, then English.
  // "xx" on an Italian device fails the first step and gives "it"; "fr" with nothing saved fails
  // both and gives "en".
  const Case cases[] = {
      {"fr", nullptr, "en"}, {"it", nullptr, "it"}, {"es", nullptr, "es"}, {"en", nullptr, "en"},
      {"it", "es", "es"},    {"fr", "it", "it"},    {"es", "en", "en"},    {"it", "xx", "it"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    // Without a saved language no file is made at all. With one, the file has no tokens, so these
    // are first starts too, and the saved language must count even then.
    if (c.saved) write_file(save_path_of(dir), std::string("[settings]\nlanguage = ") + c.saved + "\n");
    EXPECT_EQ(load(dir, {c.device, ""}).state.language, c.result) << c.device << " " << (c.saved ? c.saved : "-");
  }
}

// The tokens key is enough to make this a saved game; every other value has to come from its
// default.
TEST(LoadSave, missing_keys_of_a_saved_game_read_as_their_defaults) {
  TempFolder dir;
  write_file(save_path_of(dir), "[game]\ntokens = " + scrambled(40) + "\n");
  const Loaded l = load(dir);
  EXPECT_FALSE(l.result.first_start);
  const global_state& g = l.state;
  EXPECT_EQ(g.tokens, 40);
  expect_unsaved_values(g);
  // A save without a version is of the current form and only gets the key.
  EXPECT_EQ(key_of(dir, "game", "version"), "2");
  EXPECT_EQ(key_of(dir, "game", "runs"), "1");
}

// Both words stand in the file as plain text. Compared only after de_crypt_string, they would
// already have been treated as scrambled values and no longer be recognised.
TEST(LoadSave, placeholders_for_missing_values_are_tested_before_descrambling) {
  TempFolder dir;
  // "newgame" marks a first start even with progress around it; "e" is a missing value.
  write_file(save_path_of(dir), "[settings]\ncurrent_bg = e\n[game]\ntokens = newgame\nplayer_level = e\nrecord = " +
                                    scrambled(900) + "\nachiv3 = e\n");
  const Loaded l = load(dir);
  EXPECT_TRUE(l.result.first_start);
  EXPECT_EQ(l.state.player_level, 1);
  // A first start does not throw away the rest of the file: the record beside "newgame" is still
  // read.
  EXPECT_EQ(l.state.record, 900);
  EXPECT_EQ(l.state.current_bg, 0);
  EXPECT_EQ(l.state.list_achievement[3], 0);
}

TEST(LoadSave, a_save_without_tokens_is_a_first_start_even_with_other_keys) {
  TempFolder dir;
  write_file(save_path_of(dir), "[settings]\nvquality = 0\nspeed_m = kmh\n[game]\nruns = 10\nrecord = " +
                                    scrambled(70) + "\ncars = 0\ncar0 = " + scrambled_text("Clever") + "\n");
  const Loaded l = load(dir);
  EXPECT_TRUE(l.result.first_start);
  EXPECT_TRUE(l.result.rating_prompt);  // the scene changes before the prompt's timer runs out
  EXPECT_EQ(l.state.vquality, 0);
  EXPECT_EQ(l.state.speed_m, "kmh");
  EXPECT_EQ(l.state.record, 70);
  // `cars` is the highest index, not a count, so `cars = 0` with car0 does name one car. A first
  // start leaves the list empty all the same, while settings and record are taken over.
  EXPECT_TRUE(l.state.cars_owned.empty());
  EXPECT_EQ(l.state.tokens, 0);
  EXPECT_EQ(key_of(dir, "game", "runs"), "11");
}

TEST(LoadSave, the_rating_prompt_comes_at_the_eleventh_and_hundred_first_start) {
  // The stored number counts the starts before this one: 10 in the file means that the eleventh is
  // under way, and 11 is written back. The neighbours 9, 11, 99 and 101 catch a comparison that is
  // off by one.
  for (int runs : {0, 9, 10, 11, 99, 100, 101}) {
    TempFolder dir;
    write_file(save_path_of(dir), "[game]\ntokens = " + scrambled(0) + "\nruns = " + std::to_string(runs) + "\n");
    EXPECT_EQ(load(dir).result.rating_prompt, runs == 10 || runs == 100) << runs;
    EXPECT_EQ(key_of(dir, "game", "runs"), std::to_string(runs + 1));
  }
}

TEST(LoadSave, everything_the_game_saves_comes_back_at_the_next_start) {
  TempFolder dir;
  {
    // The inner block ends the storage's life before load() opens the file, so the values checked
    // below have gone through the disk.
    IniFileStorage storage(dir.path());
    engine::Random random(9);
    save_data save(storage, random);
    save.save_language("it");
    save.save_vquality(0);
    save.save_music(0);
    save.save_soundfx(0);
    save.save_speed_m("kmh");
    save.save_current_bg(5);
    save.save_first_car("i5000");
    save.save_tokens(150);
    save.save_new_car(1, "SMS QUM");
    save.save_new_car(2, "F1erra");
    // The return value is the index of the car that got the colour. It is 2 here without a call of
    // save_active_car, so buying a car also puts it at the wheel.
    EXPECT_EQ(save.save_active_car_color(65535), 2);
    save.save_active_car(1);
    EXPECT_EQ(save.save_active_car_color(255), 1);
    save.save_player_level(7);
    save.save_player_xp(333);
    save.save_rank(4);
    save.save_record(12345);
    save.save_pwrup(17);
    // The kept freeways and the new one are given as positions, while the loaded state holds
    // backgrounds: 9 comes back as 18 and 12 as 24.
    save.save_bought_freeways(0, {9}, 12);
    EXPECT_TRUE(save.save_achievement(2));
    EXPECT_TRUE(save.save_achievement(7));
  }
  const Loaded l = load(dir);
  EXPECT_FALSE(l.result.first_start);
  EXPECT_FALSE(l.result.load_sound_groups);
  const global_state& g = l.state;
  EXPECT_EQ(g.language, "it");
  EXPECT_EQ(g.vquality, 0);
  EXPECT_EQ(g.music, 0);
  EXPECT_EQ(g.musicid, -1);
  EXPECT_EQ(g.soundfx, 0);
  EXPECT_EQ(g.speed_m, "kmh");
  EXPECT_EQ(g.current_bg, 9);  // position 5, the city
  EXPECT_EQ(g.tokens, 150);
  EXPECT_EQ(g.cars_owned, (std::vector<std::string>{"i5000", "SMS QUM", "F1erra"}));
  // Car 0 was never painted and gets the default 16777215. Car 2 was painted 65535 while it was at
  // the wheel, then car 1 was chosen and painted 255.
  EXPECT_EQ(g.cars_color, (std::vector<int>{16777215, 255, 65535}));
  EXPECT_EQ(g.selected_car, "SMS QUM");
  EXPECT_EQ(g.selected_color, 255);
  EXPECT_EQ(g.player_level, 7);
  EXPECT_EQ(g.player_xp, 333);
  EXPECT_EQ(g.max_rank, 4);
  EXPECT_EQ(g.record, 12345);
  EXPECT_EQ(g.selected_pwrup, 17);
  EXPECT_EQ(g.bbgs, (std::vector<int>{18, 24}));
  EXPECT_EQ(g.list_achievement, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 1, 0, 0}));

  // Progress is never in the clear; settings and counters are.
  const std::string text = read_file(save_path_of(dir));
  for (const char* clear : {"12345", "i5000", "F1erra", "333"}) EXPECT_EQ(text.find(clear), std::string::npos) << clear;
  EXPECT_NE(text.find("speed_m = kmh"), std::string::npos) << text;
  EXPECT_NE(text.find("color1 = 255"), std::string::npos) << text;
}

// In version 1 the cars share one `color`, quality is the switch `ishd`, sound and music are 0 or
// 1, and `active_car` is a plain number. The conversion must change both the loaded state and the
// file, and remove the keys that have no use any more.
TEST(LoadSave, version_1_saves_are_converted) {
  TempFolder dir;
  write_file(save_path_of(dir),
             "[settings]\nishd = 0\nsoundfx = 1\nmusic = 0\n"
             "[game]\nversion = 1\ntokens = " + scrambled(5) + "\ncars = 2\ncolor = 255\nactive_car = 1\n"
             "car0 = " + scrambled_text("i5000") + "\ncar1 = " + scrambled_text("Clever") + "\ncar2 = " + scrambled_text("Smally") + "\n");
  const Loaded l = load(dir);
  const global_state& g = l.state;
  // `cars = 2` means car0 to car2, so the one colour is copied three times.
  EXPECT_EQ(g.cars_color, (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(g.vquality, 0);
  // The switch becomes a volume: 1 turns into 10, and 0 stays 0.
  EXPECT_EQ(g.soundfx, 10);
  EXPECT_EQ(g.music, 0);
  EXPECT_EQ(g.selected_car, "Clever");
  EXPECT_EQ(g.selected_color, 255);
  for (const char* key : {"color0", "color1", "color2"}) EXPECT_EQ(key_of(dir, "game", key), "255") << key;
  EXPECT_EQ(key_of(dir, "game", "color"), "<missing>");
  EXPECT_EQ(key_of(dir, "settings", "ishd"), "<missing>");
  EXPECT_EQ(key_of(dir, "settings", "vquality"), "0");
  EXPECT_EQ(key_of(dir, "settings", "soundfx"), "10");
  EXPECT_EQ(key_of(dir, "settings", "music"), "0");
  EXPECT_EQ(key_of(dir, "game", "version"), "2");
  // The plain 1 of the old form is now stored scrambled, as save_data writes it.
  EXPECT_EQ(game::de_crypt_string(key_of(dir, "game", "active_car")), "1");

  // Converted once: the next start reads the current form as it is.
  const Loaded again = load(dir);
  // The new version number is what protects the colours. Were the file still marked 1, this start
  // would miss the removed `color` key and give the cars the default 16777215 instead of 255.
  EXPECT_EQ(again.state.selected_car, "Clever");
  EXPECT_EQ(again.state.cars_color, (std::vector<int>{255, 255, 255}));
}

TEST(LoadSave, version_1_conversion_reads_missing_keys_as_their_defaults) {
  TempFolder dir;
  write_file(save_path_of(dir), "[game]\nversion = 1\ntokens = " + scrambled(5) + "\ncars = 0\ncar0 = " +
                                    scrambled_text("Comfy") + "\n");
  const Loaded l = load(dir);
  EXPECT_EQ(l.state.vquality, 3);  // no "ishd": high definition
  EXPECT_EQ(l.state.soundfx, 10);
  EXPECT_EQ(l.state.music, 10);
  EXPECT_EQ(l.state.cars_color, std::vector<int>{16777215});
  EXPECT_EQ(l.state.selected_car, "Comfy");
  // Defaults used by the conversion are written out as well, so the converted file is complete and
  // does not lean on them later.
  EXPECT_EQ(key_of(dir, "game", "color0"), "16777215");
  EXPECT_EQ(key_of(dir, "settings", "vquality"), "3");
  EXPECT_EQ(game::de_crypt_string(key_of(dir, "game", "active_car")), "0");
  EXPECT_EQ(key_of(dir, "game", "version"), "2");
}

TEST(LoadSave, a_current_save_is_not_converted) {
  TempFolder dir;
  write_file(save_path_of(dir), "[settings]\nishd = 0\nvquality = 2\n[game]\nversion = 2\ntokens = " + scrambled(5) +
                                    "\ncolor = 255\ncars = 0\ncar0 = " + scrambled_text("May") + "\n");
  const Loaded l = load(dir);
  EXPECT_EQ(l.state.vquality, 2);
  // The leftover old keys act as bait: a conversion would have taken 255 from `color` and quality
  // 0 from `ishd`. Both keys must also stay in the file, since only the conversion removes them.
  EXPECT_EQ(l.state.cars_color, std::vector<int>{16777215});
  EXPECT_EQ(key_of(dir, "game", "color"), "255");
  EXPECT_EQ(key_of(dir, "settings", "ishd"), "0");
}

TEST(LoadSave, hand_edited_values_take_safe_readings) {
  TempFolder dir;
  // The two counters differ: `cars` is the last index, so 1 promises car0 and car1, while `bbgs`
  // is a count, so 2 promises bbg0 and bbg1. A freeway is stored as its position times
  // freeway_factor, then scrambled.
  write_file(save_path_of(dir),
             "[settings]\nspeed_m = MPH\nvquality = 9\nmusic = -4\ncurrent_bg = ZZZZ\n"
             "[game]\ntokens = " + scrambled(12) + "\nplayer_level = " + scrambled_text("ab") +
             "\ncars = 1\ncar0 = " + scrambled_text("Wind") + "\nactive_car = " + scrambled(5) +
             "\nachiv0 = " + scrambled(game::achievement_proof[1]) + "\nachiv1 = " + scrambled(game::achievement_proof[1]) +
             "\nbbgs = 2\nbbg0 = " + scrambled(3 * game::freeway_factor) + "\nbbg2 = " + scrambled(4 * game::freeway_factor) + "\n");
  const Loaded l = load(dir);
  const global_state& g = l.state;
  // A wrong unit and a missing one part ways: the wrong one reads as "kmh", the missing one as
  // "mph".
  EXPECT_EQ(g.speed_m, "kmh");  // only "mph" itself reads as miles
  EXPECT_EQ(g.vquality, 3);
  // -4 is brought up to the lower end of the range; it does not fall back to 10, the value of a
  // missing key.
  EXPECT_EQ(g.music, 0);
  EXPECT_EQ(g.current_bg, 0);
  EXPECT_EQ(g.tokens, 12);
  EXPECT_EQ(g.player_level, 1);
  // A missing car entry reads as the scrambled default; an index past the owned cars drives car 0.
  EXPECT_EQ(g.cars_owned, (std::vector<std::string>{"Wind", "0"}));
  EXPECT_EQ(g.selected_car, "Wind");
  // Only an achievement's own proof unlocks it.
  EXPECT_EQ(g.list_achievement[0], 0);
  // achiv0 and achiv1 hold proofs of the same number, achievement 1's, so only the entry it
  // belongs to unlocks.
  EXPECT_EQ(g.list_achievement[1], 1);
  // Exactly bbg0 and bbg1 are read; the missing bbg1 is the forest.
  EXPECT_EQ(g.bbgs, (std::vector<int>{7, 0}));
}

// save_achievement returns true only when it newly stored the proof, so a caller can tell a fresh
// unlock from a repeated one.
TEST(SaveData, achievements_unlock_once_and_foreign_entries_block_them) {
  TempFolder dir;
  IniFileStorage storage(dir.path());
  engine::Random random(1);
  save_data save(storage, random);
  EXPECT_TRUE(save.save_achievement(4));
  EXPECT_FALSE(save.save_achievement(4));
  // The test edits the same storage that save_data works through, so it closes the file again
  // before the next call on `save`.
  storage.open(game::save_file_name);
  const std::string proof = storage.read_string("game", "achiv4", "");
  storage.write_string("game", "achiv5", scrambled(0));
  storage.write_string("game", "achiv6", scrambled(31));
  storage.close();
  EXPECT_TRUE(game::achievement_proof_matches(4, proof));
  EXPECT_FALSE(game::achievement_proof_matches(3, proof));
  EXPECT_TRUE(save.save_achievement(5));   // a stored 0 is as good as none
  EXPECT_FALSE(save.save_achievement(6));  // anything else stays
}

TEST(SaveData, bought_freeways_are_rewritten_as_a_whole) {
  TempFolder dir;
  IniFileStorage storage(dir.path());
  engine::Random random(2);
  save_data save(storage, random);
  save.save_bought_freeways(0, {3, 7}, 9);
  // The first argument follows the number of freeways the file already holds: 0 at the start, 3
  // after {3, 7} and 9, then 2 after {0, 9}. With std::nullopt the list is rewritten without a
  // purchase.
  save.save_bought_freeways(3, {0, 9}, std::nullopt);
  save.save_bought_freeways(2, {0}, 11);
  storage.open(game::save_file_name);
  EXPECT_EQ(storage.read_real("game", "bbgs", -1), 2);
  EXPECT_EQ(game::saved_freeway_position(storage.read_string("game", "bbg0", "")), 0);
  EXPECT_EQ(game::saved_freeway_position(storage.read_string("game", "bbg1", "")), 11);
  // The first call stored three freeways. An entry beyond the new count has to be deleted, not
  // just left uncounted.
  EXPECT_FALSE(storage.key_exists("game", "bbg2"));
  storage.close();
  // A new purchase follows the count in the file, as saves have always held it.
  ASSERT_TRUE(storage.flush());
  const std::string text = read_file(save_path_of(dir));
  // Of the last call, the kept position 0 is bbg0 and the purchase 11 is bbg1, so the count
  // belongs between them.
  EXPECT_LT(text.find("bbg0 = "), text.find("bbgs = 2"));
  EXPECT_LT(text.find("bbgs = 2"), text.find("bbg1 = ")) << text;
}

TEST(SaveData, social_keys_default_until_written_each_under_its_own_name) {
  using game::social_key;
  struct Case {
    social_key key;
    const char* name;
    int unused;
  };
  const Case cases[] = {
      {social_key::fb_share, "fb_share", 1337}, {social_key::gp_share, "gp_share", 1337},
      {social_key::tw_share, "tw_share", 1337}, {social_key::fb_sub, "fb_sub", 139},
      {social_key::gp_sub, "gp_sub", 139},      {social_key::tw_sub, "tw_sub", 139},
      {social_key::sm_sub, "sm_sub", 139},      {social_key::yt_sub, "yt_sub", 139},
  };
  TempFolder dir;
  IniFileStorage storage(dir.path());
  engine::Random random(3);
  save_data save(storage, random);
  // Read before anything is stored, so each key must answer with its own default.
  for (const Case& c : cases) EXPECT_EQ(save.read_social(c.key), c.unused) << c.name;
  // Each key gets a different number, fb_share 40 up to yt_sub 47, and all are written before the
  // first is read back. Two keys sharing one name would overwrite each other and show up.
  for (size_t i = 0; i < std::size(cases); ++i) save.save_social(cases[i].key, static_cast<int>(i) + 40);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(save.read_social(cases[i].key), static_cast<int>(i) + 40);
  ASSERT_TRUE(storage.flush());
  const std::string text = read_file(save_path_of(dir));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NE(text.find(std::string(cases[i].name) + " = " + std::to_string(i + 40) + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[social]\nfb_share = 40\n"), std::string::npos) << text;
}

TEST(SaveData, the_car_at_the_wheel_defaults_to_the_first) {
  TempFolder dir;
  IniFileStorage storage(dir.path());
  engine::Random random(4);
  save_data save(storage, random);
  // Nothing is stored yet, neither a car nor `active_car`, and the colour still goes to car 0.
  EXPECT_EQ(save.save_active_car_color(4210752), 0);
  save.save_active_car(3);
  // Index 3 is taken as it is, though no cars are stored: whether a car is owned is not checked
  // here.
  EXPECT_EQ(save.save_active_car_color(8421504), 3);
  storage.open(game::save_file_name);
  storage.write_string("game", "active_car", "not scrambled");
  storage.close();
  // The entry does not unscramble to a number, so car 0 is painted again: color0 goes from 4210752
  // to 255 and color3 keeps its value.
  EXPECT_EQ(save.save_active_car_color(255), 0);
  storage.open(game::save_file_name);
  EXPECT_EQ(storage.read_real("game", "color0", -1), 255);
  EXPECT_EQ(storage.read_real("game", "color3", -1), 8421504);
  storage.close();
}

TEST(SaveRecovery, a_damaged_file_is_kept_aside_and_the_backup_used) {
  TempFolder dir;
  {
    IniFileStorage storage(dir.path());
    engine::Random random(8);
    save_data save(storage, random);
    save.save_tokens(777);
    save.save_record(4321);
  }
  // The backup comes from a start; the saves above do not leave one. This start is already counted
  // in it, as run 1.
  load(dir);  // a good start leaves the backup
  ASSERT_TRUE(std::filesystem::exists(dir.file("save_data.ini.bak")));

  // The length is given because the text contains a zero byte; without it the string would end
  // after "[broken" and the comparison below would cover less.
  const std::string garbage("\x01\x02[broken\0data", 14);
  write_file(save_path_of(dir), garbage);
  Loaded l = load(dir);
  EXPECT_TRUE(l.result.recovered_from_backup);
  EXPECT_FALSE(l.result.first_start);
  EXPECT_EQ(l.state.tokens, 777);
  EXPECT_EQ(l.state.record, 4321);
  EXPECT_EQ(read_file(dir.file("save_data.ini.damaged-1")), garbage);
  // The count goes on from the backup: 1 from the good start, plus this one.
  EXPECT_EQ(key_of(dir, "game", "runs"), "2");

  // A second damaged file never overwrites the first.
  write_file(save_path_of(dir), "not an ini file\n");
  l = load(dir);
  EXPECT_TRUE(l.result.recovered_from_backup);
  EXPECT_EQ(l.state.tokens, 777);
  EXPECT_EQ(read_file(dir.file("save_data.ini.damaged-1")), garbage);
  EXPECT_EQ(read_file(dir.file("save_data.ini.damaged-2")), "not an ini file\n");
}

TEST(SaveRecovery, without_a_good_backup_the_game_starts_from_the_defaults) {
  TempFolder dir;
  write_file(save_path_of(dir), "garbage without structure\n");
  Loaded l = load(dir);
  EXPECT_TRUE(l.result.started_from_defaults_after_damage);
  EXPECT_TRUE(l.result.first_start);
  EXPECT_EQ(read_file(dir.file("save_data.ini.damaged-1")), "garbage without structure\n");
  EXPECT_EQ(key_of(dir, "game", "runs"), "1");

  // A damaged backup is set aside as well.
  write_file(dir.file("save_data.ini.bak"), "broken backup\n");
  write_file(save_path_of(dir), "broken save\n");
  l = load(dir);
  EXPECT_TRUE(l.result.started_from_defaults_after_damage);
  // Saves and backups set aside share one row of numbers, and the save goes first: damaged-1 is
  // taken from the earlier start, so the save becomes 2 and the backup 3.
  EXPECT_EQ(read_file(dir.file("save_data.ini.damaged-2")), "broken save\n");
  EXPECT_EQ(read_file(dir.file("save_data.ini.damaged-3")), "broken backup\n");
  // Again 1 and not 2, because nothing of the earlier start's count survives when both files are
  // damaged.
  EXPECT_EQ(key_of(dir, "game", "runs"), "1");
}

// A backup that a power cut left empty, or one that holds no value, is no good copy: starting
// from it would pass a first start off as the player's save.
TEST(SaveRecovery, an_empty_or_valueless_backup_is_never_recovered_from) {
  const std::pair<const char*, std::string> backups[] = {
      {"empty", ""}, {"only a comment", "; nothing here\n"}, {"sections without keys", "[game]\n[settings]\n"}};
  for (const auto& [name, content] : backups) {
    SCOPED_TRACE(name);
    TempFolder dir;
    // 18 bytes, the last one a zero, so the length must be given here too. The structure looks
    // right and only the bytes in the value make the file damaged.
    const std::string damaged("[game]\ntokens = \x01\0", 18);
    write_file(save_path_of(dir), damaged);
    write_file(dir.file("save_data.ini.bak"), content);
    testing::internal::CaptureStderr();
    const Loaded l = load(dir);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(l.result.recovered_from_backup);
    EXPECT_TRUE(l.result.started_from_defaults_after_damage);
    EXPECT_EQ(read_file(dir.file("save_data.ini.damaged-1")), damaged);
    // The player has lost progress at this point, so the warning must say why and name the file
    // where the damaged save now lies.
    EXPECT_NE(err.find("no good backup"), std::string::npos) << err;
    EXPECT_NE(err.find("save_data.ini.damaged-1"), std::string::npos) << err;
  }
}

#ifndef _WIN32
// A damaged save in a folder the game may not change right then (read-only for a moment, as a
// user's folder can be) stays where it is; the folder writable again later in the run, nothing
// is written over it.
TEST(SaveRecovery, a_damaged_save_that_cannot_be_set_aside_is_never_written_over) {
  TempFolder dir;
  const std::string garbage = "not an ini file\n";
  write_file(save_path_of(dir), garbage);
  // Permission bits do not stop root, so under root the child has to become another user. Folder
  // and save are handed to that user first, because only an owner may change the mode of the
  // folder.
  const bool root = ::geteuid() == 0;
  if (root) {
    ::chown(dir.path().c_str(), 65534, 65534);
    ::chown(save_path_of(dir).c_str(), 65534, 65534);
  }
  // The change of user cannot be undone, so it happens in a child and the test process keeps its
  // rights. The group is dropped before the user, as afterwards the right to do so would be gone.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child leaves through _exit on each path, so it never runs the destructors or the test
  // framework's code that it shares with the parent; its exit code is its whole report.
  if (pid == 0) {
    // Root renames in any folder: the child plays as nobody.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    ::chmod(dir.path().c_str(), 0555);
    // The folder is read-only by now, so the damaged file cannot be renamed and load_save has to
    // play on in memory.
    IniFileStorage storage(dir.path());
    global_state g;
    const load_result r = game::load_save(storage, g, {"en", "us"});
    ::chmod(dir.path().c_str(), 0755);
    // From here the folder is writable again and a commit could succeed. Only the hold kept since
    // the load stops these 500 tokens from replacing the damaged file.
    engine::Random random(9);
    save_data(storage, random).save_tokens(500);
    storage.flush();
    // A held save plays as a first start, since the defaults are in use. This is checked before
    // the file, so 12 means that the hold was reported and the file changed nevertheless.
    if (!r.first_start || r.held != engine::IniStorage::Hold::unreadable) ::_exit(11);
    ::_exit(read_file(save_path_of(dir)) == garbage ? 0 : 12);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code to read, so this has to hold before the codes are
  // looked at.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "root cannot drop to user nobody here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "11: not held in memory, 12: written over";
  EXPECT_EQ(read_file(save_path_of(dir)), garbage);
}
#endif
