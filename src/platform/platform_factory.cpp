#include "platform/platform_factory.h"

#include "platform/ini_storage.h"

#include <SDL.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cctype>

#if __has_include("platform/recorded_audio.h")
#include "platform/recorded_audio.h"
#define VELQUORA_HAVE_RECORDED_AUDIO 1
#endif
#if __has_include("platform/system_services.h")
#include "platform/system_services.h"
#define VELQUORA_HAVE_SYSTEM_SERVICES 1
#endif
#if __has_include("platform/openal_audio.h")
#include "platform/openal_audio.h"
#define VELQUORA_HAVE_OPENAL_AUDIO 1
#endif

namespace platform {

namespace {

#ifndef VELQUORA_HAVE_RECORDED_AUDIO
// Build scaffolding until the recording twin lands: keeps the start log and nothing else.
class ScaffoldAudio final : public engine::Audio {
 public:
  engine::SoundHandle play(int sound, double priority, bool loop, bool music) override {
    log_.push_back({sound, music, priority, loop, -1});
    return next_++;
  }
  engine::SoundHandle play_on(engine::EmitterHandle e, int sound, double priority, bool loop) override {
    log_.push_back({sound, false, priority, loop, e});
    return next_++;
  }
  void stop(engine::SoundHandle) override {}
  void stop_all() override {}
  bool is_playing(engine::SoundHandle) const override { return false; }
  void set_gain(engine::SoundHandle, double, double) override {}
  double gain(engine::SoundHandle) const override { return 0; }
  void set_pitch(engine::SoundHandle, double) override {}
  double pitch(engine::SoundHandle) const override { return 1; }
  void pause_all() override {}
  void resume_all() override {}
  void set_channel_count(int c) override { channels_ = c; }
  int channel_count() const override { return channels_; }
  void load_group(int) override {}
  void unload_group(int) override {}
  bool group_loaded(int) const override { return true; }
  engine::EmitterHandle create_emitter() override { return next_++; }
  void free_emitter(engine::EmitterHandle) override {}
  void emitter_position(engine::EmitterHandle, double, double, double) override {}
  void emitter_velocity(engine::EmitterHandle, double, double, double) override {}
  void emitter_gain(engine::EmitterHandle, double) override {}
  void emitter_pitch(engine::EmitterHandle, double) override {}
  void emitter_falloff(engine::EmitterHandle, double, double, double) override {}
  void listener_position(double, double, double) override {}
  void listener_velocity(double, double, double) override {}
  void listener_orientation(double, double, double, double, double, double) override {}
  void update_frame() override {}
  std::vector<engine::SoundStart> take_started() override {
    auto out = std::move(log_);
    log_.clear();
    return out;
  }

 private:
  std::vector<engine::SoundStart> log_;
  int next_ = 0, channels_ = 32;
};
#endif

#ifndef VELQUORA_HAVE_SYSTEM_SERVICES
// Build scaffolding until the system services land.
class ScaffoldServices final : public engine::Services {
 public:
  explicit ScaffoldServices(const ServiceOptions& o) : o_(o) {}
  engine::Locale locale() const override {
    std::string s = o_.locale.empty() ? (std::getenv("LANG") ? std::getenv("LANG") : "en_US") : o_.locale;
    engine::Locale l;
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    l.language = s.substr(0, s.find_first_of("_-.@"));
    if (auto u = s.find_first_of("_-"); u != std::string::npos) l.region = s.substr(u + 1, 2);
    return l;
  }
  engine::Date today() const override {
    engine::Date d;
    int y, m, day;
    if (!o_.date.empty() && std::sscanf(o_.date.c_str(), "%d-%d-%d", &y, &m, &day) == 3) {
      std::tm t{};
      t.tm_year = y - 1900;
      t.tm_mon = m - 1;
      t.tm_mday = day;
      t.tm_hour = 12;
      std::mktime(&t);
      d.day_of_year = t.tm_yday + 1;
      d.year = y;
      return d;
    }
    std::time_t now = std::time(nullptr);
    std::tm t = *std::localtime(&now);
    d.day_of_year = t.tm_yday + 1;
    d.year = t.tm_year + 1900;
    return d;
  }
  void open_url(const std::string& url) override { urls.push_back(url); }
  bool debug_run() const override { return o_.debug; }
  void quit() override { quit_ = true; }
  bool quit_requested() const override { return quit_; }
  std::vector<std::string> urls;

 private:
  ServiceOptions o_;
  bool quit_ = false;
};

class ScaffoldAchievements final : public engine::AchievementsService {
 public:
  bool available() const override { return false; }
  bool signed_in() const override { return false; }
  void sign_in() override {}
  void post(const std::string&) override {}
  void show_list() override {}
};
#endif

}  // namespace

std::unique_ptr<engine::Services> make_services(const ServiceOptions& o) {
  return std::make_unique<ScaffoldServices>(o);
}

std::unique_ptr<engine::AchievementsService> make_achievements() { return std::make_unique<ScaffoldAchievements>(); }

std::vector<std::string> take_opened_urls(engine::Services& services) {
  auto* s = dynamic_cast<ScaffoldServices*>(&services);
  if (!s) return {};
  auto out = std::move(s->urls);
  s->urls.clear();
  return out;
}

std::unique_ptr<engine::Audio> make_audio(bool headless, const std::string& data_dir) {
#if defined(VELQUORA_HAVE_OPENAL_AUDIO)
  if (!headless) {
    auto bank = SoundBank::from_manifest(data_dir);
    return std::make_unique<OpenalAudio>(bank ? std::move(*bank) : SoundBank{});
  }
#endif
#if defined(VELQUORA_HAVE_RECORDED_AUDIO)
  (void)headless;
  auto bank = SoundBank::from_manifest(data_dir);
  return std::make_unique<RecordedAudio>(bank ? std::move(*bank) : SoundBank{});
#else
  (void)headless;
  (void)data_dir;
  return std::make_unique<ScaffoldAudio>();
#endif
}

std::unique_ptr<engine::IniStorage> make_storage(const std::string& folder) {
  return std::make_unique<IniFileStorage>(folder);
}

std::string default_save_dir() {
  char* p = SDL_GetPrefPath("Velquora", "Velquora");
  if (!p) return "";
  std::string s = p;
  SDL_free(p);
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace platform
