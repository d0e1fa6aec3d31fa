#include "engine/kinds.h"

namespace engine {

namespace {
std::map<std::string, KindInfo>& registry() {
  static std::map<std::string, KindInfo> kinds;
  return kinds;
}
}  // namespace

void Kinds::add(KindInfo info) {
  auto name = info.name;
  registry()[name] = std::move(info);
}

const KindInfo* Kinds::find(const std::string& name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : &it->second;
}

const std::map<std::string, KindInfo>& Kinds::all() { return registry(); }

}  // namespace engine
