// The mascot types its pages a character at a time; a step must never split a UTF-8 sequence,
// or the text drawn in between is not valid UTF-8.
#include "pages/mascot_talk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MascotTyping, types_whole_utf8_sequences_and_ends_at_the_text) {
  struct Case {
    const char* text;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"AB", {"A", "AB", "AB"}},
      {"ATR\xC3\x81S", {"A", "AT", "ATR", "ATR\xC3\x81", "ATR\xC3\x81S"}},
      {"\xE2\x80\xA6!", {"\xE2\x80\xA6", "\xE2\x80\xA6!"}},           // three-byte ellipsis first
      {"a\xF0\x9F\x9A\x97", {"a", "a\xF0\x9F\x9A\x97", "a\xF0\x9F\x9A\x97"}},  // four bytes last
      {"", {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string shown;
    for (const std::string& want : c.steps) {
      shown = game::typed_one_more(shown, c.text);
      EXPECT_EQ(shown, want);
    }
  }
}

}  // namespace
