// A reference to an instance that may be removed before the reference is dropped: it reads as
// empty once its instance is gone, and ids are never reused.
#pragma once

#include "engine/fields.h"
#include "engine/instance.h"

namespace engine {

Instance* find_instance(const World* world, int id);

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* instance)  // NOLINT: a handle is made from an instance freely
      : world_(instance ? &instance->world() : nullptr), id_(instance ? instance->id() : -1) {}
  Handle(World* world, int id) : world_(world), id_(id) {}

  T* get() const { return dynamic_cast<T*>(find_instance(world_, id_)); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  int id() const { return id_; }
  void reset() { id_ = -1; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }

 private:
  World* world_ = nullptr;
  int id_ = -1;
};

// Handles show as the instance id (-1 when empty or gone) and are set from an id.
template <class T>
void visit(Fields& f, const char* name, Handle<T>& h) {
  f.property(
      name, [&] { return h.get() ? h.id() : -1; },
      [&](const nlohmann::json& v) {
        if (!v.is_number_integer()) {
          f.set_error(std::string("bad value for ") + name + ": expected an instance id");
          return;
        }
        h = Handle<T>(f.world(), v.get<int>());
      });
}

}  // namespace engine
