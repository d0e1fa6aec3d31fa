// The generator's catalogue of sounds, apart from the art so that what synthesises and encodes
// them builds without cairo (the test suite compares the decoded data with these sources).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// A sound: mono samples in [-1, 1] at `sample_rate`. group 0 or 1 are the two effect groups,
// -1 is music (never unloaded with the effects).
struct SoundDef {
  std::string name;  // "0" ... "49" or a name
  int group = 0;
  bool loop = false;
  std::function<std::vector<float>(int sample_rate)> synth;
};

std::vector<SoundDef>& sounds();

struct Registrar {
  explicit Registrar(std::function<void()> add) { add(); }
};

}  // namespace assetgen
