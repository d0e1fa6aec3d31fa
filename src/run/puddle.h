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

// Spins the car a full turn.
class env_oilpuddle : public puddle {
  VELQUORA_KIND(env_oilpuddle)
 public:
  void on_create() override;

 protected:
  // Slow-downs and the revival set the oil's speed themselves.
  bool resyncs() const override { return false; }
  void act_on(player_car& car) override;
};

// Slides the car sideways.
class env_waterpuddle : public puddle {
  VELQUORA_KIND(env_waterpuddle)
 public:
  void on_create() override;

 protected:
  void act_on(player_car& car) override;
};

}  // namespace game
