/*
 * Turns a UI draw list into indexed GL draws. Draw uploads the quads in one go, makes sure the
 * shared index pattern reaches far enough, then walks the batches, switching between the solid and
 * textured programs and fetching textures through the cache. The constructor records the vertex
 * layout and index buffer in one vertex array, which Draw binds while it works. A frame counter,
 * advanced by each Draw, dates cache entries so stale textures can be dropped.
 */
#include "engine/render/GlUiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/GlProgram.h"
#include "engine/render/UiDrawList.h"

namespace Engine {
namespace {

// Textures not drawn for this many frames are deleted (a screen that went away).
constexpr long ForgetAfterFrames = 600;

// One source serves both programs: the textured one also carries texture coordinates and
// samples; a solid quad is its colour, with nothing to carry and no sample to take.
constexpr const char* Vertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec4 v_color;
#ifdef TEXTURED
layout(location = 1) in vec2 a_uv;
out vec2 v_uv;
#endif
void main() {
  v_color = a_color;
#ifdef TEXTURED
  v_uv = a_uv;
#endif
  gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* Fragment = R"(
precision mediump float;
in vec4 v_color;
out vec4 fragColor;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
void main() { fragColor = v_color * texture(u_texture, v_uv); }
#else
void main() { fragColor = v_color; }
#endif
)";

std::unique_ptr<GlProgram> UiProgram(bool textured) {
  // The define follows #version, which must come first in the source.
  const std::string header = textured ? "#version 300 es\n#define TEXTURED\n" : "#version 300 es\n";
  return std::make_unique<GlProgram>(header + Vertex, header + Fragment);
}

// A texture without area counts as solid too, so Upload is not asked for an empty image.
bool IsSolid(const UiTexture* texture) { return !texture || texture->Width() <= 0 || texture->Height() <= 0; }

void Upload(GLuint name, int width, int height, const void* rgba) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows arrive top first, so v = 0 (the top edge in the draw list) is the first row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // No mipmaps are made, and the default minifying filter needs them; without this line the
  // texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlUiRenderer::GlUiRenderer()
    : textured(UiProgram(true)), solid(UiProgram(false)) {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vertexArray);
  // Each attribute pointer remembers the buffer bound here. Stream reallocates storage under the
  // same name, so the pointers stay valid.
  glBindBuffer(GL_ARRAY_BUFFER, vertices.Name());
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  // The vertex array stores this binding, so it must happen while the array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBindVertexArray(0);
}

GlUiRenderer::~GlUiRenderer() {
  for (auto& [id, cached] : textures) glDeleteTextures(1, &cached.name);
  glDeleteBuffers(1, &indexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

DrawCounts GlUiRenderer::Draw(const UiDrawList& list, int width, int height, size_t fromQuad) {
  ++frame;
  // Runs before the early return, so empty lists also age textures. With a sweep every 600 draws,
  // a texture last used in frame 1 survives the one at 600 (age 599) and goes at 1200.
  if (frame % ForgetAfterFrames == 0) ForgetUnused();
  const std::vector<UiQuad>& quads = list.Quads();
  DrawCounts counts;
  if (quads.size() <= fromQuad) return counts;
  const Vector2 size = list.ScreenSize().x > 0 && list.ScreenSize().y > 0 ? list.ScreenSize()
                                                                          : Vector2(width, height);
  solid->Use();
  glUniform2f(solid->Location("u_screenSize"), size.x, size.y);
  textured->Use();
  glUniform2f(textured->Location("u_screenSize"), size.x, size.y);
  glUniform1i(textured->Location("u_texture"), 0);
  glActiveTexture(GL_TEXTURE0);
  const GlProgram* inUse = textured.get();
  glBindVertexArray(vertexArray);
  // Quads before fromQuad are uploaded too, so batch positions index the buffer unchanged.
  vertices.Stream(quads.data(), quads.size() * sizeof(UiQuad));
  GrowIndices(quads.size());
  for (const UiBatch& batch : list.Batches()) {
    // A batch straddling fromQuad is cut: with firstQuad 10, quadCount 5 and fromQuad 12, quads 12
    // to 14 remain, drawn as 18 indices starting at index 72.
    const size_t first = std::max(batch.firstQuad, fromQuad), end = batch.firstQuad + batch.quadCount;
    if (end <= first) continue;
    const GlProgram* wanted = IsSolid(batch.texture) ? solid.get() : textured.get();
    if (wanted != inUse) wanted->Use();
    inUse = wanted;
    if (wanted == textured.get()) glBindTexture(GL_TEXTURE_2D, TextureFor(*batch.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(uint32_t)));
    ++counts.drawCalls;
    counts.triangles += static_cast<long>(end - first) * 2;
  }
  glBindVertexArray(0);
  return counts;
}

unsigned GlUiRenderer::TextureFor(const UiTexture& texture) {
  auto [it, added] = textures.try_emplace(texture.Id());
  CachedTexture& cached = it->second;
  if (added) glGenTextures(1, &cached.name);
  // A new entry's version is 0, which could equal the texture's own, so added is tested as well.
  if (added || cached.version != texture.Version()) {
    Upload(cached.name, texture.Width(), texture.Height(), texture.Rgba().data());
    cached.version = texture.Version();
  }
  cached.lastUsed = frame;
  return cached.name;
}

void GlUiRenderer::GrowIndices(size_t quads) {
  if (quads <= indexedQuads) return;
  // Quad 1 gets indices 4, 5, 6, 4, 6, 7. The pattern does not depend on what the quads hold, so
  // it is rebuilt only on growth.
  indexedQuads = std::max(quads, indexedQuads * 2);
  indices.resize(indexedQuads * 6);
  for (size_t q = 0; q < indexedQuads; ++q) {
    const auto base = static_cast<uint32_t>(q * 4);
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
  // Reaches the index buffer through the bound vertex array, so callers must have vertexArray
  // bound.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
}

void GlUiRenderer::ForgetUnused() {
  for (auto it = textures.begin(); it != textures.end();) {
    if (frame - it->second.lastUsed < ForgetAfterFrames) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.name);
    it = textures.erase(it);
  }
}

}  // namespace Engine
