#pragma once
// The meshes one frame asked for, grouped for instanced drawing: every group is one mesh
// with one winding (mirrored placements flip it) and one blend mode (any tint alpha below 1
// is drawn blended, after the opaque groups), so a frame costs one draw call per group
// however many objects share a mesh. Opaque instances and groups go nearest first, so the
// depth test rejects what lies behind them before it is shaded. Storage grows to the largest
// frame seen and stays.
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Engine {

class Mesh;

class GlMeshBatches {
 public:
  // One instance as the vertex shader reads it (GlShaders::InstanceMatrix, InstanceColor).
  struct Instance {
    Matrix4 localToWorld;
    Color color;
  };
  struct Group {
    const Mesh* mesh;
    bool mirrored;
    bool blended;
    int first;  // index into Instances()
    int count;
    float nearest;  // distance of its nearest instance along the view (opaque groups)
  };

  GlMeshBatches();
  void Clear();
  void Add(const Mesh& mesh, const Matrix4& localToWorld, const Color& color);
  // Sorts what was added into groups: opaque ones first, nearest to the eye along forward first.
  void Build(const Vector3& eye, const Vector3& forward);
  std::span<const Group> Groups() const { return groups; }
  std::span<const Instance> Instances() const { return instances; }

 private:
  struct Request {
    const Mesh* mesh;
    bool mirrored;
    bool blended;
    float depth;  // along the view; 0 for blended ones, which keep the order they came in
    int index;  // into added
  };
  static bool Before(const Request& a, const Request& b);
  static bool DrawnBefore(const Group& a, const Group& b);
  static bool SameGroup(const Request& a, const Request& b);

  std::vector<Request> requests;
  std::vector<Instance> added;
  std::vector<Instance> instances;
  std::vector<Group> groups;
};

}  // namespace Engine
