#pragma once
// Reflection: each component, asset and record lists its serialised fields once, in
//   template <class V> void Reflect(V& v) { v("speed", speed); ... }
// and that one list serves loading, cloning, dumping and validation. V is always
// Engine::Fields, which turns each field into a call on a FieldVisitor.
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Component;
class Asset;

struct EnumEntry {
  const char* name;
  int32_t value;
};

// Name table of an enumeration; specialise through ENGINE_ENUM.
template <class E>
struct EnumTraits;

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::Entries; };

template <ReflectedEnum E>
const char* EnumName(E value) {
  for (const EnumEntry& e : EnumTraits<E>::Entries)
    if (e.value == static_cast<int32_t>(value)) return e.name;
  return "?";
}

template <ReflectedEnum E>
bool EnumParse(const std::string& name, E& out) {
  for (const EnumEntry& e : EnumTraits<E>::Entries) {
    if (name == e.name) {
      out = static_cast<E>(e.value);
      return true;
    }
  }
  return false;
}

struct EnumField {
  int32_t* value;
  const EnumEntry* entries;
  size_t count;
};

enum class RefKind { GameObject, Component, Asset };

struct RefField {
  RefBase* ref;
  RefKind kind;
  bool (*accepts)(Object*);  // is the object of the field's type?
};

class FieldVisitor;

struct ListField {
  void* list;
  size_t (*size)(void* list);
  void (*resize)(void* list, size_t size);
  void (*visitElement)(void* list, size_t index, FieldVisitor& visitor);
};

struct StructField {
  void* record;
  void (*visit)(void* record, FieldVisitor& visitor);
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(const char* name, bool& v) = 0;
  virtual void Visit(const char* name, int32_t& v) = 0;
  virtual void Visit(const char* name, float& v) = 0;
  virtual void Visit(const char* name, std::string& v) = 0;
  virtual void Visit(const char* name, Vector2& v) = 0;
  virtual void Visit(const char* name, Vector3& v) = 0;
  virtual void Visit(const char* name, Quaternion& v) = 0;
  virtual void Visit(const char* name, Color& v) = 0;
  virtual void Visit(const char* name, const EnumField& v) = 0;
  virtual void Visit(const char* name, const RefField& v) = 0;
  virtual void Visit(const char* name, const ListField& v) = 0;
  virtual void Visit(const char* name, const StructField& v) = 0;
};

class Fields;

template <class T>
concept ReflectedRecord = requires(T& t, Fields& f) { t.Reflect(f); };

// A type that is stored as one plain value (a curve as its list of keys).
template <class T>
concept ReflectedAsValue = requires(T& t) { t.ReflectedValue(); };

// The adapter handed to Reflect: maps field types onto FieldVisitor calls.
class Fields {
 public:
  explicit Fields(FieldVisitor& visitor) : visitor(visitor) {}

  template <class T>
  void operator()(const char* name, T& field) {
    VisitField(visitor, name, field);
  }

  template <class T>
  static void VisitField(FieldVisitor& visitor, const char* name, T& field) {
    if constexpr (std::is_enum_v<T>) {
      static_assert(sizeof(T) == sizeof(int32_t), "reflected enums are 32-bit");
      visitor.Visit(name, EnumField{reinterpret_cast<int32_t*>(&field), EnumTraits<T>::Entries,
                                    std::size(EnumTraits<T>::Entries)});
    } else if constexpr (IsRef<T>::value) {
      using Target = typename IsRef<T>::Target;
      visitor.Visit(name, RefField{&field, KindOf<Target>(), [](Object* o) { return dynamic_cast<Target*>(o) != nullptr; }});
    } else if constexpr (IsVector<T>::value) {
      visitor.Visit(name, ListField{&field, [](void* l) { return static_cast<T*>(l)->size(); },
                                    [](void* l, size_t n) { static_cast<T*>(l)->resize(n); },
                                    [](void* l, size_t i, FieldVisitor& v) {
                                      VisitField(v, "", (*static_cast<T*>(l))[i]);
                                    }});
    } else if constexpr (ReflectedAsValue<T>) {
      VisitField(visitor, name, field.ReflectedValue());
    } else if constexpr (ReflectedRecord<T>) {
      visitor.Visit(name, StructField{&field, [](void* r, FieldVisitor& v) {
                                        Fields fields(v);
                                        static_cast<T*>(r)->Reflect(fields);
                                      }});
    } else {
      visitor.Visit(name, field);
    }
  }

 private:
  template <class T>
  struct IsRef : std::false_type {};
  template <class T>
  struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
  };
  template <class T>
  struct IsVector : std::false_type {};
  template <class T>
  struct IsVector<std::vector<T>> : std::true_type {};

  template <class Target>
  static constexpr RefKind KindOf() {
    if constexpr (std::is_base_of_v<Asset, Target>) return RefKind::Asset;
    else if constexpr (std::is_same_v<GameObject, Target>) return RefKind::GameObject;
    else return RefKind::Component;
  }

  FieldVisitor& visitor;
};

}  // namespace Engine

// Declares the name table of an enumeration: ENGINE_ENUM(Zolta::Lane, {"FarLeft", -2}, ...).
#define ENGINE_ENUM(Type, ...)                                  \
  template <>                                                   \
  struct Engine::EnumTraits<Type> {                             \
    static constexpr Engine::EnumEntry Entries[] = {__VA_ARGS__}; \
  }

// The reflected half of a component or asset declaration: its content type name and the field
// visit that its Reflect list serves. ENGINE_COMPONENT and ENGINE_ASSET start with it.
#define ENGINE_REFLECTED_TYPE(Name)                          \
 public:                                                     \
  static constexpr const char* StaticTypeName = Name;        \
  const char* TypeName() const override { return Name; }     \
  void VisitFields(Engine::FieldVisitor& visitor) override { \
    Engine::Fields fields(visitor);                          \
    Reflect(fields);                                         \
  }
