#pragma once
// Event<Args...>: a list of comparable delegates. Subscribe appends (twice means twice),
// Unsubscribe removes the last occurrence, Raise calls in subscription order over the list
// as it was when the raise began. Delegates are (object, member function) or free functions,
// so unsubscribing needs no token, and nothing allocates once the lists have their capacity.
#include <cstddef>
#include <vector>

namespace Engine {

template <class... Args>
class Delegate {
 public:
  using Stub = void (*)(void* target, Args... args);

  template <auto Method, class T>
  static Delegate Member(T* target) {
    return Delegate(target, [](void* t, Args... args) { (static_cast<T*>(t)->*Method)(args...); });
  }
  template <auto Function>
  static Delegate Free() {
    return Delegate(nullptr, [](void*, Args... args) { Function(args...); });
  }
  // A plain function with a context pointer (tests and tools).
  static Delegate Bound(void* context, Stub function) { return Delegate(context, function); }

  void operator()(Args... args) const { stub(target, args...); }
  bool operator==(const Delegate& other) const = default;

 private:
  Delegate(void* target, Stub stub) : target(target), stub(stub) {}
  void* target;
  Stub stub;
};

template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  template <auto Method, class T>
  void Subscribe(T* target) { Subscribe(Handler::template Member<Method>(target)); }
  template <auto Method, class T>
  void Unsubscribe(T* target) { Unsubscribe(Handler::template Member<Method>(target)); }

  void Subscribe(const Handler& handler) {
    handlers.push_back(handler);
    Scratch();  // made now, while subscribers set up, and not at the first raise mid-run
  }
  void Unsubscribe(const Handler& handler) {
    for (size_t i = handlers.size(); i-- > 0;) {
      if (handlers[i] == handler) {
        handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void Raise(Args... args) {
    if (handlers.empty()) return;
    // Snapshot onto a shared scratch stack: handlers may subscribe, unsubscribe or raise
    // again; indices stay valid when the scratch grows.
    std::vector<Handler>& scratch = Scratch();
    size_t base = scratch.size();
    scratch.insert(scratch.end(), handlers.begin(), handlers.end());
    size_t end = scratch.size();
    for (size_t i = base; i < end; ++i) {
      Handler h = scratch[i];
      h(args...);
    }
    scratch.erase(scratch.begin() + static_cast<std::ptrdiff_t>(base), scratch.end());
  }

  size_t Count() const { return handlers.size(); }
  void Clear() { handlers.clear(); }

 private:
  static std::vector<Handler>& Scratch() {
    // Room for nested raises from the start.
    static std::vector<Handler> scratch = [] {
      std::vector<Handler> handlers;
      handlers.reserve(64);
      return handlers;
    }();
    return scratch;
  }
  std::vector<Handler> handlers;
};

}  // namespace Engine
