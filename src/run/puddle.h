// Oil and water on the road. A puddle acts on the player car once, and only on the car on the
// ground in its own form while it still has health; any other touch leaves it waiting.
#pragma once

#include "freeways/env_father.h"

namespace game {

class player_car;

class puddle : public env_father {
 public:
  void on_create() override;
  bool wants_collisions() const override { return true; }
  bool collides_with(const engine::Instance& other) const override;
  void on_collision(engine::Instance& other) override;

 protected:
  virtual void act_on(player_car& car) = 0;
};

}  // namespace game
