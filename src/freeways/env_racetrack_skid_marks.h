// Old tyre streaks on the circuit.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_racetrack_skid_marks : public env_father {
  VELQUORA_KIND(env_racetrack_skid_marks)
 public:
  void on_create() override;
};

}  // namespace game
