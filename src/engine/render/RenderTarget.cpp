#include "engine/render/RenderTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

void Storage(GLuint buffer, GLenum format, int samples, int width, int height) {
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, int samples) : samples(std::max(1, samples)) {
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(1, &color);
  glGenRenderbuffers(1, &depth);
  if (Multisampled()) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (this->samples > most)
      throw std::runtime_error(std::to_string(this->samples) + "x multisampling asked for, the GL driver offers at most " +
                               std::to_string(most) + "x");
    glGenFramebuffers(1, &resolveFramebuffer);
    glGenRenderbuffers(1, &resolveColor);
  }
  Resize(width, height);
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &depth);
  if (Multisampled()) {
    glDeleteFramebuffers(1, &resolveFramebuffer);
    glDeleteRenderbuffers(1, &resolveColor);
  }
}

void RenderTarget::Attach(unsigned target, unsigned colorBuffer, unsigned depthBuffer, int bufferSamples) const {
  Storage(colorBuffer, GL_RGBA8, bufferSamples, width, height);
  if (depthBuffer) Storage(depthBuffer, GL_DEPTH_COMPONENT24, bufferSamples, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
  if (depthBuffer) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("render target " + std::to_string(width) + "x" + std::to_string(height) + " (" +
                             std::to_string(bufferSamples) + "x) is incomplete (status " + std::to_string(status) + ")");
}

void RenderTarget::Resize(int newWidth, int newHeight) {
  width = std::max(1, newWidth);
  height = std::max(1, newHeight);
  Attach(framebuffer, color, depth, samples);
  if (Multisampled()) Attach(resolveFramebuffer, resolveColor, 0, 1);
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
}

unsigned RenderTarget::Resolved() const {
  if (!Multisampled()) return framebuffer;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  return resolveFramebuffer;
}

void RenderTarget::ReadPixels(Pixels& out) const {
  const size_t row = static_cast<size_t>(width) * 4;
  out.width = width;
  out.height = height;
  out.rgba.resize(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Resolved());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(out.rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                     out.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     out.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
}

}  // namespace Engine
