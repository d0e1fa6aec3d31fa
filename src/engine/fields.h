// One function per kind names its fields once; the same walk reads them into JSON (the
// harness's `instances` and `dump`) or writes one of them from JSON (`set`).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

namespace engine {

class World;

class Fields {
 public:
  // Reading: every visited field lands in `out`.
  explicit Fields(nlohmann::ordered_json& out) : out_(&out) {}
  // Writing: only the field called `name` takes `value`.
  Fields(std::string name, const nlohmann::json& value, World* world)
      : name_(std::move(name)), value_(&value), world_(world) {}

  bool reading() const { return out_ != nullptr; }
  bool found() const { return found_; }
  const std::string& error() const { return error_; }
  World* world() const { return world_; }
  const std::string& target() const { return name_; }
  const nlohmann::json& value() const { return *value_; }
  void mark_found() { found_ = true; }
  void set_error(std::string e) { error_ = std::move(e); }
  nlohmann::ordered_json& out() { return *out_; }

  template <class T>
  void operator()(const char* name, T& v) {
    if (out_) {
      (*out_)[name] = v;
    } else if (name_ == name) {
      found_ = true;
      try {
        v = value_->get<T>();
      } catch (const nlohmann::json::exception& e) {
        error_ = std::string("bad value for ") + name + ": " + e.what();
      }
    }
  }

  // A field kept in another form: `get()` gives what is read, `set(value)` takes the JSON a
  // `set` gives (and may set_error); one name for both ways, like a plain field.
  template <class Get, class Set>
  void property(const char* name, Get&& get, Set&& set) {
    if (out_) {
      (*out_)[name] = get();
    } else if (name_ == name) {
      found_ = true;
      try {
        set(*value_);
      } catch (const nlohmann::json::exception& e) {
        error_ = std::string("bad value for ") + name + ": " + e.what();
      }
    }
  }

 private:
  nlohmann::ordered_json* out_ = nullptr;
  std::string name_;
  const nlohmann::json* value_ = nullptr;
  World* world_ = nullptr;
  bool found_ = false;
  std::string error_;
};

// A plain record inside a kind's fields (a row of a list the harness shows) names its members
// once, in `template <class V> void each_field(V&& v)` calling v(name, member) for each; it then
// reads into a JSON object and back, in that order.
template <class Row>
concept FieldRow = requires(Row& r) { r.each_field([](const char*, auto&) {}); };

}  // namespace engine

template <engine::FieldRow Row>
struct nlohmann::adl_serializer<Row, void> {
  template <class Json>
  static void to_json(Json& j, const Row& r) {
    j = Json::object();
    // each_field only reads here.
    const_cast<Row&>(r).each_field([&](const char* name, const auto& v) { j[name] = v; });
  }
  template <class Json>
  static void from_json(const Json& j, Row& r) {
    r.each_field([&](const char* name, auto& v) { v = j.at(name).template get<std::remove_cvref_t<decltype(v)>>(); });
  }
};
