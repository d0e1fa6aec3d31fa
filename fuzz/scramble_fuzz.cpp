// The save file's scrambler on arbitrary text: scrambling then descrambling gives back every
// character the table can hold, in order; descrambling anything a hand or a disk may have left
// in the file never fails and never makes more than one plain character per two.
//
//   scramble_fuzz -max_len=512 new_corpus/ fuzz/corpus/scramble/
#include "persistence/de_crypt_string.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "scramble_fuzz: %s\n", what);
  std::abort();
}

bool in_table(char c) {
  for (const game::scramble_code& e : game::scramble_table)
    if (e.plain == c) return true;
  return false;
}

bool code_character(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first bytes seed the padding, so every padding choice gets explored.
  uint64_t seed = 0;
  std::memcpy(&seed, data, size < sizeof seed ? size : sizeof seed);
  engine::Random random(seed);

  std::string kept;
  for (char c : text)
    if (in_table(c)) kept += c;

  const std::string scrambled = game::de_crypt_string(text, true, random);
  check(scrambled.size() == kept.size() * 2 + 4, "two characters per kept one, plus padding");
  for (char c : scrambled) check(code_character(c), "scrambled text is digits and capitals only");
  check(game::de_crypt_string(scrambled) == kept, "round trip");
  check(game::de_crypt_string(scrambled, false, random) == kept, "round trip through the mode switch");

  // Arbitrary text read as a scrambled value.
  const std::string plain = game::de_crypt_string(text);
  check(plain.size() * 2 + 4 <= size || plain.empty(), "at most one plain character per two");
  for (char c : plain) check(in_table(c), "descrambled text holds table characters only");
  if (const auto n = game::plain_number(plain)) {
    check(*n >= 0, "a plain number is never negative");
    const size_t first = plain.find_first_not_of('0');
    check(std::to_string(*n) == (first == std::string::npos ? "0" : plain.substr(first)), "a plain number reads its digits");
  }

  // Whole numbers, as progress values are saved.
  long long value = 0;
  if (size >= 8) std::memcpy(&value, data + size - 8, 8);
  const std::string number = game::de_crypt_string(value, true, random);
  std::string digits = std::to_string(value);
  if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
  check(game::de_crypt_string(number) == digits, "number round trip");
  if (value >= 0 && value <= 2147483647)
    check(game::plain_number(game::de_crypt_string(number)) == static_cast<int>(value), "number reads back");
  return 0;
}
