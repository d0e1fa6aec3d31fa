#include "engine/kinds.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
std::map<std::string, KindInfo>& registry() {
  static std::map<std::string, KindInfo> kinds;
  return kinds;
}
}  // namespace

// Registration runs before main(): a second kind of the same name would silently replace the
// first for the harness, so the program stops with the name instead.
void Kinds::add(KindInfo info) {
  auto name = info.name;
  if (!registry().emplace(name, std::move(info)).second) {
    std::fprintf(stderr, "velquora: two kinds are named \"%s\"\n", name.c_str());
    std::abort();
  }
}

const KindInfo* Kinds::find(const std::string& name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : &it->second;
}

const std::map<std::string, KindInfo>& Kinds::all() { return registry(); }

}  // namespace engine
