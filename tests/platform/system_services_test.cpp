#include "platform/achievements_service.h"
#include "platform/system_services.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace platform;

namespace {

// Sets locale variables for one test and puts the old values back.
class Environment {
 public:
  // Clears the four variables before setting the test's own, so the locale of the machine running
  // the tests cannot leak in. Names outside these four are not saved and would stay set
  // afterwards.
  explicit Environment(const std::map<std::string, const char*>& values) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* old = std::getenv(name);
      // Copies the text before the variable is unset, because getenv's pointer may not survive a
      // change. An unset variable is kept as nullopt, apart from one set to an empty string, so
      // both come back as they were.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      test::unset_env(name);
    }
    for (const auto& [name, value] : values) test::set_env(name, value);
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        test::set_env(name, *value);
      } else {
        test::unset_env(name);
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST(SystemServices, locale_values_split_into_lower_case_language_and_region) {
  // The encoding after the dot and the modifier after @ are dropped, and case is folded. From a
  // colon-separated list the first entry counts: "it:en_US" gives "it" with no region, not "us".
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"it_CH.UTF-8", "it", "ch"}, {"es_ES@euro", "es", "es"}, {"en_AU", "en", "au"},
      {"it:en_US", "it", ""},      {"es_419.UTF-8", "es", "419"}, {"PT_br", "pt", "br"},
  };
  for (const auto& [text, language, region] : cases) {
    auto l = locale_from_posix(text);
    ASSERT_TRUE(l) << text;
    EXPECT_EQ(l->language, language) << text;
    EXPECT_EQ(l->region, region) << text;
  }
  // "C" and "POSIX" name no language, with or without an encoding. The others fail on form: a
  // single letter, a digit in the language, a one-letter region.
  for (const char* bad : {"", "C", "POSIX", "C.UTF-8", "x", "1t_CH", "it_C"}) EXPECT_FALSE(locale_from_posix(bad)) << bad;
}

// The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. A value that is empty, "C" or "POSIX" does not
// end the search: with LC_ALL=C and LC_MESSAGES=es_AR the result is es and ar.
TEST(SystemServices, the_first_locale_variable_that_names_a_language_wins) {
  struct Case {
    std::map<std::string, const char*> env;
    const char* language;
    const char* region;
  };
  const Case cases[] = {
      {{{"LANGUAGE", "es_ES"}, {"LC_ALL", "it_IT.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "es", "es"},
      {{{"LANGUAGE", ""}, {"LC_ALL", "it_CH.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "it", "ch"},
      {{{"LC_ALL", "C"}, {"LC_MESSAGES", "es_AR"}, {"LANG", "en_US"}}, "es", "ar"},
      {{{"LC_ALL", "POSIX"}, {"LANG", "it_IT.UTF-8"}}, "it", "it"},
  };
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so each case starts from cleared variables.
    Environment env(c.env);
    const engine::Locale l = system_locale();
    EXPECT_EQ(l.language, c.language);
    EXPECT_EQ(l.region, c.region);
    EXPECT_EQ(SystemServices(std::nullopt, std::nullopt, false).locale().language, c.language);
  }
}

// The option is stricter than the environment: it takes a hyphen or an underscore but refuses the
// encoding in "it_CH.UTF-8", which locale_from_posix accepts.
TEST(SystemServices, locale_option_accepts_ll_rr_and_explains_bad_input) {
  auto l = parse_locale("it_CH");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->language, "it");
  EXPECT_EQ(l->region, "ch");
  EXPECT_EQ(parse_locale("ES")->region, "");
  EXPECT_EQ(parse_locale("en-au")->region, "au");
  for (const char* bad : {"", "italian", "it_", "it_CH.UTF-8", "i", "it CH"}) {
    // A new string for each input, so a message left from the one before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(parse_locale(bad, &error)) << bad;
    EXPECT_NE(error.find("ll_RR"), std::string::npos) << error;
  }
  // The environment names Italian here, so region "mx" can come only from the option.
  Environment env(std::map<std::string, const char*>{{"LANG", "it_IT.UTF-8"}});
  EXPECT_EQ(SystemServices(parse_locale("es_MX"), std::nullopt, false).locale().region, "mx");
}

TEST(SystemServices, date_option_takes_real_dates_only) {
  // Day 60 is 29 February in a leap year (31 + 29) and 1 March in others (31 + 28 + 1). 2000 is a
  // leap year, being divisible by 400, while 1900 below is not.
  const std::tuple<const char*, int, int> good[] = {
      {"2026-01-01", 1, 2026}, {"2024-02-29", 60, 2024}, {"2023-03-01", 60, 2023},
      {"2024-12-31", 366, 2024}, {"2026-12-31", 365, 2026}, {"2000-02-29", 60, 2000},
  };
  for (const auto& [text, day, year] : good) {
    auto d = parse_date(text);
    ASSERT_TRUE(d) << text;
    EXPECT_EQ(d->day_of_year, day) << text;
    EXPECT_EQ(d->year, year) << text;
  }
  for (const char* bad : {"2023-02-29", "1900-02-29", "2026-13-01", "2026-04-31", "2026-00-10", "2026-1-05",
                          "26-01-05", "2026/01/05", "abcd-ef-gh", "0000-01-01"}) {
    std::string error;
    EXPECT_FALSE(parse_date(bad, &error)) << bad;
    EXPECT_NE(error.find("YYYY-MM-DD"), std::string::npos) << error;
  }
  // 1 February is day 31 + 1 = 32. The third argument comes back as debug_run().
  SystemServices fixed_date(engine::Locale{"en", ""}, parse_date("2026-02-01"), true);
  EXPECT_EQ(fixed_date.today().day_of_year, 32);
  EXPECT_TRUE(fixed_date.debug_run());
  const engine::Date now = SystemServices(engine::Locale{"en", ""}, std::nullopt, false).today();
  EXPECT_EQ(now.year, local_today().year);
  EXPECT_GE(now.day_of_year, 1);
  EXPECT_LE(now.day_of_year, 366);
}

// opened_urls() leaves the list in place, while take_opened_urls() hands it over in order and
// empties it. quit() just sets a flag for the test to read.
TEST(FixedServices, records_addresses_instead_of_opening_them_and_keeps_the_flags) {
  FixedServices s({"it", "ch"}, {32, 2026}, false);
  EXPECT_EQ(s.locale().region, "ch");
  EXPECT_EQ(s.today().day_of_year, 32);
  s.open_url("https://example.org/news");
  s.open_url("https://example.org/rate");
  EXPECT_EQ(s.opened_urls().size(), 2u);
  EXPECT_EQ(s.take_opened_urls(), (std::vector<std::string>{"https://example.org/news", "https://example.org/rate"}));
  EXPECT_TRUE(s.take_opened_urls().empty());
  EXPECT_FALSE(s.quit_requested());
  s.quit();
  EXPECT_TRUE(s.quit_requested());
  EXPECT_FALSE(s.debug_run());
}

TEST(DesktopAchievements, the_desktop_has_no_service) {
  DesktopAchievements a;
  a.sign_in();
  a.post("achievement_0");
  a.show_list();
  EXPECT_FALSE(a.available());
  EXPECT_FALSE(a.signed_in());
}
