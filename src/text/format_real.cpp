/*
 * Builds the text of a number from three pieces: a sign, a whole part and a fraction, the last two
 * printed as integers. The separators come from the lower-cased language code first, and the
 * region code may then replace them. The fraction is worked out before the whole part is printed,
 * because rounding it can carry one into the whole part.
 */
#include "text/format_real.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace game {

namespace {

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Languages that write 1,000.5; the rest of the world writes 1 000,5.
constexpr std::array<std::string_view, 19> point_languages = {
    "en", "ar", "zh", "ja", "ko", "hi", "ga", "he", "sw", "ms",
    "ur", "mt", "mn", "ne", "tl", "ta", "si", "sn", "nd",
};

// Exact, as std::to_chars would be, which some standard libraries lack for floating point.
std::string digits_of(double whole) { return fmt::format("{:.0f}", whole); }

}  // namespace

std::string format_real(double value, int decimals, bool grouping, const engine::Locale& device) {
  if (!std::isfinite(value)) return {};
  const std::string language = lower(device.language);
  const std::string region = lower(device.region);

  std::string_view decimal_separator = ",";
  std::string_view group_separator = " ";
  if (std::find(point_languages.begin(), point_languages.end(), language) != point_languages.end()) {
    decimal_separator = ".";
    group_separator = ",";
  }
  // The region wins over the language: "en" with "AU" gives 1 000.5, and "de" with "CH" gives
  // 1'000.5.
  if (region == "au") {
    group_separator = " ";
  } else if (region == "ch") {
    decimal_separator = ".";
    group_separator = "'";
  }

  const std::string sign = value < 0 ? "-" : "";
  const double magnitude = std::fabs(value);
  double whole = std::floor(magnitude);
  std::string fraction;
  if (decimals > 0) {
    // Ten to the 15th is below 2 to the 53rd, so the scaled fraction is still an integer that a
    // double holds exactly.
    decimals = std::min(decimals, 15);
    const double scale = std::pow(10.0, decimals);
    double scaled = std::round((magnitude - whole) * scale);
    if (scaled >= scale) {  // 1.999 with two decimals is 2.00
      whole += 1;
      scaled = 0;
    }
    fraction = digits_of(scaled);
    // Restores leading zeros lost by printing an integer: 1.05 with two decimals scales to 5,
    // printed "5" and padded to "05".
    fraction.insert(0, static_cast<size_t>(decimals) - std::min(fraction.size(), static_cast<size_t>(decimals)), '0');
  }

  std::string digits = digits_of(whole);
  if (grouping) {
    std::string grouped;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
      // Counts from the right end: seven digits get a separator before indexes 1 and 4, as in
      // 1,234,567. The test on i keeps a six-digit number from starting with one.
      if (i > 0 && (n - i) % 3 == 0) grouped += group_separator;
      grouped += digits[i];
    }
    digits = std::move(grouped);
  }

  std::string out = sign + digits;
  if (decimals > 0) {
    out += decimal_separator;
    out += fraction;
  }
  return out;
}

}  // namespace game
