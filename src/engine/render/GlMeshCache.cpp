/*
 * Keeps one interleaved GPU copy per mesh address. Get compares the stored slot, generation and
 * revision with the mesh's own and calls Upload on a mismatch; Upload checks the indices, packs
 * the vertices through Interleave into a shared staging buffer and records their layout in the
 * vertex array. Collect and the destructor free the GL objects through Release.
 */
#include "engine/render/GlMeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {

// position (3 floats), normal (3 floats), colour (4 bytes, normalised)
constexpr size_t PositionBytes = 3 * sizeof(float);
constexpr size_t NormalBytes = 3 * sizeof(float);
// 28 bytes with 4-byte floats: position at 0, normal at 12, colour at 24. DescribeVertices and
// Interleave must agree on this layout.
constexpr size_t VertexBytes = PositionBytes + NormalBytes + 4;

// The clamp keeps the cast within a byte, and adding 0.5 rounds to nearest: 0.5 becomes 127.5 +
// 0.5 = 128.
uint8_t ColorByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool IndicesInRange(const Mesh& mesh) {
  const int count = static_cast<int>(mesh.Vertices().size());
  return std::all_of(mesh.Triangles().begin(), mesh.Triangles().end(), [count](int i) { return i >= 0 && i < count; });
}

// Attribute pointers capture the buffer bound to GL_ARRAY_BUFFER and go into the bound vertex
// array, so both must be bound before this call.
void DescribeVertices() {
  const auto stride = static_cast<GLsizei>(VertexBytes);
  glEnableVertexAttribArray(GlShaders::Position);
  glVertexAttribPointer(GlShaders::Position, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(GlShaders::Normal);
  glVertexAttribPointer(GlShaders::Normal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(PositionBytes));
  glEnableVertexAttribArray(GlShaders::VertexColor);
  glVertexAttribPointer(GlShaders::VertexColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(PositionBytes + NormalBytes));
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [mesh, entry] : entries) Release(entry.gpu);
}

const GlMeshCache::GpuMesh& GlMeshCache::Get(const Mesh& mesh) {
  auto [it, added] = entries.try_emplace(&mesh);
  Entry& entry = it->second;
  const bool sameMesh = entry.slot == mesh.Slot() && entry.generation == mesh.Generation();
  // A new entry is all zeros, which could match a real handle and revision, so added forces the
  // upload by itself.
  if (added || !sameMesh || entry.revision != mesh.Revision()) Upload(mesh, entry);
  return entry.gpu;
}

void GlMeshCache::Collect() {
  for (auto it = entries.begin(); it != entries.end();) {
    Entry& entry = it->second;
    // The key may point to a destroyed mesh, so it is only compared with what the handle resolves
    // to and not read through.
    if (Object::Resolve(entry.slot, entry.generation) == it->first) {
      ++it;
      continue;
    }
    Release(entry.gpu);
    it = entries.erase(it);
  }
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
  // Recorded before the index check, so a broken mesh warns once per revision and not on every
  // Get.
  entry.slot = mesh.Slot();
  entry.generation = mesh.Generation();
  entry.revision = mesh.Revision();
  ++uploads;
  if (!IndicesInRange(mesh)) {
    Log::Warning("Mesh \"" + mesh.Name() + "\" has triangle indices beyond its vertices: not drawn");
    entry.gpu.indexCount = 0;
    return;
  }
  // Later uploads keep the same GL names; glBufferData replaces the contents.
  if (entry.gpu.vertexArray == 0) {
    glGenVertexArrays(1, &entry.gpu.vertexArray);
    glGenBuffers(1, &entry.gpu.vertexBuffer);
    glGenBuffers(1, &entry.gpu.indexBuffer);
  }
  Interleave(mesh);
  glBindVertexArray(entry.gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size()), staging.data(), GL_STATIC_DRAW);
  DescribeVertices();
  // The index buffer binding belongs to the vertex array, so it is made while that array is bound
  // and stays with it after the unbind below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.gpu.indexBuffer);
  const std::vector<int>& triangles = mesh.Triangles();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int)), triangles.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  entry.gpu.indexCount = static_cast<int>(triangles.size());
}

void GlMeshCache::Interleave(const Mesh& mesh) {
  const std::vector<Vector3>& vertices = mesh.Vertices();
  const std::vector<Vector3>& normals = mesh.Normals();
  const std::vector<Color>& colors = mesh.Colors();
  const size_t count = vertices.size();
  // Normals or colours whose count differs from the vertices' are ignored as a whole: every vertex
  // then gets an upward normal or a default Color.
  const bool hasNormals = normals.size() == count;
  const bool hasColors = colors.size() == count;
  staging.resize(count * VertexBytes);
  for (size_t i = 0; i < count; ++i) {
    uint8_t* out = staging.data() + i * VertexBytes;
    const Vector3 normal = hasNormals ? normals[i] : Vector3(0, 1, 0);
    const Color color = hasColors ? colors[i] : Color();
    std::memcpy(out, &vertices[i].x, PositionBytes);
    std::memcpy(out + PositionBytes, &normal.x, NormalBytes);
    const uint8_t bytes[4] = {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
    std::memcpy(out + PositionBytes + NormalBytes, bytes, 4);
  }
}

void GlMeshCache::Release(GpuMesh& gpu) {
  if (gpu.vertexArray == 0) return;
  glDeleteVertexArrays(1, &gpu.vertexArray);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  // Zeroed names make a second Release return at once.
  gpu = {};
}

}  // namespace Engine
