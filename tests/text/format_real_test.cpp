/*
 * Checks number formatting as a table of value, decimals, grouping, language and region against
 * the exact text. The region can override the language's separators, and the last test covers
 * values that have no digits to show.
 */
#include "text/format_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using game::format_real;

TEST(FormatReal, follows_the_language_and_region_of_the_device) {
  struct Case {
    double value;
    int decimals;
    bool grouping;
    const char* language;
    const char* region;
    const char* result;
  };
  // With no decimals the fraction is cut: -12.5 gives -12 and 0.999 gives 0. With decimals the
  // value is rounded, halves away from zero, so 2.125 gives 2.13. Rounding comes before grouping:
  // 999.996 becomes 1000.00 and only then gains its separator, 1,000.00. Region ch brings the
  // apostrophe and the point even for de, while au changes the grouping but leaves Italian its
  // decimal comma.
  const Case cases[] = {
      {1, 2, false, "en", "", "1.00"},
      {1, 2, false, "it", "", "1,00"},
      {999, 0, true, "en", "", "999"},
      {1000, 0, true, "en", "", "1,000"},
      {100000, 0, true, "en", "", "100,000"},
      {100000, 0, true, "it", "", "100 000"},
      {100000, 0, true, "it", "ch", "100'000"},
      {100000, 0, true, "en", "ch", "100'000"},
      {-12.5, 0, true, "en", "", "-12"},
      // Australia groups with a space and keeps the point.
      {1234567.5, 2, true, "en", "au", "1 234 567.50"},
      {1234567.5, 2, true, "it", "au", "1 234 567,50"},
      {1234.5, 2, true, "de", "ch", "1'234.50"},
      {1234.5, 2, true, "ja", "jp", "1,234.50"},
      {1234.5, 2, true, "fr", "fr", "1 234,50"},
      {1234.5, 2, false, "en", "us", "1234.50"},
      // Codes are compared in lower case whatever the platform reports.
      {1234.5, 2, true, "EN", "AU", "1 234.50"},
      // No separator in front of the first digit of three, six or nine digits.
      {123456, 0, true, "en", "", "123,456"},
      {123456789, 0, true, "en", "", "123,456,789"},
      {12345678, 0, true, "en", "", "12,345,678"},
      {0, 0, true, "en", "", "0"},
      {0.999, 0, false, "en", "", "0"},
      {2.125, 2, false, "en", "", "2.13"},
      {3.1, 2, false, "en", "", "3.10"},
      {1.999, 2, true, "en", "", "2.00"},
      {999.996, 2, true, "en", "", "1,000.00"},
      {-1234.567, 2, true, "en", "", "-1,234.57"},
      {51, 0, false, "es", "es", "51"},
      {4.25, 1, false, "en", "", "4.3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_real(c.value, c.decimals, c.grouping, {c.language, c.region}), c.result)
        << c.value << " " << c.decimals << " " << c.language << "_" << c.region;
  }
}

// Both NaN and infinity give an empty string, whatever the decimals.
TEST(FormatReal, not_a_number_gives_no_text) {
  EXPECT_EQ(format_real(std::nan(""), 2, true, {"en", ""}), "");
  EXPECT_EQ(format_real(std::numeric_limits<double>::infinity(), 0, true, {"en", ""}), "");
}
