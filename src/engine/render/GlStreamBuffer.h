#pragma once
// A GL vertex buffer refilled every frame. Its storage grows to the largest fill seen and is then
// only overwritten, so steady frames ask the driver for no new memory. Needs a current
// GLES 3 context for its whole life.
#include <cstddef>

namespace Engine {

class GlStreamBuffer {
 public:
  GlStreamBuffer();
  ~GlStreamBuffer();
  GlStreamBuffer(const GlStreamBuffer&) = delete;
  GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

  // Binds the buffer and replaces its front with bytes of data.
  void Stream(const void* data, size_t bytes);
  unsigned Name() const { return name; }

 private:
  unsigned name = 0;
  size_t capacity = 0;
};

}  // namespace Engine
