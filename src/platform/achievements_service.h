// The platform achievements service as the desktop has it: none. It says so, and the game then
// shows its own popup and its own list of the ten achievements.
#pragma once

#include "engine/services.h"

namespace platform {

class DesktopAchievements final : public engine::AchievementsService {
 public:
  bool available() const override;
  bool signed_in() const override;
  void sign_in() override;
  void post(const std::string& store_id) override;
  void show_list() override;
};

}  // namespace platform
