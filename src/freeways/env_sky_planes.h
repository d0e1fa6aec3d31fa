// A small plane crossing the sky freeway diagonally, below or above the road, at a random size.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_sky_planes : public env_father {
  VELQUORA_KIND(env_sky_planes)
 public:
  void on_create() override;

 protected:
  bool resyncs() const override { return false; }
};

}  // namespace game
