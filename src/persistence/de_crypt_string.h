// The scrambler that keeps progress values of the save file from being read or edited in the
// clear, and the constants of the scrambled save. Every constant here is part of the file
// format: changing one makes existing saves unreadable.
#pragma once

#include "engine/random.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct scramble_code {
  char plain;
  char code[3];  // two characters from "0"-"9" and "A"-"Z"
};

// One code for each character a scrambled value may hold: the space, "a"-"z", "A"-"Z", "0"-"9".
extern const std::array<scramble_code, 63> scramble_table;

// Padding "A", the digit "0", padding "W": the default of car entries, `active_car` and
// unlocked-achievement entries, so a missing one reads as the number 0.
inline constexpr std::string_view scrambled_default = "RRSHZK";

// A freeway's catalogue position is saved multiplied by this.
inline constexpr int freeway_factor = 487;

// What an unlocked achievement stores, one number per achievement.
inline constexpr std::array<int, 10> achievement_proof = {
    712756795, 226243457, 889937735, 758679626, 830198281,
    770755389, 976931597, 382558672, 146869429, 760157149,
};

// `mode` true scrambles `value` with fresh padding drawn from `random` (a text of n characters
// becomes 2n + 4 characters); characters outside the table are left out. `mode` false
// descrambles: pairs that are no code, and a last single character, give nothing, and the
// first and last character of the result (the padding) are dropped. `random` is only used
// when scrambling.
std::string de_crypt_string(std::string_view value, bool mode, engine::Random& random);
// A whole number is scrambled as its decimal digits.
std::string de_crypt_string(long long value, bool mode, engine::Random& random);
// Descrambling needs no padding source.
std::string de_crypt_string(std::string_view scrambled);

// The plain text of a scrambled number as a number: only decimal digits that fit an int count;
// anything else (a hand-edited file) reads as nothing.
std::optional<int> plain_number(std::string_view plain);

}  // namespace game
