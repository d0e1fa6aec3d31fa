// A train running to the right along the top or bottom track, a locomotive and four wagons.
// type: 0 passenger (red electric), 1 freight (blue diesel).
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_railroad_train : public env_father {
  VELQUORA_KIND(env_railroad_train)
 public:
  int type = 0;

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;

  static constexpr double speed_right = 24;

 protected:
  bool resyncs() const override { return false; }
  // The wagons trail up to 1529 px behind the locomotive.
  bool far_enough() const override;
};

}  // namespace game
