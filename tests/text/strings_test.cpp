/*
 * Checks the built-in English, Italian and Spanish texts and the parser that reads them. The first
 * tests hold the files to a fixed id list and compare each translation with English in structure:
 * line breaks, placeholders and the characters at both ends. Later ones compare exact wording, the
 * layout of long texts and the year put into the credits. The last feeds the parser a small file
 * with deliberate mistakes. The helpers at the top treat # as the line break and braces as
 * placeholders.
 */
#include "text/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using game::built_in_language;
using game::parse_language_file;
using game::strings;

namespace {

// Tests that loop over this list cover a new language as soon as it is added, but the translation
// checks below name it and es themselves.
const char* const languages[] = {"en", "it", "es"};

// The full id list, with its gaps. A text added to or removed from the language files needs the
// same change here, since the sets are compared for equality. Id 18 is one of the gaps and 1040
// lies just past the last range; the test for unknown ids relies on both.
std::set<int> expected_ids() {
  std::set<int> ids = {0};
  for (int id : {9,  10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 52, 53, 54,
                 55, 56, 61, 62, 63, 64, 65, 66, 68, 69, 70, 71, 72, 74, 75, 76, 77, 78, 79, 80, 82, 83,
                 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 98, 99})
    ids.insert(id);
  const std::pair<int, int> ranges[] = {{100, 139}, {200, 214}, {300, 320}, {400, 405}, {410, 418}, {420, 421},
                                        {500, 510}, {601, 610}, {700, 714}, {800, 803}, {820, 821}, {840, 851},
                                        {1000, 1039}};
  for (auto [from, to] : ranges)
    for (int id = from; id <= to; ++id) ids.insert(id);
  return ids;
}

// Keeps empty lines, so A##B gives A, an empty line and B. Text without # comes back as one line,
// and a # at the end adds an empty last line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// A multiset ignores order but keeps repeats: a translation may move a placeholder within the
// sentence but may not drop or double one. An opening brace that is never closed takes the rest of
// the text, so it shows up as a mismatch.
std::multiset<std::string> placeholders(const std::string& text) {
  std::multiset<std::string> out;
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    out.insert(text.substr(open, close == std::string::npos ? std::string::npos : close - open + 1));
  }
  return out;
}

// The spaces, quote marks and breaks at either end of a fragment are what the joins rely on.
std::string leading_edge(const std::string& text) {
  // When the text has nothing but edge characters the search finds no end, and the whole text is
  // returned.
  return text.substr(0, text.find_first_not_of(" '#"));
}
// For a text ending in THE ' this returns the space and the quote.
std::string trailing_edge(const std::string& text) {
  const size_t last = text.find_last_not_of(" '#");
  return last == std::string::npos ? text : text.substr(last + 1);
}

}  // namespace

TEST(Strings, every_language_file_follows_the_rules_and_holds_exactly_the_game_ids) {
  const std::set<int> expected = expected_ids();
  for (const char* language : languages) {
    const game::language_file* file = built_in_language(language);
    ASSERT_NE(file, nullptr) << language;
    // The first problem is read only when there is one, because the message is built from a list
    // that may be empty.
    EXPECT_TRUE(file->problems.empty()) << language << ": " << (file->problems.empty() ? "" : file->problems[0]);
    std::set<int> ids;
    for (const auto& [id, text] : file->texts) {
      ids.insert(id);
      EXPECT_FALSE(text.empty()) << language << " " << id;
    }
    // Equality catches a missing id as well as an extra one.
    EXPECT_EQ(ids, expected) << language;
  }
}

TEST(Strings, translations_keep_breaks_placeholders_and_fragment_edges) {
  const game::language_file& english = *built_in_language("en");
  for (const char* language : {"it", "es"}) {
    const game::language_file& other = *built_in_language(language);
    for (const auto& [id, text] : english.texts) {
      auto it = other.texts.find(id);
      // Leaves the test before a missing entry is dereferenced on the next line.
      ASSERT_NE(it, other.texts.end()) << language << " " << id;
      const std::string& translated = it->second;
      // An equal number of breaks means the translation fills as many lines as the English text.
      EXPECT_EQ(std::count(text.begin(), text.end(), '#'), std::count(translated.begin(), translated.end(), '#'))
          << language << " " << id << ": " << translated;
      EXPECT_EQ(placeholders(text), placeholders(translated)) << language << " " << id;
      EXPECT_EQ(leading_edge(text), leading_edge(translated)) << language << " " << id;
      EXPECT_EQ(trailing_edge(text), trailing_edge(translated)) << language << " " << id;
    }
  }
}

TEST(Strings, texts_match_in_all_three_languages) {
  struct Row {
    int id;
    const char* en;
    const char* it;
    const char* es;
  };
  // Rows 90 to 93 do not pair up by literal meaning: English MEDIUM goes with BASSA and BAJA, and
  // HIGH with MEDIA. Id 82 has plus signs where its spaces would be, and they belong to the
  // expected text.
  const Row rows[] = {
      {20, "BACK", "IND.", "ATRÁS"},
      {41, "SCORE: ", "PUNTI: ", "PUNTOS: "},
      {42, "AVOIDED: ", "VEIC. EVITATI: ", "EVITADOS: "},
      {43, "DESTROYED: ", "VEIC. DISTRUTTI: ", "DESTRUIDOS: "},
      {44, "TIME (s): ", "TEMPO (S): ", "TIEMPO (s): "},
      {54, "YES", "SÌ", "SÍ"},
      {80, "LEVEL UP!", "NUOVO LIVEL. EXP!", "¡NUEVO NIVEL DE EXP!"},
      {82, "Check+out+this+free+game+for+Android+and+Windows+Phone",
       "Provate+questo+gioco+gratuito+per+Android+e+Windows+Phone",
       "Probáis+este+juego+gratuito+para+Android+y+Windows+Phone"},
      {90, "LOW", "BASSISSIMA", "MUY BAJA"},
      {91, "MEDIUM", "BASSA", "BAJA"},
      {92, "HIGH", "MEDIA", "MEDIA"},
      {93, "ULTRA", "ALTA", "ALTA"},
      {1000, "AVOID 50 VEHICLES IN ONE RUN", "EVITA 50 VEICOLI DIFILATO", "ESQUIVA 50 VEHÍCULOS EN SEGUIDA"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(strings(r.id, "en", 2026), r.en) << r.id;
    EXPECT_EQ(strings(r.id, "it", 2026), r.it) << r.id;
    EXPECT_EQ(strings(r.id, "es", 2026), r.es) << r.id;
  }
}

TEST(Strings, english_fragments_are_exact) {
  struct Row {
    int id;
    const char* text;
  };
  // A doubled backslash here is a single one in the text. Ids 75 and 76 fit around a name: the
  // first ends with an opening quote, the second starts with the closing one.
  const Row rows[] = {
      {14, "MORE..."},
      {61, "YOU DON'T HAVE ENOUGH TOKENS!#DO YOU WANT TO GET SOME#MORE NOW?"},
      {64, "YOU ALREADY OWN THE '"},
      {72, "AT THE#WHEEL"},
      {75, "ARE YOU SURE YOU WANT TO UNLOCK#THE '"},
      {76, "' AT THE PRICE OF#"},
      {77, "ARE YOU SURE YOU WANT TO APPLY#THIS COLOR AT THE PRICE OF#"},
      {78, "ARE YOU SURE YOU WANT TO OBTAIN#THIS POWER-UP AT THE PRICE#OF "},
      {85, "FREE AT#RANK "},
      {87, "ARE YOU SURE YOU WANT TO UNLOCK THIS FREEWAY AT THE PRICE OF "},
      {135, "JUST UN\\LUCKY"},
      {131, "FELINE'S REFLEX"},
      {214, "DARK MATTER"},
      {314, "LAUNCH 3 ROCKETS AT 30° FROM EACH OTHER"},
      {509, "DEAD OR ALIVE?"},
      {604, "HIT A CARAVAN WITH A ROCKET\\MISSILE"},
      {714, "IN THE SKY"},
      {1019, "DESTROY 250 VEHICLES IN ONE RUN"},
      {1028, "DESTROY 10 VEHICLES IN 3 SECONDS"},
      {1029, "DESTROY 11 OR MORE VEHICLES IN 3 SECONDS"},
      {1034, "AVOID ANY DAMAGE FOR 300 SECONDS"},
      {1039, "AVOID ANY POWER-UP FOR 330 SECONDS"},
  };
  for (const Row& r : rows) EXPECT_EQ(strings(r.id, "en", 2026), r.text) << r.id;
}

// English is compared word for word; the translations only have to show the same pattern of filled
// and empty lines.
TEST(Strings, rating_question_shows_three_lines_with_an_empty_line_after_the_first) {
  const std::vector<std::string> expected = {"THANK YOU FOR PLAYING!", "", "WOULD YOU LIKE TO RATE", "VELQUORA?"};
  EXPECT_EQ(lines_of(strings(79, "en", 2026)), expected);
  for (const char* language : {"it", "es"}) {
    const std::vector<std::string> lines = lines_of(strings(79, language, 2026));
    ASSERT_EQ(lines.size(), 4u) << language;
    EXPECT_FALSE(lines[0].empty());
    EXPECT_TRUE(lines[1].empty());
    EXPECT_FALSE(lines[2].empty());
    EXPECT_FALSE(lines[3].empty());
  }
}

TEST(Strings, credits_are_dated_when_fetched_and_laid_out_in_blocks) {
  struct Row {
    const char* language;
    const char* version;
    const char* first_heading;
    const char* translation_heading;
  };
  const Row rows[] = {
      {"en", "Version: 1.2.1", "Design, Programming and Art by:", "Spanish Tranlastion by:"},
      {"it", "Versione: 1.2.1", "Progettazione, programmazione e disegni di:", "Traduzione in Spagnolo di:"},
      {"es", "Versión: 1.2.1", "Proyecto, programación y dibujos:", "Traducción en español:"},
  };
  for (const Row& r : rows) {
    const std::vector<std::string> lines = lines_of(strings(70, r.language, 2031));
    // Guards the fixed indexes up to 7 used below.
    ASSERT_GE(lines.size(), 8u) << r.language;
    EXPECT_EQ(lines[0], "Velquora");
    EXPECT_EQ(lines[1], r.version);
    EXPECT_EQ(lines[2], "");
    EXPECT_NE(lines[3].find("2014-2031"), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find("Quorafox Studio"), std::string::npos) << lines[3];
    EXPECT_FALSE(lines[4].empty());
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], r.first_heading);
    EXPECT_NE(std::find(lines.begin(), lines.end(), r.translation_heading), lines.end()) << r.language;
    // Six blocks, each a heading and its names, separated by one empty line.
    EXPECT_EQ(std::count(lines.begin() + 7, lines.end(), ""), 5) << r.language;
    // 6 headings, 1 + 1 + 1 + 5 + 1 + 1 names, 5 separators.
    EXPECT_EQ(lines.size() - 7, 6u + 10u + 5u) << r.language;
  }
  // Asking again with another year must give that year, so a text dated by an earlier call cannot
  // be reused.
  EXPECT_NE(strings(70, "en", 2040).find("2014-2040"), std::string::npos);
}

// Page 1 is id 410 and page 9 is id 418. Searching backwards from position 0 can match only at the
// start, so a result of 0 means the caption begins with the prefix.
TEST(Strings, guide_captions_carry_their_page_count) {
  for (const char* language : languages) {
    for (int page = 1; page <= 9; ++page) {
      const std::string prefix = std::to_string(page) + "/9 - ";
      EXPECT_EQ(strings(409 + page, language, 2026).rfind(prefix, 0), 0u) << language << " " << 409 + page;
    }
  }
}

TEST(Strings, unknown_ids_and_languages_give_no_text) {
  EXPECT_EQ(strings(18, "en", 2026), "");
  EXPECT_EQ(strings(1040, "it", 2026), "");
  EXPECT_EQ(strings(-1, "es", 2026), "");
  EXPECT_EQ(strings(10, "fr", 2026), "");
  EXPECT_EQ(strings(10, "", 2026), "");
  // Language codes are matched exactly, with no folding of capitals.
  EXPECT_EQ(built_in_language("EN"), nullptr);
}

TEST(Strings, parser_keeps_marked_spaces_and_reports_broken_lines) {
  // Only 1, 2, 3 and 9 survive. Spaces after the colon belong to the text, the carriage return
  // does not, and {END} marks where trailing spaces stop. Id 9 has an empty text, which is
  // accepted, and its line needs no final newline.
  const game::language_file file = parse_language_file(
      "# a comment with a # and 12 :NOT A TEXT\n"
      "\n"
      "1       :PLAIN\n"
      "2:  LEADING\r\n"
      "3       :TRAILING  {END}\n"
      "4       :LOST SPACE \n"
      "   5    :INDENTED\n"
      "six     :NO ID\n"
      "7       NO COLON\n"
      "1       :AGAIN\n"
      "8       :IN{END}SIDE\n"
      "9       :");
  EXPECT_EQ(file.texts.size(), 4u);
  // The second line for id 1 is reported and does not replace the first text.
  EXPECT_EQ(file.texts.at(1), "PLAIN");
  EXPECT_EQ(file.texts.at(2), "  LEADING");
  EXPECT_EQ(file.texts.at(3), "TRAILING  ");
  EXPECT_EQ(file.texts.at(9), "");
  ASSERT_EQ(file.problems.size(), 6u);
  EXPECT_EQ(file.problems[0].rfind("line 6:", 0), 0u) << file.problems[0];
  EXPECT_EQ(file.problems[1].rfind("line 7:", 0), 0u) << file.problems[1];
  EXPECT_EQ(file.problems[2].rfind("line 8:", 0), 0u) << file.problems[2];
  EXPECT_EQ(file.problems[3].rfind("line 9:", 0), 0u) << file.problems[3];
  EXPECT_EQ(file.problems[4].rfind("line 10:", 0), 0u) << file.problems[4];
  EXPECT_EQ(file.problems[5].rfind("line 11:", 0), 0u) << file.problems[5];
}
