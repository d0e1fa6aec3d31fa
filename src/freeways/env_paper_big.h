// A sheet of lined paper lying on the desk.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_paper_big : public env_father {
  VELQUORA_KIND(env_paper_big)
 public:
  void on_create() override;
};

}  // namespace game
