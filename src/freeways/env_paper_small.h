// A sticky note on the desk.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_paper_small : public env_father {
  VELQUORA_KIND(env_paper_small)
 public:
  void on_create() override;
};

}  // namespace game
