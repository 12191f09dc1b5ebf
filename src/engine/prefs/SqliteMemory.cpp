#include "engine/prefs/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>

#include "engine/core/BlockPool.h"

namespace Engine {
namespace {

// Each block starts with its size, which SQLite asks for back; the header keeps the
// caller's memory as aligned as operator new's.
constexpr std::size_t Header = alignof(std::max_align_t);

struct PooledMemory {
  std::mutex lock;  // SQLite may call from any thread
  BlockPool pool{16 * 1024, 1024 * 1024};  // pages of up to 8 KiB with their headers
};

PooledMemory& Memory() {
  static PooledMemory* memory = new PooledMemory;  // outlives every connection, even at exit
  return *memory;
}

std::size_t& SizeOf(void* user) { return *reinterpret_cast<std::size_t*>(static_cast<std::byte*>(user) - Header); }

void* Malloc(int bytes) {
  if (bytes <= 0) return nullptr;
  const std::size_t size = static_cast<std::size_t>(bytes);
  PooledMemory& memory = Memory();
  std::byte* block;
  try {
    std::lock_guard guard(memory.lock);
    block = static_cast<std::byte*>(memory.pool.Allocate(Header + size));
  } catch (const std::bad_alloc&) {
    return nullptr;  // SQLite reports SQLITE_NOMEM; nothing may throw through it
  }
  void* user = block + Header;
  SizeOf(user) = size;
  return user;
}

void Free(void* user) {
  if (!user) return;
  PooledMemory& memory = Memory();
  std::lock_guard guard(memory.lock);
  memory.pool.Deallocate(static_cast<std::byte*>(user) - Header, Header + SizeOf(user));
}

int Size(void* user) { return user ? static_cast<int>(SizeOf(user)) : 0; }

void* Realloc(void* user, int bytes) {
  if (!user) return Malloc(bytes);
  void* moved = Malloc(bytes);
  if (!moved) return nullptr;
  std::memcpy(moved, user, std::min(SizeOf(user), static_cast<std::size_t>(bytes)));
  Free(user);
  return moved;
}

int Roundup(int bytes) { return (bytes + 7) & ~7; }
int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}  // namespace

bool UsePooledSqliteMemory() {
  static const bool installed = [] {
    static const sqlite3_mem_methods methods{Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
  }();
  return installed;
}

}  // namespace Engine
