// Locale, date, browser and the quit and debug flags: from the operating system in a window,
// fixed values in a headless run, and either one overridden by --locale and --date.
#pragma once

#include "engine/services.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// "--locale ll_RR" (also "ll" and "ll-RR"), both codes lower-cased.
std::optional<engine::Locale> parse_locale(const std::string& text, std::string* error = nullptr);
// "--date YYYY-MM-DD", a real calendar date.
std::optional<engine::Date> parse_date(const std::string& text, std::string* error = nullptr);
// One POSIX locale value ("it_CH.UTF-8", "sr_RS@latin", "it:en"); nullopt for "C", "POSIX",
// empty or unreadable ones.
std::optional<engine::Locale> locale_from_posix(const std::string& value);
// LANGUAGE, LC_ALL, LC_MESSAGES, LANG (the first that names a language), then SDL's preferred
// locales, then English. SDL alone would read only LANG and LANGUAGE.
engine::Locale system_locale();
int day_of_year(int year, int month, int day);
engine::Date local_today();

class SystemServices final : public engine::Services {
 public:
  // Without overrides the locale is read once here and the date on every call.
  SystemServices(std::optional<engine::Locale> locale, std::optional<engine::Date> date, bool debug);

  engine::Locale locale() const override { return locale_; }
  engine::Date today() const override;
  void open_url(const std::string& url) override;
  bool debug_run() const override { return debug_; }
  void quit() override { quit_ = true; }
  bool quit_requested() const override { return quit_; }

 private:
  engine::Locale locale_;
  std::optional<engine::Date> date_;
  bool debug_;
  bool quit_ = false;
};

// The headless twin: never starts a browser, only remembers what it was asked to open.
class FixedServices final : public engine::Services {
 public:
  FixedServices(engine::Locale locale, engine::Date date, bool debug);

  engine::Locale locale() const override { return locale_; }
  engine::Date today() const override { return date_; }
  void open_url(const std::string& url) override { urls_.push_back(url); }
  bool debug_run() const override { return debug_; }
  void quit() override { quit_ = true; }
  bool quit_requested() const override { return quit_; }

  // Oldest first.
  const std::vector<std::string>& opened_urls() const { return urls_; }
  std::vector<std::string> take_opened_urls();

 private:
  engine::Locale locale_;
  engine::Date date_;
  bool debug_;
  bool quit_ = false;
  std::vector<std::string> urls_;
};

}  // namespace platform
