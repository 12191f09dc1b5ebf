#pragma once
// The GLES 3.0 backend. Needs a current context (an SdlWindow's) for its whole life.
// Draws each frame of Width × Height pixels either straight into the window's framebuffer
// (shown by the window's swap, never read back) or into its own RenderTarget, a picture
// that can be read back (screenshots, thumbnails); depth is discarded after every frame:
//   - meshes flat-shaded by their normals under one directional light plus ambient, vertex
//     colours times the renderer's colour; each mesh is uploaded once (GlMeshCache) and all
//     instances of a mesh go in one instanced draw (GlMeshBatches);
//   - linear distance fog while RenderSettings::fog is on;
//   - the world bend of WorldBend.h, and any global shader value named like a uniform;
//   - particles as camera-facing squares, all in one draw, blended over the meshes;
//   - then the UI's draw list, if one is set (GlUiRenderer); a full-screen backdrop leading
//     it is folded into the colours above instead of drawn (ScreenVeil).
// Draw calls and triangles are counted per frame: one call per mesh group, one for all
// particles, one per UI batch.
#include <memory>

#include "engine/render/GlMeshBatches.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlParticleBatch.h"
#include "engine/render/GlStreamBuffer.h"
#include "engine/render/Renderer.h"

namespace Engine {

class GlProgram;
class GlGlobalUniforms;
class GlUiRenderer;
class RenderTarget;
class UiDrawList;

class GlRenderer final : public Renderer {
 public:
  enum class Output { Picture, Window };
  // samples: multisampling of the picture (below 2: none; a window draws with its own).
  GlRenderer(int width, int height, int samples = 1, Output output = Output::Picture);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // The picture's size; a change takes effect at once (the last picture is lost).
  void SetSize(int width, int height);
  int Width() const;
  int Height() const;

  void BeginFrame(const FrameSetup& frame) override;
  void DrawMesh(const Mesh& mesh, const Matrix4& localToWorld, const Color& color) override;
  void DrawParticles(std::span<const Particle> particles, const Matrix4& simulationToWorld) override;
  void EndFrame() override;
  bool ReadPixels(Pixels& out) override;

  // Hands the frame drawn so far to the GPU without waiting for it, so it is drawn while the
  // program waits to show it.
  void Submit();
  // After the window's swap: waits until the frame before this one is drawn. A software GL
  // whose swap waits for nothing (the offscreen driver, no vsync) would otherwise queue
  // frames without bound, holding the memory of each, and stall for seconds to catch up.
  void ThrottleFrames();
  // From the next frame on, a renderer drawing into the window draws into a picture of its
  // size instead, so that frame can be read back.
  void DrawIntoPicture();
  // The UI to draw over every frame from now on (the UiSystem's list, which it refills each
  // frame before the scene is drawn); null for none.
  void SetUi(const UiDrawList* list) { ui = list; }

  // What the last finished frame drew.
  int DrawCalls() const { return last.drawCalls; }
  const DrawCounts& LastFrame() const { return last; }
  const GlMeshCache& Meshes() const { return meshes; }

 private:
  struct FrameUniforms;
  struct Locations;
  void SetCommonUniforms(const GlProgram& program, const Locations& at, GlGlobalUniforms& globals) const;
  void DrawMeshGroups(bool blended);
  void DrawParticleBatch();
  void UploadInstances();
  void BindOutput() const;
  void DiscardDepth() const;

  std::unique_ptr<RenderTarget> target;  // null while drawing into the window
  int width = 0;
  int height = 0;
  std::unique_ptr<GlProgram> meshProgram;
  std::unique_ptr<GlProgram> particleProgram;
  std::unique_ptr<Locations> meshLocations;
  std::unique_ptr<Locations> particleLocations;
  std::unique_ptr<GlGlobalUniforms> meshGlobals;
  std::unique_ptr<GlGlobalUniforms> particleGlobals;
  std::unique_ptr<FrameUniforms> frame;
  GlMeshCache meshes;
  GlMeshBatches batches;
  GlParticleBatch particles;
  GlStreamBuffer instanceBuffer;
  GlStreamBuffer particleBuffer;
  unsigned particleArray = 0;
  unsigned particleCorners = 0;
  std::unique_ptr<GlUiRenderer> uiRenderer;
  const UiDrawList* ui = nullptr;
  DrawCounts counts;
  DrawCounts last;
  long framesSinceCollect = 0;
  bool hasFrame = false;
  void* previousFrame = nullptr;  // GLsync fenced after the last swap
};

}  // namespace Engine
