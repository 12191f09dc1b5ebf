#pragma once
// A library opened at run time (dlopen) by its versioned soname, for what only some runs need:
// a run that never needs it never loads it, nor the libraries it brings. Kept open until
// destroyed, and mapped until the process ends (its state may still be in use then, and the
// leak check reads it); a missing library or symbol is a runtime_error that names it.
#include <atomic>
#include <mutex>
#include <string>

namespace Engine::Os {

class SharedLibrary {
 public:
  // purpose says what needs it, for the error ("the login needs libcurl.so.4, ...").
  SharedLibrary(std::string soname, std::string purpose);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Points function at the library's symbol of that name.
  template <typename Function>
  void Bind(Function*& function, const char* symbol) const {
    function = reinterpret_cast<Function*>(Find(symbol));
  }

  // How many SharedLibrary objects have opened a library in this process.
  static int Openings();

 private:
  void* Find(const char* symbol) const;

  std::string soname;
  std::string purpose;
  void* handle;
};

// The process's one Table (a SharedLibrary and the functions bound from it), made on the first
// call and kept to the end; a Table that throws is tried again by the next call.
template <typename Table>
const Table& OpenOnce() {
  static std::atomic<const Table*> opened{nullptr};
  if (const Table* table = opened.load(std::memory_order_acquire)) return *table;
  static std::mutex opening;
  std::lock_guard lock(opening);
  if (!opened.load(std::memory_order_relaxed)) opened.store(new Table, std::memory_order_release);
  return *opened.load(std::memory_order_relaxed);
}

}  // namespace Engine::Os
