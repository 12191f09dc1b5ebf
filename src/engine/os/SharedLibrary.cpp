/*
 * Wraps dlopen and dlsym so that a failure becomes an exception carrying the purpose, the library
 * and the loader's message. The constructor opens the library, Find looks symbols up through its
 * handle, and the destructor closes it.
 */
#include "engine/os/SharedLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <stdexcept>

namespace Engine::Os {
namespace {

std::atomic<int> openings{0};

std::string LastError() {
  const char* error = dlerror();
  return error ? error : "unknown error";
}

}  // namespace

SharedLibrary::SharedLibrary(std::string soname, std::string purpose)
    : soname(std::move(soname)), purpose(std::move(purpose)), handle(dlopen(this->soname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
  if (!handle)
    throw std::runtime_error(this->purpose + " needs " + this->soname + ", which cannot be opened (" + LastError() + "); install it");
  // Counted after the throw, so failed openings are left out; closing does not lower the count.
  ++openings;
}

SharedLibrary::~SharedLibrary() { dlclose(handle); }

int SharedLibrary::Openings() { return openings.load(); }

void* SharedLibrary::Find(const char* symbol) const {
  // Clears any older message, so LastError below reports this lookup.
  dlerror();
  void* address = dlsym(handle, symbol);
  if (!address)
    throw std::runtime_error(purpose + " needs " + symbol + " from " + soname + ", which it lacks (" + LastError() + "); install a newer one");
  return address;
}

}  // namespace Engine::Os
