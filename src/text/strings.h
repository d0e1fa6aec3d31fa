// The game's texts in English, Italian and Spanish, keyed by text id. Each language is one
// editable file in src/text/lang/ (the rules for editors are at the top of each file), built
// into the program as a string and read once, on first use.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace game {

struct language_file {
  std::map<int, std::string> texts;  // by id, with "{END}" markers already removed
  std::vector<std::string> problems; // lines that break the rules, "line N: why"
};

// Reads the text of a language file.
language_file parse_language_file(std::string_view source);

// The built-in file of "en", "it" or "es"; nullptr for any other code.
const language_file* built_in_language(std::string_view language);

// 0 for "en", 1 for "it", 2 for "es" (and 0 for any other code): the order of the languages in
// the settings and of the frames of every picture that carries words.
int language_index(std::string_view language);

// The text of `id` in `language`, with the credits' year range ending at `current_year`. An id
// or a language that the table does not have gives no text.
std::string strings(int id, std::string_view language, int current_year);

// The same in the game's current language, dated by the platform's calendar.
std::string strings(engine::World& world, int id);

}  // namespace game
