/*
 * Turns the data folder's JSON manifest into a table from sound number to file, group, loop flag
 * and length, then answers lookups from it. Loading gives a whole bank or none: the first bad
 * entry discards those already read. While the table is empty, lookups succeed for any number
 * through one shared default entry.
 */
#include "platform/sound_bank.h"

#include "platform/ogg_sound.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace platform {

std::optional<SoundBank> SoundBank::from_manifest(const std::string& data_dir, std::string* error) {
  SoundBank bank;
  bank.data_dir_ = data_dir;
  const std::string path = data_dir + "/manifest.json";
  std::ifstream in(path);
  if (!in) return bank;
  nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) {
    if (error) *error = path + ": not a JSON object";
    return std::nullopt;
  }
  auto sounds = manifest.find("sounds");
  if (sounds == manifest.end()) return bank;
  if (!sounds->is_object()) {
    if (error) *error = path + ": \"sounds\" is not an object";
    return std::nullopt;
  }
  for (const auto& [key, entry] : sounds->items()) {
    char* end = nullptr;
    const long number = std::strtol(key.c_str(), &end, 10);
    // strtol must stop at the key's end: "12" passes, while "12a" leaves end on the a and is
    // refused.
    if (key.empty() || *end != '\0' || !entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
      if (error) *error = path + ": bad sound entry \"" + key + "\"";
      return std::nullopt;
    }
    SoundInfo info;
    info.file = entry["file"].get<std::string>();
    info.group = entry.value("group", -1);
    info.loop = entry.value("loop", false);
    // A file that is missing or damaged plays as silence that ends at once (start-up names it).
    const auto format = probe_ogg(data_dir + "/" + info.file);
    // Zero rather than the default -1, with which a one-shot would never end.
    info.seconds = format ? format->seconds() : 0.0;
    bank.add(static_cast<int>(number), std::move(info));
  }
  return bank;
}

// Replaces an entry with the same number; the first one added ends the acceptance of unlisted
// numbers.
void SoundBank::add(int sound, SoundInfo info) { sounds_[sound] = std::move(info); }

const SoundInfo* SoundBank::find(int sound) const {
  if (sounds_.empty()) return &any_;
  auto it = sounds_.find(sound);
  return it == sounds_.end() ? nullptr : &it->second;
}

// Empty for an unlisted number, even where find() returns the default entry.
std::string SoundBank::path(int sound) const {
  auto it = sounds_.find(sound);
  return it == sounds_.end() ? std::string() : data_dir_ + "/" + it->second.file;
}

}  // namespace platform
