/*
 * Picks the concrete classes behind the engine's interfaces and hands each over as a unique_ptr
 * the caller owns. For audio and services the headless flag decides between a twin and the real
 * thing. Unusable input does not stop a session: a locale or date that does not parse and a sound
 * bank that does not load each have a fallback.
 */
#include "platform/platform_factory.h"

#include "platform/achievements_service.h"
#include "platform/ini_storage.h"
#include "platform/device_audio.h"
#include "platform/recorded_audio.h"
#include "platform/save_sync.h"
#include "platform/system_services.h"

#include <SDL.h>

#include <iostream>

namespace platform {

std::unique_ptr<engine::Services> make_services(const ServiceOptions& o) {
  std::optional<engine::Locale> locale;
  std::optional<engine::Date> date;
  // The command line was checked already; a value that still does not parse means "the device's".
  if (!o.locale.empty()) locale = parse_locale(o.locale);
  if (!o.date.empty()) date = parse_date(o.date);
  if (o.headless)
    return std::make_unique<FixedServices>(locale ? *locale : system_locale(), date ? *date : local_today(), o.debug);
  // The optionals are passed on unresolved, while the headless twin above is given definite
  // values.
  return std::make_unique<SystemServices>(locale, date, o.debug);
}

std::unique_ptr<engine::AchievementsService> make_achievements() { return std::make_unique<DesktopAchievements>(); }

std::vector<std::string> take_opened_urls(engine::Services& services) {
  // For services other than the headless twin the cast gives null, and the list is empty.
  if (auto* fixed = dynamic_cast<FixedServices*>(&services)) return fixed->take_opened_urls();
  return {};
}

std::unique_ptr<engine::Audio> make_audio(bool headless, const std::string& data_dir) {
  std::string error;
  auto bank = SoundBank::from_manifest(data_dir, &error);
  if (!bank) {
    std::cerr << "velquora: " << error << "; playing without sound\n";
    bank = SoundBank{};
  }
  if (headless) return std::make_unique<RecordedAudio>(std::move(*bank));
  return make_device_audio(std::move(*bank));
}

std::unique_ptr<engine::IniStorage> make_storage(const std::string& folder) {
  SaveBackend backend = save_backend();
  return std::make_unique<IniFileStorage>(folder, std::move(backend.files), backend.writer_thread);
}

std::string default_save_dir() {
  char* p = SDL_GetPrefPath("Velquora", "Velquora");
  if (!p) return "";
  std::string s = p;
  // The string is SDL's allocation, so it is copied first and then released with SDL_free.
  SDL_free(p);
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace platform
