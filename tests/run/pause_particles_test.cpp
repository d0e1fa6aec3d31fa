// What the paused road's particles do: its snapshot already shows them, so they wait behind it
// and come back to their places on resume; the one-shot effects above everything stay alive, so
// the touch feedback on the pause menu still fades.
#include "progression/progression_fixture.h"
#include "engine/particles.h"
#include "run/button_pause.h"

namespace {

using game::button_pause;

class PauseParticles : public test::ProgressionTest {
 protected:
  button_pause& ready(int quality) {
    start_run("set vquality " + std::to_string(quality) + "\n");
    auto& w = h.world();
    button_pause* b = w.first<button_pause>();
    if (!b) b = &w.create<button_pause>(56, w.view_height() - 56);
    drive_in();
    b->disabled = 0;
    return *b;
  }
  double depth_of(int system) {
    for (auto [d, id] : h.world().particles().systems_by_depth())
      if (id == system) return d;
    ADD_FAILURE() << "no system " << system;
    return 0;
  }
};

TEST_F(PauseParticles, road_systems_wait_behind_the_snapshot_and_return_on_resume) {
  for (int quality : {0, 3}) {
    button_pause& b = ready(quality);
    auto& p = h.world().particles();
    const int smoke = p.system_create(-10000);
    p.create(smoke, 600, 300, p.type_create(engine::ParticleType{}), 3);
    b.press();
    frames(3);
    ASSERT_EQ(b.paused, 1) << quality;
    EXPECT_GT(depth_of(smoke), b.depth) << quality;
    b.press();
    frames(1);
    EXPECT_DOUBLE_EQ(depth_of(smoke), -10000) << quality;
    p.system_destroy(smoke);
  }
}

TEST_F(PauseParticles, touch_smoke_over_the_pause_menu_fades_instead_of_freezing) {
  button_pause& b = ready(3);
  auto& p = h.world().particles();
  // A touch before pausing: the effect layer exists when the pause freezes the road.
  p.effect(engine::Particles::Effect::smoke, 300, 300, true, engine::c_white, true);
  b.press();
  frames(3);
  ASSERT_EQ(b.paused, 1);
  p.effect(engine::Particles::Effect::smoke, 640, 360, true, engine::c_white, true);
  const int puffs = p.particle_count();
  ASSERT_GT(puffs, 0);
  frames(240);
  EXPECT_LT(p.particle_count(), puffs);
}

}  // namespace
