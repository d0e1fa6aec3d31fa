// Kinds by name, for the scenario harness: `spawn KIND`, `instances KIND`, `set KIND.FIELD`.
// A kind registers itself in its .cpp with VELQUORA_REGISTER_KIND(name); a name taken twice stops
// the program at start-up.
#pragma once

#include "engine/instance.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

struct KindInfo {
  std::string name;
  std::function<std::unique_ptr<Instance>()> make;  // empty for abstract parent kinds
  std::function<bool(const Instance&)> is;          // the kind or a descendant
};

class Kinds {
 public:
  static void add(KindInfo info);
  static const KindInfo* find(const std::string& name);
  static const std::map<std::string, KindInfo>& all();
};

template <class T>
struct RegisterKind {
  RegisterKind() {
    KindInfo info;
    info.name = T::kind_static;
    if constexpr (!std::is_abstract_v<T>) info.make = [] { return std::unique_ptr<Instance>(new T()); };
    info.is = [](const Instance& i) { return dynamic_cast<const T*>(&i) != nullptr; };
    Kinds::add(std::move(info));
  }
};

#define VELQUORA_REGISTER_KIND(cls) static const ::engine::RegisterKind<cls> velquora_kind_##cls;

}  // namespace engine
