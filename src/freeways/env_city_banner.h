// A gantry over the road with one of eight pictures on its board.
#pragma once

#include "freeways/env_father.h"

namespace game {

class env_city_banner : public env_father {
  VELQUORA_KIND(env_city_banner)
 public:
  int index = 0;

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
};

}  // namespace game
