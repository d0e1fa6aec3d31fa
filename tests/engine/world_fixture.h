// A world on the headless platform twins, with sprites made in memory.
#pragma once

#include "engine/kinds.h"
#include "engine/world.h"
#include "platform/platform_factory.h"
#include "platform/sdl_canvas.h"
#include "platform/temp_folder.h"

#include <filesystem>
#include <memory>

namespace test {

// Every RGBA byte is 255, so the mask built from the pixels is one filled rectangle. The origin
// sits in the middle: a 100 by 40 block placed at x 100 covers x 50 to 150.
inline engine::Sprite solid_sprite(const std::string& name, int w, int h) {
  engine::Sprite s;
  s.name = name;
  s.width = w;
  s.height = h;
  s.xorigin = w / 2.0;
  s.yorigin = h / 2.0;
  engine::Frame f;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
  f.mask = engine::mask_from_rgba(rgba.data(), w * 4, w, h);
  s.frames.push_back(f);
  return s;
}

// The world is built last because it is handed references to the other members; those must exist
// before it and outlive it.
struct WorldFixture {
  WorldFixture() {
    canvas = std::make_unique<platform::SdlCanvas>(nullptr, 1280, 720, VELQUORA_DATA_DIR "/fonts");
    audio = platform::make_audio(true, VELQUORA_DATA_DIR);
    services = platform::make_services({true, "en_US", "2026-12-23", false});
    achievements = platform::make_achievements();
    storage = platform::make_storage(save_folder.path());
    assets.add_sprite(solid_sprite("block", 100, 40));
    assets.add_sprite(solid_sprite("dot", 4, 4));
    // The fixed seed makes each fixture's random draws repeat from run to run.
    world = std::make_unique<engine::World>(
        engine::Platform{*canvas, *audio, *services, *achievements, *storage, assets}, 12345);
  }
  // A destructor's body runs before the members are destroyed, so the world ends while canvas,
  // audio and storage still exist.
  ~WorldFixture() { world.reset(); }

  platform_test::TempFolder save_folder;  // declared first: removed after the world is gone
  engine::Assets assets;
  std::unique_ptr<platform::SdlCanvas> canvas;
  std::unique_ptr<engine::Audio> audio;
  std::unique_ptr<engine::Services> services;
  std::unique_ptr<engine::AchievementsService> achievements;
  std::unique_ptr<engine::IniStorage> storage;
  std::unique_ptr<engine::World> world;
};

}  // namespace test
