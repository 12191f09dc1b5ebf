#pragma once
// One picture of the scene as a given camera sees it, drawn into an off-screen target of its
// own (RGBA8, 24-bit depth, optional multisampling) and read back: the authoring tools'
// thumbnails. It draws in the current GL context; with none (a headless run) it opens a hidden
// offscreen window for the call, so no display is needed. Everything it makes is released
// before it returns.
#include "engine/render/Renderer.h"

namespace Engine {

class Camera;

class CameraCapture {
 public:
  // The picture, top row first. The camera draws at the picture's shape for this frame only.
  // Throws std::runtime_error when GL cannot give such a target.
  static void Take(Camera& camera, int width, int height, int samples, Pixels& out);
};

}  // namespace Engine
