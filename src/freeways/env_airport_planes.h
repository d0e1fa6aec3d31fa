// An airliner crossing the airport to the right at its own 16 px per frame.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_airport_planes : public env_father {
  VELQUORA_KIND(env_airport_planes)
 public:
  void on_create() override;

 protected:
  bool resyncs() const override { return false; }
};

}  // namespace game
