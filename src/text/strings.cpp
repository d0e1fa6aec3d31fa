/*
 * Parses the embedded language texts into tables from id to text and answers lookups from them.
 * The parser does not stop at a bad line: it notes the problem and goes on, so one mistake costs
 * one text. A lookup copies the text out of its table and fills in placeholders on the copy. The
 * overload that takes a world reads the language from the game state and the year from the
 * platform, then calls the plain one.
 */
#include "text/strings.h"

#include "engine/world.h"
#include "state/game.h"

#include <charconv>

namespace game {

namespace {

// Each file opens and closes the raw string itself, so it stays one plain text for editors.
constexpr std::string_view english_source =
#include "text/lang/english.inc"
    ;
constexpr std::string_view italian_source =
#include "text/lang/italian.inc"
    ;
constexpr std::string_view spanish_source =
#include "text/lang/spanish.inc"
    ;

constexpr std::string_view end_marker = "{END}";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The search resumes after the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, since an empty string matches everywhere and the loop
// would not end.
void replace_all(std::string& text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

language_file parse_language_file(std::string_view source) {
  language_file out;
  int line_number = 0;
  while (!source.empty()) {
    const size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    // Without the npos case, end + 1 would wrap to 0 and the last line would be read forever.
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    ++line_number;
    const std::string where = "line " + std::to_string(line_number) + ": ";
    // Must come before the check for a trailing blank, which counts '\r' as one and would reject
    // each line of a file with CRLF endings.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    size_t first = 0;
    while (first < line.size() && is_blank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;
    if (first != 0) {
      out.problems.push_back(where + "a text line starts with its id in the first column");
      continue;
    }
    // The marker lets a text end in a space: "5:Hi {END}" passes this check and is stored as "Hi
    // ".
    if (is_blank(line.back())) {
      out.problems.push_back(where + "ends in a space; end the text with " + std::string(end_marker));
      continue;
    }

    int id = -1;
    auto [id_end, ec] = std::from_chars(line.data(), line.data() + line.size(), id);
    size_t colon = static_cast<size_t>(id_end - line.data());
    while (colon < line.size() && line[colon] == ' ') ++colon;
    // from_chars accepts a minus sign, so negative ids are refused here. Spaces may stand before
    // the colon, but what follows it is kept as written.
    if (ec != std::errc() || id < 0 || colon >= line.size() || line[colon] != ':') {
      out.problems.push_back(where + "expected \"ID :TEXT\"");
      continue;
    }
    std::string text(line.substr(colon + 1));
    if (text.size() >= end_marker.size() && text.compare(text.size() - end_marker.size(), end_marker.size(), end_marker) == 0)
      text.resize(text.size() - end_marker.size());
    // One marker at the end is already cut, so a marker found now is misplaced or doubled, and the
    // line is dropped.
    if (text.find(end_marker) != std::string::npos) {
      out.problems.push_back(where + std::string(end_marker) + " belongs only at the end of a text");
      continue;
    }
    // emplace does not overwrite, so the first text given for an id stays.
    if (!out.texts.emplace(id, std::move(text)).second)
      out.problems.push_back(where + "text " + std::to_string(id) + " is given twice");
  }
  return out;
}

const language_file* built_in_language(std::string_view language) {
  // The first call parses all three languages, whichever is asked for. The tables are static, so
  // the returned pointers stay valid while the program runs.
  static const language_file english = parse_language_file(english_source);
  static const language_file italian = parse_language_file(italian_source);
  static const language_file spanish = parse_language_file(spanish_source);
  if (language == "en") return &english;
  if (language == "it") return &italian;
  if (language == "es") return &spanish;
  return nullptr;
}

int language_index(std::string_view language) {
  if (language == "it") return 1;
  if (language == "es") return 2;
  return 0;
}

std::string strings(int id, std::string_view language, int current_year) {
  const language_file* file = built_in_language(language);
  if (!file) return {};
  auto it = file->texts.find(id);
  if (it == file->texts.end()) return {};
  std::string text = it->second;
  // Placeholders are looked for only in text 70; in other texts they would show as written.
  if (id == 70) {
    replace_all(text, "{VERSION}", VELQUORA_VERSION);
    replace_all(text, "{YEAR}", std::to_string(current_year));
  }
  return text;
}

std::string strings(engine::World& world, int id) {
  return strings(id, state(world).language, world.services().today().year);
}

}  // namespace game
