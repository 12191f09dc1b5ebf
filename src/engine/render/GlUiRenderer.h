#pragma once
// Draws the UI's draw list (engine/render/UiDrawList.h) over a finished picture: one draw call
// per batch of quads sharing a texture, textured and coloured, blended by source alpha.
// Each UiTexture is uploaded on first use and again when its Version changes; solid quads
// (no texture) go through a program that samples nothing; textures unused for a while are let go. Needs a current
// GLES 3 context for its whole life.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GlStreamBuffer.h"
#include "engine/render/Renderer.h"

namespace Engine {

class GlProgram;
class UiDrawList;
class UiTexture;

class GlUiRenderer {
 public:
  GlUiRenderer();
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  // Into the bound target; the list's screen size maps onto all of it. Quads before fromQuad
  // are left out (already in the picture). Answers what it drew.
  DrawCounts Draw(const UiDrawList& list, int width, int height, size_t fromQuad = 0);

 private:
  struct CachedTexture {
    unsigned name = 0;
    uint32_t version = 0;
    long lastUsed = 0;
  };
  unsigned TextureFor(const UiTexture& texture);
  void GrowIndices(size_t quads);
  void ForgetUnused();

  std::unique_ptr<GlProgram> textured;
  std::unique_ptr<GlProgram> solid;
  unsigned vertexArray = 0;
  GlStreamBuffer vertices;
  unsigned indexBuffer = 0;
  size_t indexedQuads = 0;
  std::vector<uint32_t> indices;
  std::unordered_map<uint64_t, CachedTexture> textures;
  long frame = 0;
};

}  // namespace Engine
