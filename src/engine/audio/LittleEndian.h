#pragma once
// Little-endian integers, as RIFF and Ogg store them.
#include <cstdint>
#include <string>

namespace Engine::LittleEndian {

inline uint64_t Read(const unsigned char* bytes, int count) {
  uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

inline void Put(std::string& out, uint64_t value, int count) {
  for (int i = 0; i < count; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace Engine::LittleEndian
