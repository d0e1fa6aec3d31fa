// The numbers the game's data is known by, named: sounds and particle sprites as the generated
// data's manifest numbers them, power-ups as the catalogue does, texts as the text table does.
// Each list below is written once and gives both the constants the code uses and a table of
// (name, number) rows, so a test can check every name against the manifest and the text table.
// A range (the crash sounds, the rank names) names its first number and how many follow.
#pragma once

#include <string_view>

namespace game {

// One row of an id table, kept as plain data so the tables can be built and searched while
// compiling. A row stands for the closed range from number to number + count - 1, and a single id
// is a range of length one. For example {"crunches", 8, 7} covers 8 to 14, which is why the next
// sound, final_crash, starts at 15.
struct named_id {
  // In the tables below this views the string literal the preprocessor makes from the constant's
  // own name, so it needs no storage of its own and stays valid for the whole program. The
  // namespace is not part of it: sound::jet and powerup::jet both appear as "jet", each in its own
  // table.
  std::string_view name;
  // The constant of the same name has this value. It is also the key last_of searches by, so two
  // rows of one table must not start at the same number: the first would answer for both.
  int number;
  // Must be at least 1, as a count of 0 would put the last number before the first. Before
  // widening a range, look at the row after it: color_set_names runs from 33 to 38 and go_back is
  // 39, so a seventh colour set name would land on go_back.
  int count;  // numbers number .. number + count - 1 belong to the name
};

// name, number, count
#define VELQUORA_SOUND_IDS(X)                                                                       \
  X(engine_diesel, 0, 1) /* the four engine loops, a car's engine_type */                          \
  X(engine_family, 1, 1)                                                                            \
  X(engine_sporty, 2, 1)                                                                            \
  X(engine_racer, 3, 1)                                                                             \
  X(engine_start, 4, 1)                                                                             \
  X(body_hits, 5, 3) /* a hit plays one of these and one crunch */                                 \
  X(crunches, 8, 7)                                                                                 \
  X(final_crash, 15, 1)                                                                             \
  X(car_blast, 16, 1)                                                                               \
  X(wreck_blast, 17, 1)                                                                             \
  X(siren, 18, 1)                                                                                   \
  X(pickup, 19, 1)                                                                                  \
  X(slot_fire, 20, 1)                                                                               \
  X(repair_1, 21, 1)                                                                                \
  X(repair_2, 22, 1)                                                                                \
  X(repair_full, 23, 1)                                                                             \
  X(score_bonus_1, 24, 1)                                                                           \
  X(score_bonus_2, 25, 1)                                                                           \
  X(tokens_gained, 26, 1) /* also the largest score bonus */                                       \
  X(bounce, 27, 1)                                                                                  \
  X(jump, 29, 1)                                                                                    \
  X(rocket_launch, 30, 1)                                                                           \
  X(shield_hum, 31, 1)                                                                              \
  X(timed_shield, 32, 1)                                                                            \
  X(jet, 33, 1)                                                                                     \
  X(hover, 34, 1)                                                                                   \
  X(shockwave, 35, 1)                                                                               \
  X(slow_down, 36, 1)                                                                               \
  X(change_car_bus, 37, 1)                                                                          \
  X(change_car_truck, 38, 1)                                                                        \
  X(water_slide, 39, 1)                                                                             \
  X(oil, 40, 1)                                                                                     \
  X(challenge_done, 41, 1)                                                                          \
  X(tokens_spent, 43, 1)                                                                            \
  X(press, 44, 1)                                                                                   \
  X(back, 45, 1)                                                                                    \
  X(page_arrived, 46, 1)                                                                            \
  X(logo_jingle, 47, 1)                                                                             \
  X(run_music, 48, 1)                                                                               \
  X(menu_music, 49, 1)

// Each row has a count of 1, so a name here is a single sprite. The number 142 has no name, so
// code that wants just the named sprites has to walk the table and not count from shard to star.
// Notes inside these lists have to be block comments: the backslashes join the lines into one
// before comments are removed, so a // would swallow all the rows after it.
#define VELQUORA_PARTICLE_SPRITE_IDS(X)                                                             \
  X(shard, 138, 1) /* the shockwave's burst */                                                     \
  X(flash, 139, 1)                                                                                  \
  X(smoke, 140, 1)                                                                                  \
  X(spark, 141, 1) /* a streak along its motion */                                                 \
  X(light_flash, 143, 1) /* the emergency lights' flashes and glare */                             \
  X(star, 144, 1)

// The order of these numbers carries meaning, because the catalogue tells groups apart by
// comparing ids. Those below repair_1 (5 to 7) are score bonuses, repair_1 to repair_full (8 to
// 10) are repairs, byecars to shockwave (15 to 23) get the attack kind from a slot, and slow_1
// (24) onwards the gamble kind. The numbers have no gaps, which lets the catalogue use id - 5 as
// its index. A power-up added after slide also needs last_powerup moved to it, a catalogue row and
// a longer powerup_descriptions range.
#define VELQUORA_POWERUP_IDS(X)                                                                     \
  X(score_1, 5, 1)                                                                                  \
  X(score_2, 6, 1)                                                                                  \
  X(score_5, 7, 1)                                                                                  \
  X(repair_1, 8, 1)                                                                                 \
  X(repair_2, 9, 1)                                                                                 \
  X(repair_full, 10, 1)                                                                             \
  X(shield_5, 11, 1)                                                                                \
  X(hover, 12, 1)                                                                                   \
  X(jump, 13, 1)                                                                                    \
  X(shield_1, 14, 1)                                                                                \
  X(byecars, 15, 1)                                                                                 \
  X(bus, 16, 1)                                                                                     \
  X(semi_truck, 17, 1)                                                                              \
  X(pinball, 18, 1)                                                                                 \
  X(jet, 19, 1)                                                                                     \
  X(rocket_homing, 20, 1)                                                                           \
  X(rocket_straight, 21, 1)                                                                         \
  X(rocket_triple, 22, 1)                                                                           \
  X(shockwave, 23, 1)                                                                               \
  X(slow_1, 24, 1)                                                                                  \
  X(drunk, 25, 1)                                                                                   \
  X(slow_5, 26, 1)                                                                                  \
  X(random, 27, 1)                                                                                  \
  X(slide, 28, 1)

// Ranges sit among single texts, so a number inside a range has no constant of its own: the third
// rank name is rank_names + 2, or 202. The powerup_descriptions range is tied to the power-up ids:
// the catalogue asserts that id 8 has text 300 and each later id the next one, up to 320 for id
// 28, which makes the 21 numbers counted here. Moving either list without the other stops the
// build. Numbers between rows, such as 1 to 8 or 18, simply have no name in this list.
#define VELQUORA_TEXT_IDS(X)                                                                        \
  X(news_ticker, 0, 1)                                                                              \
  X(language, 9, 1)                                                                                 \
  X(play, 10, 1)                                                                                    \
  X(help, 11, 1)                                                                                    \
  X(garage, 12, 1)                                                                                  \
  X(shops, 13, 1)                                                                                   \
  X(more, 14, 1)                                                                                    \
  X(car_dealership, 15, 1)                                                                          \
  X(paint_shop, 16, 1)                                                                              \
  X(powerup_store, 17, 1)                                                                           \
  X(tokens, 19, 1)                                                                                  \
  X(back, 20, 1)                                                                                    \
  X(settings, 21, 1)                                                                                \
  X(news, 22, 1)                                                                                    \
  X(credits, 23, 1)                                                                                 \
  X(challenges, 24, 1)                                                                              \
  X(stat_name, 25, 1) /* the labels of a car card */                                               \
  X(stat_health, 26, 1)                                                                             \
  X(stat_agility, 27, 1)                                                                            \
  X(stat_slots, 28, 1)                                                                              \
  X(obtain, 29, 1)                                                                                  \
  X(owned, 30, 1)                                                                                   \
  X(unlock, 31, 1)                                                                                  \
  X(preview, 32, 1)                                                                                 \
  X(color_set_names, 33, 6)                                                                         \
  X(go_back, 39, 1)                                                                                 \
  X(play_again, 40, 1)                                                                              \
  X(score, 41, 1)                                                                                   \
  X(avoided, 42, 1)                                                                                 \
  X(destroyed, 43, 1)                                                                               \
  X(time, 44, 1)                                                                                    \
  X(max_speed, 45, 1)                                                                               \
  X(resume_game, 46, 1)                                                                             \
  X(nothing_new, 47, 1)                                                                             \
  X(powerup_owned, 48, 1)                                                                           \
  X(free_tokens, 49, 1)                                                                             \
  X(share_for_tokens, 51, 1)                                                                        \
  X(subscribe_for_tokens, 52, 1)                                                                    \
  X(quit_question, 53, 1)                                                                           \
  X(yes, 54, 1)                                                                                     \
  X(no, 55, 1)                                                                                      \
  X(ok, 56, 1)                                                                                      \
  X(not_enough_tokens, 61, 1)                                                                       \
  X(tap_powerup_hint, 62, 1)                                                                        \
  X(color_owned, 63, 1)                                                                             \
  X(car_owned_lead, 64, 1) /* the car's name follows */                                            \
  X(powerup_slot_taken, 65, 1)                                                                      \
  X(drive_it_now, 66, 1)                                                                            \
  X(new_freeway, 68, 1)                                                                             \
  X(new_high_score, 69, 1)                                                                          \
  X(credits_body, 70, 1)                                                                            \
  X(get_into, 71, 1)                                                                                \
  X(at_the_wheel, 72, 1)                                                                            \
  X(price, 74, 1)                                                                                   \
  X(unlock_car_lead, 75, 1) /* the car's name, unlock_car_price and the price follow */            \
  X(unlock_car_price, 76, 1)                                                                        \
  X(apply_color_question, 77, 1)                                                                    \
  X(obtain_powerup_question, 78, 1)                                                                 \
  X(rate_question, 79, 1)                                                                           \
  X(level_up, 80, 1)                                                                                \
  X(share_message, 82, 1)                                                                           \
  X(freeways, 83, 1)                                                                                \
  X(tap_freeway_hint, 84, 1)                                                                        \
  X(free_at_rank, 85, 1)                                                                            \
  X(freeway_owned, 86, 1)                                                                           \
  X(unlock_freeway_question, 87, 1)                                                                 \
  X(achievement_unlocked, 88, 1)                                                                    \
  X(video_quality, 89, 1)                                                                           \
  X(quality_names, 90, 4) /* low, medium, high, ultra */                                           \
  X(music_volume, 94, 1)                                                                            \
  X(sound_volume, 95, 1)                                                                            \
  X(speedometer, 96, 1)                                                                             \
  X(new_car, 98, 1)                                                                                 \
  X(select_freeway, 99, 1)                                                                          \
  X(challenge_names, 100, 40)                                                                       \
  X(rank_names, 200, 15)                                                                            \
  X(powerup_descriptions, 300, 21) /* the store's, from the first repair on */                     \
  X(intro_pages, 400, 6)                                                                            \
  X(guide_pages, 410, 9)                                                                            \
  X(guide_welcome, 420, 1)                                                                          \
  X(guide_farewell, 421, 1)                                                                         \
  X(achievements, 500, 1)                                                                           \
  X(achievement_names, 501, 10)                                                                     \
  X(achievement_descriptions, 601, 10)                                                              \
  X(freeway_names, 700, 15)                                                                         \
  X(save_unreadable, 800, 1)                                                                        \
  X(save_other_copy, 801, 1)                                                                        \
  X(save_afresh, 802, 1)                                                                            \
  X(save_from_backup, 803, 1)                                                                       \
  X(controls, 820, 1)                                                                               \
  X(controls_help, 821, 1)                                                                          \
  X(challenge_descriptions, 1000, 40)

// The last number of the range that starts at `first`.
template <int N>
consteval int last_of(const named_id (&table)[N], int first) {
  // A linear search is enough, as it runs in the compiler and costs nothing in the game. Only the
  // start of a row matches: in the sound table 5 finds body_hits and gives 5 + 3 - 1 = 7, while 6
  // lies inside that range and finds nothing. For a row with a count of 1 the result is the number
  // passed in.
  for (const named_id& row : table)
    if (row.number == first) return first + row.count - 1;
  // Nothing is ever thrown while the game runs. The function is consteval, so each call has to be
  // a constant expression, and an evaluation that reaches a throw is not one. A number that starts
  // no row therefore stops the build at the call, and the compiler's message usually points to
  // this text.
  throw "not the first number of a named range";
}

// Turns a row into an enumerator and drops the count, so a range yields a constant for its first
// number only: X(body_hits, 5, 3) becomes body_hits = 5, and nothing is declared for 6 and 7. The
// trailing comma separates the rows, and an enum accepts one after the last. All three parameters
// are needed because each list passes three arguments.
#define VELQUORA_ID_CONSTANT(name, number, count) name = number,
// Turns the same row into a table entry and keeps the count: X(body_hits, 5, 3) becomes
// named_id{"body_hits", 5, 3}. The # operator makes the string from the name as it is written in
// the list, so renaming a row changes the constant and its string together. The trailing comma is
// allowed at the end of an initializer list too.
#define VELQUORA_ID_ROW(name, number, count) named_id{#name, number, count},

namespace sound {
// An unscoped enum, so a constant converts to int by itself and arithmetic on a range gives a
// plain int: body_hits + 2 is the int 7, which needs a cast to become an id again. The fixed
// underlying type makes that cast well defined even for numbers without a constant, such as 6 and
// 7. The namespace keeps the names apart, since jet, hover, jump, shockwave and the repairs are in
// the power-up list as well.
enum id : int { VELQUORA_SOUND_IDS(VELQUORA_ID_CONSTANT) };
// The size is left to the compiler, so a row added to the list lengthens the table with no other
// edit, and last_of picks the new length up through its template parameter. Being inline, it is
// one object shared by all the sources that include this header. Rows keep the order of the list.
inline constexpr named_id table[] = {VELQUORA_SOUND_IDS(VELQUORA_ID_ROW)};
// Gives the upper bound for choosing within a range: last(crunches) is 8 + 7 - 1 = 14, so the
// crunches are 8 to 14 inclusive. Taking an id and not an int makes the compiler refuse a text or
// power-up constant here. The argument must be known while compiling, so an id held in a run-time
// variable cannot be passed.
consteval int last(id first) { return last_of(table, first); }
}  // namespace sound

namespace particle_sprite {
// Holds sprite numbers, which share nothing with the sounds or texts of equal value: 138 is shard
// here and lies inside challenge_names in the text list. As all of these enums convert to int, a
// function that takes an int cannot tell them apart.
enum id : int { VELQUORA_PARTICLE_SPRITE_IDS(VELQUORA_ID_CONSTANT) };
// There is no last() beside this table because it has no ranges to measure. If a sprite row ever
// gets a count above 1, add one in the form used for sounds and texts.
inline constexpr named_id table[] = {VELQUORA_PARTICLE_SPRITE_IDS(VELQUORA_ID_ROW)};
}  // namespace particle_sprite

namespace powerup {
// These are the values powerup_row::id holds, and the bounds first_powerup and last_powerup are
// taken from them. Several names also exist as sounds with other numbers: repair_1 is 8 here and
// 21 among the sounds. Both convert to int, so find_powerup(sound::repair_1) would compile and
// return the row of id 21, the straight rocket. Write the namespace, or open it inside a single
// function as the catalogue does.
enum id : int { VELQUORA_POWERUP_IDS(VELQUORA_ID_CONSTANT) };
// One row per power-up, 24 in all, with the numbers in rising order. It holds names and numbers
// only; prices, effects and description ids are in powerup_catalogue, which is a separate table
// and has to be extended by hand.
inline constexpr named_id table[] = {VELQUORA_POWERUP_IDS(VELQUORA_ID_ROW)};
}  // namespace powerup

namespace text {
// Constants of this enum serve as bases for computed text numbers. The store text of a power-up is
// powerup_descriptions + id - powerup::repair_1, so the hover, id 12, gets 300 + 12 - 8 = 304.
// Adding the int id first keeps the sum an int, so the two enum types never meet in one operation.
enum id : int { VELQUORA_TEXT_IDS(VELQUORA_ID_CONSTANT) };
// The rows rise by number but are not contiguous, so a row's index is not its text number:
// language is the second row, at index 1, and has number 9. To find a text by number, compare
// against each row's number and count.
inline constexpr named_id table[] = {VELQUORA_TEXT_IDS(VELQUORA_ID_ROW)};
// Works like its counterpart for sounds, on the text table: last(rank_names) is 200 + 15 - 1 = 214
// and last(quality_names) is 90 + 4 - 1 = 93. Because the bound comes from the row's count, code
// that uses it follows along when a range grows, where a written-out 214 would not.
consteval int last(id first) { return last_of(table, first); }
}  // namespace text

}  // namespace game
