// What the data folder's manifest says about each sound: its file, its group and its length.
// Both audio implementations decide from the same bank which sounds exist, which group gates
// them and when a one-shot has finished, so a headless run hears what a windowed one does.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform {

struct SoundInfo {
  std::string file;     // relative to the data folder
  int group = -1;       // 0 and 1: loadable effect groups; -1: always loaded (music)
  bool loop = false;    // how the asset is meant to be played; the caller's flag decides
  double seconds = -1;  // playing time at pitch 1; below 0 = unknown, a one-shot never ends
};

class SoundBank {
 public:
  // A bank that knows no sounds accepts every sound number (group -1, unknown length): tests of
  // game code and data folders without sounds yet.
  SoundBank() = default;

  // Reads "<data_dir>/manifest.json" and the length of every listed Ogg Vorbis file. A missing
  // manifest, or one without "sounds", gives the accepting bank; a broken one gives nullopt.
  static std::optional<SoundBank> from_manifest(const std::string& data_dir, std::string* error = nullptr);

  void add(int sound, SoundInfo info);
  // nullptr when the sound does not exist (only a bank that lists sounds refuses any).
  const SoundInfo* find(int sound) const;
  bool accepts_any() const { return sounds_.empty(); }
  std::string path(int sound) const;
  const std::string& data_dir() const { return data_dir_; }
  const std::map<int, SoundInfo>& sounds() const { return sounds_; }

 private:
  std::string data_dir_;
  std::map<int, SoundInfo> sounds_;
  SoundInfo any_;
};

}  // namespace platform
