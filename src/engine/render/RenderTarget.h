#pragma once
// An off-screen picture for GL to draw into: a framebuffer with RGBA8 colour and 24-bit
// depth, optionally multisampled (then resolved into a plain picture before it is read).
// Needs a current GLES 3 context for its whole life.
#include "engine/render/Renderer.h"

namespace Engine {

class RenderTarget {
 public:
  // samples below 2 draw without multisampling.
  RenderTarget(int width, int height, int samples = 1);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // New storage of the given size (sizes below 1 count as 1); the old picture is lost.
  void Resize(int width, int height);
  int Width() const { return width; }
  int Height() const { return height; }
  int Samples() const { return samples; }
  // Makes GL draw into this target, over all of it.
  void Bind() const;
  // The picture, top row first (GL reads bottom up).
  void ReadPixels(Pixels& out) const;

 private:
  bool Multisampled() const { return samples > 1; }
  void Attach(unsigned target, unsigned colorBuffer, unsigned depthBuffer, int bufferSamples) const;
  // The framebuffer holding the finished single-sample picture (resolved first when multisampled).
  unsigned Resolved() const;

  unsigned framebuffer = 0;
  unsigned color = 0;
  unsigned depth = 0;
  unsigned resolveFramebuffer = 0;  // multisampled targets only
  unsigned resolveColor = 0;
  int width = 0;
  int height = 0;
  int samples = 1;
};

}  // namespace Engine
