// Services of the operating system the game asks for, behind interfaces so a headless run and a
// test can set them.
#pragma once

#include <string>

namespace engine {

struct Locale {
  std::string language;  // lower case, e.g. "it"
  std::string region;    // lower case, e.g. "ch"; empty when unknown
};

struct Date {
  int day_of_year = 1;  // 1..366
  int year = 2026;
};

class Services {
 public:
  virtual ~Services() = default;
  virtual Locale locale() const = 0;
  virtual Date today() const = 0;
  // Opens a web address in the system browser (headless: only recorded).
  virtual void open_url(const std::string& url) = 0;
  virtual bool debug_run() const = 0;
  // Asks the program to end at the end of the frame.
  virtual void quit() = 0;
  virtual bool quit_requested() const = 0;
};

// The platform achievements service. The desktop has none: available() is false.
class AchievementsService {
 public:
  virtual ~AchievementsService() = default;
  virtual bool available() const = 0;
  virtual bool signed_in() const = 0;
  virtual void sign_in() = 0;
  virtual void post(const std::string& store_id) = 0;
  virtual void show_list() = 0;
};

}  // namespace engine
