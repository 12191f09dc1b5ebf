#pragma once
// Object: the base of everything with a name and a lifetime; Ref<T>: a weak reference
// that reads as empty once its object is destroyed (a slot + generation handle).
#include <cstdint>
#include <string>

namespace Engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  // Full, namespace-qualified type name, e.g. "Zolta.GameManager".
  virtual const char* TypeName() const { return "Engine.Object"; }

  uint32_t Slot() const { return slot; }
  uint32_t Generation() const { return generation; }
  // True from the moment Destroy was requested (the object still lives to the end of the frame).
  bool IsDestroyPending() const { return destroyPending; }
  void MarkDestroyPending() { destroyPending = true; }

  // Is the object identified by (slot, generation) still alive? Used by Ref.
  static Object* Resolve(uint32_t slot, uint32_t generation);
  static size_t LiveCount();

 protected:
  std::string name;

 private:
  uint32_t slot;
  uint32_t generation;
  bool destroyPending = false;
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Object* object) { Set(object); }
  void Set(Object* object) {
    if (object) {
      slot = object->Slot();
      generation = object->Generation();
    } else {
      slot = 0;
      generation = 0;
    }
  }
  Object* GetObject() const { return generation == 0 ? nullptr : Object::Resolve(slot, generation); }
  void Reset() { Set(nullptr); }
  bool operator==(const RefBase& other) const { return GetObject() == other.GetObject(); }

 private:
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 never names a live object
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(T* object) : RefBase(static_cast<Object*>(object)) {}
  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  Ref& operator=(T* object) {
    Set(static_cast<Object*>(object));
    return *this;
  }
};

}  // namespace Engine
