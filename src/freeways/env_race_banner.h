// A start gantry: the board with its picture and, behind it, the start lights.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_race_banner : public env_father {
  VELQUORA_KIND(env_race_banner)
 public:
  int index = 0;

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
};

}  // namespace game
