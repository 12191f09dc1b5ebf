#pragma once
// GPU copies of meshes, made on a mesh's first draw and again only when its Revision
// changes (or when its address comes to hold another mesh). Each copy is a vertex array
// with position, normal and colour attributes (GlShaders locations) and its indices.
// Needs a current GLES 3 context for its whole life.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class Mesh;

class GlMeshCache {
 public:
  struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;  // 0: nothing to draw (an empty or broken mesh)
  };

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The up-to-date GPU copy of mesh.
  const GpuMesh& Get(const Mesh& mesh);
  // Frees the copies of meshes that were destroyed.
  void Collect();
  size_t Count() const { return entries.size(); }
  // Uploads done so far, for checking that unchanged meshes are not sent again.
  long Uploads() const { return uploads; }

 private:
  struct Entry {
    uint32_t slot = 0;  // the mesh's object handle, to notice a reused address
    uint32_t generation = 0;
    unsigned revision = 0;
    GpuMesh gpu;
  };
  void Upload(const Mesh& mesh, Entry& entry);
  void Interleave(const Mesh& mesh);
  static void Release(GpuMesh& gpu);

  std::unordered_map<const Mesh*, Entry> entries;
  std::vector<uint8_t> staging;  // reused for every upload
  long uploads = 0;
};

}  // namespace Engine
