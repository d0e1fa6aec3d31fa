/*
 * Fixes the scrambled form in which values are saved: each plain character becomes a two-character
 * code from scramble_table, and one padding character is coded at either end. Reading goes back
 * pair by pair, skips pairs that are no code and drops the padding, after which plain_number()
 * turns digits into a checked int. The generator passed in picks the padding, so one value has
 * many forms that all read back the same.
 */
#include "persistence/de_crypt_string.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using game::de_crypt_string;
using game::scramble_table;

namespace {

// An empty string passes, so callers check the length as well.
bool digits_and_capitals(const std::string& s) {
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

}  // namespace

TEST(Scrambler, table_covers_every_character_once_with_distinct_codes) {
  std::set<char> plain;
  std::set<std::string> codes;
  for (const game::scramble_code& e : scramble_table) {
    plain.insert(e.plain);
    codes.insert(e.code);
    EXPECT_EQ(std::string(e.code).size(), 2u);
    EXPECT_TRUE(digits_and_capitals(e.code)) << e.code;
  }
  std::set<char> expected = {' '};
  for (char c = 'a'; c <= 'z'; ++c) expected.insert(c);
  for (char c = 'A'; c <= 'Z'; ++c) expected.insert(c);
  for (char c = '0'; c <= '9'; ++c) expected.insert(c);
  EXPECT_EQ(plain, expected);
  // One code for each of 26 + 26 letters, 10 digits and the space. Two characters sharing a code
  // would lower the count, and a character listed again with another code would raise it.
  EXPECT_EQ(codes.size(), 63u);
}

TEST(Scrambler, three_digits_become_ten_characters_and_come_back_whatever_the_padding) {
  engine::Random random(7);
  std::set<std::string> forms;
  for (int i = 0; i < 2000; ++i) {
    const std::string scrambled = de_crypt_string("150", true, random);
    // Three digits and two paddings make five pairs.
    ASSERT_EQ(scrambled.size(), 10u) << scrambled;
    ASSERT_TRUE(digits_and_capitals(scrambled)) << scrambled;
    ASSERT_EQ(de_crypt_string(scrambled, false, random), "150") << scrambled;
    forms.insert(scrambled);
  }
  // 16 * 16 + 16 * 16 + 4 * 4 paddings; a fixed padding would show up as one form.
  EXPECT_GT(forms.size(), 400u);
  // 528 is the whole range, so a larger count would mean paddings from outside the classes or a
  // mix of two classes.
  EXPECT_LE(forms.size(), 528u);
}

TEST(Scrambler, padding_comes_in_three_classes_of_equal_chance) {
  engine::Random random(11);
  int low = 0, middle = 0, high = 0;
  // The class is drawn first and both ends come from it. The last class has 4 characters against
  // 16 in the others, yet must turn up as often.
  const std::string low_set = "0123456789ABCDEF", middle_set = "GHIJKLMNOPQRSTUV", high_set = "WXYZ";
  for (int i = 0; i < 3000; ++i) {
    const std::string scrambled = de_crypt_string("7", true, random);
    // Descramble with the padding kept: decode pair by pair.
    auto decode = [](const std::string& pair) {
      for (const game::scramble_code& e : scramble_table)
        if (pair == e.code) return e.plain;
      // The question mark is in none of the three sets, so a pair that is no code fails the checks
      // below.
      return '?';
    };
    // Six characters in all: the pairs at 0 and 4 are the padding, the pair at 2 is the digit.
    const char first = decode(scrambled.substr(0, 2));
    const char last = decode(scrambled.substr(4, 2));
    ASSERT_EQ(decode(scrambled.substr(2, 2)), '7');
    if (low_set.find(first) != std::string::npos) {
      ASSERT_NE(low_set.find(last), std::string::npos);
      ++low;
    } else if (middle_set.find(first) != std::string::npos) {
      ASSERT_NE(middle_set.find(last), std::string::npos);
      ++middle;
    } else {
      ASSERT_NE(high_set.find(first), std::string::npos) << first;
      ASSERT_NE(high_set.find(last), std::string::npos) << last;
      ++high;
    }
  }
  for (int n : {low, middle, high}) {
    // 3000 draws over three classes give about 1000 each, and the bounds leave 150 either way for
    // chance.
    EXPECT_GT(n, 850);
    EXPECT_LT(n, 1150);
  }
}

TEST(Scrambler, car_names_and_numbers_round_trip) {
  engine::Random random(3);
  for (const char* name : {"SMS QUM", "F1erra", "i5000", "oK", "1616", "a", ""}) {
    const std::string scrambled = de_crypt_string(name, true, random);
    // Two characters for each plain one and four for the padding: "SMS QUM" gives 18, and an empty
    // name still gives 4.
    EXPECT_EQ(scrambled.size(), 2 * std::string(name).size() + 4);
    EXPECT_EQ(de_crypt_string(scrambled), name);
  }
  for (long long n : {0LL, 7LL, 487LL, 6818LL, 712756795LL}) {
    const std::string scrambled = de_crypt_string(n, true, random);
    EXPECT_EQ(de_crypt_string(scrambled), std::to_string(n));
  }
}

TEST(Scrambler, descrambling_drops_what_it_cannot_map) {
  // "RR" "SH" "7Q" "ZK": padding A, "0", "1", padding W.
  EXPECT_EQ(de_crypt_string("RRSH7QZK"), "01");
  // An odd last character is ignored.
  EXPECT_EQ(de_crypt_string("RRSH7QZKD"), "01");
  // A pair that is no code gives nothing: "00" and "a1" are not codes, "7Q" is.
  EXPECT_EQ(de_crypt_string("RR007QSHZK"), "10");
  EXPECT_EQ(de_crypt_string("RRa17QSHZK"), "10");
  // Pairs are read from the start, never re-aligned: one stray character in front shifts every
  // pair ("XR" is a code, "RS", "H7" and "QZ" are not) and nothing but padding is left.
  EXPECT_EQ(de_crypt_string("XRRSH7QZK"), "");
  // A single character makes no pair.
  EXPECT_EQ(de_crypt_string("e"), "");
  // Codes consist of digits and capitals, so pairs of small letters match nothing.
  EXPECT_EQ(de_crypt_string("newgame"), "");
  EXPECT_EQ(de_crypt_string(""), "");
  // Padding at both ends with nothing between, the form of an empty string.
  EXPECT_EQ(de_crypt_string("RRZK"), "");
}

TEST(Scrambler, defaults_read_as_car_zero_and_a_locked_achievement) {
  // One digit between two paddings: three pairs.
  EXPECT_EQ(game::scrambled_default.size(), 6u);
  EXPECT_EQ(de_crypt_string(game::scrambled_default), "0");
  EXPECT_EQ(game::plain_number(de_crypt_string(game::scrambled_default)), 0);
  EXPECT_GE(game::freeway_factor, 100);
  EXPECT_LE(game::freeway_factor, 999);
  std::set<int> proofs(game::achievement_proof.begin(), game::achievement_proof.end());
  // The set drops repeats, so this holds only if ten different values are present.
  EXPECT_EQ(proofs.size(), 10u);
  for (int proof : game::achievement_proof) {
    EXPECT_GT(proof, 0);
    // At most nine digits, which fits an int and is within what plain_number() accepts.
    EXPECT_LE(proof, 999999999);
  }
}

// Leading zeros are fine, but a sign, a space, a letter or an empty text gives no number at all,
// not the part that could be read.
TEST(Scrambler, plain_numbers_are_decimal_digits_only) {
  EXPECT_EQ(game::plain_number("0"), 0);
  EXPECT_EQ(game::plain_number("00150"), 150);
  EXPECT_EQ(game::plain_number("2147483647"), 2147483647);
  // One above the largest int is refused instead of wrapping round. The next value is too large
  // even for 64 bits, so the check has to hold while the digits are being added up.
  EXPECT_EQ(game::plain_number("2147483648"), std::nullopt);
  EXPECT_EQ(game::plain_number("99999999999999999999"), std::nullopt);
  EXPECT_EQ(game::plain_number(""), std::nullopt);
  EXPECT_EQ(game::plain_number("12a"), std::nullopt);
  EXPECT_EQ(game::plain_number(" 1"), std::nullopt);
  EXPECT_EQ(game::plain_number("-1"), std::nullopt);
}
