/*
 * Wraps one GL buffer name whose storage Stream reallocates only when a fill outgrows it.
 */
#include "engine/render/GlStreamBuffer.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Engine {

GlStreamBuffer::GlStreamBuffer() { glGenBuffers(1, &name); }

GlStreamBuffer::~GlStreamBuffer() { glDeleteBuffers(1, &name); }

void GlStreamBuffer::Stream(const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, name);
  if (bytes > capacity) {
    // Doubling keeps reallocations rare: with room for 100 bytes, a fill of 120 makes room for
    // 200.
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace Engine
