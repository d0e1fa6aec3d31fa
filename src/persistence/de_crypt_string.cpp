/*
 * Replaces characters by two-character codes and turns them back through two lookup arrays built
 * from one table, so both directions agree. A value gets one padding character at each end before
 * it is coded; decoding strips both without checking them, and plain_number then decides whether
 * the rest counts as a number.
 */
#include "persistence/de_crypt_string.h"

#include <charconv>
#include <limits>

namespace game {

// clang-format off
const std::array<scramble_code, 63> scramble_table = {{
    {' ', "0Q"}, {'a', "LB"}, {'b', "US"}, {'c', "YV"}, {'d', "QG"}, {'e', "2L"}, {'f', "9J"}, {'g', "ZD"}, {'h', "P8"},
    {'i', "GZ"}, {'j', "KW"}, {'k', "4X"}, {'l', "7P"}, {'m', "JN"}, {'n', "TV"}, {'o', "U9"}, {'p', "D7"}, {'q', "TI"},
    {'r', "70"}, {'s', "2G"}, {'t', "4H"}, {'u', "HQ"}, {'v', "XR"}, {'w', "8N"}, {'x', "C2"}, {'y', "OY"}, {'z', "N1"},
    {'A', "RR"}, {'B', "EC"}, {'C', "RW"}, {'D', "XV"}, {'E', "K9"}, {'F', "4T"}, {'G', "J5"}, {'H', "24"}, {'I', "U5"},
    {'J', "0U"}, {'K', "C3"}, {'L', "EI"}, {'M', "29"}, {'N', "C6"}, {'O', "58"}, {'P', "UT"}, {'Q', "WW"}, {'R', "DX"},
    {'S', "XY"}, {'T', "IS"}, {'U', "KC"}, {'V', "DH"}, {'W', "ZK"}, {'X', "ZS"}, {'Y', "UU"}, {'Z', "6V"}, {'0', "SH"},
    {'1', "7Q"}, {'2', "OS"}, {'3', "TD"}, {'4', "01"}, {'5', "3F"}, {'6', "HW"}, {'7', "KJ"}, {'8', "20"}, {'9', "DK"},
}};
// clang-format on

namespace {

// Digit values in base 36: '0' is 0, 'A' is 10, 'Z' is 35; lower case gives -1.
constexpr int code_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

// Both directions as direct lookups; 0 marks "no character" / "no code".
struct lookup {
  std::array<char, 36 * 36> plain{};
  std::array<const char*, 256> code{};
  lookup() {
    for (const scramble_code& e : scramble_table) {
      // Two digits make one index from 0 to 1295, which holds only while every table code keeps to
      // 0-9 and A-Z.
      plain[static_cast<size_t>(code_digit(e.code[0]) * 36 + code_digit(e.code[1]))] = e.plain;
      code[static_cast<unsigned char>(e.plain)] = e.code;
    }
  }
};

const lookup& tables() {
  static const lookup t;
  return t;
}

// Every character here must have a code: one without would be left out by scramble, and decoding
// would then cut a character off the value instead.
constexpr std::string_view padding_classes[] = {"0123456789ABCDEF", "GHIJKLMNOPQRSTUV", "WXYZ"};

char draw_padding(std::string_view set, engine::Random& random) {
  return set[static_cast<size_t>(random.irandom(static_cast<int>(set.size()) - 1))];
}

std::string scramble(std::string_view value, engine::Random& random) {
  const std::string_view set = padding_classes[random.irandom(2)];
  std::string padded;
  padded.reserve(value.size() + 2);
  padded += draw_padding(set, random);
  padded += value;
  padded += draw_padding(set, random);
  const lookup& t = tables();
  std::string out;
  out.reserve(padded.size() * 2);
  for (char c : padded) {
    if (const char* code = t.code[static_cast<unsigned char>(c)]) out.append(code, 2);
  }
  return out;
}

}  // namespace

std::string de_crypt_string(std::string_view scrambled) {
  const lookup& t = tables();
  std::string plain;
  plain.reserve(scrambled.size() / 2);
  for (size_t i = 0; i + 1 < scrambled.size(); i += 2) {
    const int hi = code_digit(scrambled[i]);
    const int lo = code_digit(scrambled[i + 1]);
    // Skips the whole pair, so later pairs keep their alignment.
    if (hi < 0 || lo < 0) continue;
    if (char c = t.plain[static_cast<size_t>(hi * 36 + lo)]) plain += c;
  }
  // Two characters or fewer leave no value between the padding; without this test size() - 2 would
  // wrap around for a shorter text.
  if (plain.size() <= 2) return {};
  return plain.substr(1, plain.size() - 2);
}

std::string de_crypt_string(std::string_view value, bool mode, engine::Random& random) {
  return mode ? scramble(value, random) : de_crypt_string(value);
}

std::string de_crypt_string(long long value, bool mode, engine::Random& random) {
  return de_crypt_string(std::to_string(value), mode, random);
}

std::optional<int> plain_number(std::string_view plain) {
  if (plain.empty()) return std::nullopt;
  // Needed because from_chars also takes a leading minus.
  for (char c : plain) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  long long n = 0;
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), n);
  // 2147483647 is the last value accepted; a run of digits too long even for long long is caught
  // by `ec`.
  if (ec != std::errc() || end != plain.data() + plain.size() || n > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace game
