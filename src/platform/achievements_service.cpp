#include "platform/achievements_service.h"

namespace platform {

// The desktop has no achievements service; posting goes nowhere and the game keeps its own
// record in the save file.
bool DesktopAchievements::available() const { return false; }
bool DesktopAchievements::signed_in() const { return false; }
void DesktopAchievements::sign_in() {}
void DesktopAchievements::post(const std::string&) {}
void DesktopAchievements::show_list() {}

}  // namespace platform
