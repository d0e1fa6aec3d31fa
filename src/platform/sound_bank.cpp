#include "platform/sound_bank.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::optional<double> SoundBank::wav_seconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  uint32_t byte_rate = 0;
  for (;;) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
    const uint32_t size = le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      byte_rate = le32(fmt + 8);
      if (le16(fmt + 12) == 0) return std::nullopt;  // block align
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byte_rate == 0) return std::nullopt;
      return static_cast<double>(size) / byte_rate;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
    }
  }
}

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
    if (key.empty() || *end != '\0' || !entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
      if (error) *error = path + ": bad sound entry \"" + key + "\"";
      return std::nullopt;
    }
    SoundInfo info;
    info.file = entry["file"].get<std::string>();
    info.group = entry.value("group", -1);
    info.loop = entry.value("loop", false);
    // A file the artists have not delivered yet plays as silence that ends at once.
    info.seconds = wav_seconds(data_dir + "/" + info.file).value_or(0.0);
    bank.add(static_cast<int>(number), std::move(info));
  }
  return bank;
}

void SoundBank::add(int sound, SoundInfo info) { sounds_[sound] = std::move(info); }

const SoundInfo* SoundBank::find(int sound) const {
  if (sounds_.empty()) return &any_;
  auto it = sounds_.find(sound);
  return it == sounds_.end() ? nullptr : &it->second;
}

std::string SoundBank::path(int sound) const {
  auto it = sounds_.find(sound);
  return it == sounds_.end() ? std::string() : data_dir_ + "/" + it->second.file;
}

}  // namespace platform
