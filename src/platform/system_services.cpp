/*
 * Supplies the game's locale and date, either parsed from override text or taken from the system.
 * Locale text from the command line, the environment and SDL all passes through split_locale, so
 * the same shape rules and lower-casing apply to each source. Dates are held as a day of the year
 * counted from 1, plus the year, whether parsed or read from the clock. The service classes at the
 * end hand these values to the game.
 */
#include "platform/system_services.h"

#include "platform/os.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {

// True for an empty string, so callers check the length themselves. The cast matters because
// isalpha is undefined for negative char values, which UTF-8 bytes can be.
bool all_letters(const std::string& s) {
  for (char c : s) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool all_alnum(const std::string& s) {
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "it", "it_CH", "it-ch": a language of 2 or 3 letters and an optional region of 2 letters or
// 3 digits ("es_419").
std::optional<engine::Locale> split_locale(const std::string& text) {
  const size_t cut = text.find_first_of("_-");
  engine::Locale l;
  l.language = lower(text.substr(0, cut));
  l.region = cut == std::string::npos ? "" : lower(text.substr(cut + 1));
  if (l.language.size() < 2 || l.language.size() > 3 || !all_letters(l.language)) return std::nullopt;
  // A separator promises a region, so "it_" is refused while plain "it" passes with an empty one.
  if (cut != std::string::npos && (l.region.size() < 2 || l.region.size() > 3 || !all_alnum(l.region))) {
    return std::nullopt;
  }
  return l;
}

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table unchecked.
int days_in_month(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : days[month - 1];
}

}  // namespace

std::optional<engine::Locale> parse_locale(const std::string& text, std::string* error) {
  auto l = split_locale(text);
  if (!l && error) *error = "bad locale \"" + text + "\": expected ll_RR, for example it_CH";
  return l;
}

std::optional<engine::Locale> locale_from_posix(const std::string& value) {
  // "it_CH.UTF-8@euro"; LANGUAGE may list several, "it_CH:en": the first one counts.
  std::string s = value.substr(0, value.find(':'));
  // Cuts encoding and modifier, whichever comes first: "it_CH.UTF-8@euro" becomes "it_CH", which
  // splits into "it" and "ch".
  s = s.substr(0, s.find_first_of(".@"));
  if (s.empty() || s == "C" || s == "POSIX") return std::nullopt;
  return split_locale(s);
}

engine::Locale system_locale() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    // A value that names no language, such as "C", doesn't end the search; the next variable is
    // tried.
    if (auto l = locale_from_posix(value)) return *l;
  }
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    std::optional<engine::Locale> found;
    if (list[0].language) {
      std::string text = list[0].language;
      if (list[0].country) text += std::string("_") + list[0].country;
      found = split_locale(text);
    }
    // The list is ours to free, and found already holds its own copies of the strings.
    SDL_free(list);
    if (found) return *found;
  }
  return {"en", ""};
}

// Adds the full months before this one to the day: 1 March 2024 gives 1 + 31 + 29 = 61.
int day_of_year(int year, int month, int day) {
  int n = day;
  for (int m = 1; m < month; ++m) n += days_in_month(year, m);
  return n;
}

std::optional<engine::Date> parse_date(const std::string& text, std::string* error) {
  auto fail = [&]() -> std::optional<engine::Date> {
    if (error) *error = "bad date \"" + text + "\": expected a real date as YYYY-MM-DD";
    return std::nullopt;
  };
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return fail();
  // With each of these characters known to be a digit, the stoi calls below can't throw or accept
  // a sign.
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return fail();
  }
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  // The month's range is tested before days_in_month uses it. 2023-02-29 fails here, as 29 exceeds
  // 28.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return fail();
  return engine::Date{day_of_year(year, month, day), year};
}

engine::Date local_today() {
  const std::time_t now = std::time(nullptr);
  const std::tm t = local_time(now);
  // tm_yday counts from 0 and tm_year from 1900.
  return {t.tm_yday + 1, t.tm_year + 1900};
}

SystemServices::SystemServices(std::optional<engine::Locale> locale, std::optional<engine::Date> date, bool debug)
    : locale_(locale ? *locale : system_locale()), date_(date), debug_(debug) {}

// Without an override the clock is read anew, so the date can change during a run.
engine::Date SystemServices::today() const { return date_ ? *date_ : local_today(); }

void SystemServices::open_url(const std::string& url) { SDL_OpenURL(url.c_str()); }

FixedServices::FixedServices(engine::Locale locale, engine::Date date, bool debug)
    : locale_(std::move(locale)), date_(date), debug_(debug) {}

// The swap empties the record, so each address is handed out once.
std::vector<std::string> FixedServices::take_opened_urls() {
  std::vector<std::string> out;
  out.swap(urls_);
  return out;
}

}  // namespace platform
