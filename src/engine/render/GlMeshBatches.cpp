#include "engine/render/GlMeshBatches.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Mesh.h"

namespace Engine {
namespace {
constexpr size_t ReservedInstances = 4096;
}

GlMeshBatches::GlMeshBatches() {
  requests.reserve(ReservedInstances);
  added.reserve(ReservedInstances);
  instances.reserve(ReservedInstances);
  groups.reserve(ReservedInstances);
}

void GlMeshBatches::Clear() {
  requests.clear();
  added.clear();
  instances.clear();
  groups.clear();
}

void GlMeshBatches::Add(const Mesh& mesh, const Matrix4& localToWorld, const Color& color) {
  const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
  requests.push_back({&mesh, mirrored, color.a < 1.0f, 0.0f, static_cast<int>(added.size())});
  added.push_back({localToWorld, color});
}

// The mesh's box placed in the world (as the box around the placed box), then the gap from
// the eye to it along each axis.
float GlMeshBatches::SquaredDistance(const Request& request, const Vector3& eye) const {
  const Matrix4& placement = added[static_cast<size_t>(request.index)].localToWorld;
  const Bounds& box = request.mesh->Bounds();
  const Vector3 center(placement * Vector4(box.center, 1.0f));
  const glm::mat3 axes(placement);
  const Vector3 half = glm::abs(axes[0]) * box.Extents().x + glm::abs(axes[1]) * box.Extents().y +
                       glm::abs(axes[2]) * box.Extents().z;
  const Vector3 gap = glm::max(glm::abs(eye - center) - half, Vector3(0.0f));
  return glm::dot(gap, gap);
}

// Ties keep the order objects were added in, so a frame's picture does not hang on the sort.
bool GlMeshBatches::Before(const Request& a, const Request& b) {
  return std::tie(a.blended, a.mesh, a.mirrored, a.distance, a.index) <
         std::tie(b.blended, b.mesh, b.mirrored, b.distance, b.index);
}

bool GlMeshBatches::Nearer(const Group& a, const Group& b) {
  return std::tie(a.nearest, a.nearestAdded) < std::tie(b.nearest, b.nearestAdded);
}

bool GlMeshBatches::SameGroup(const Request& a, const Request& b) {
  return a.mesh == b.mesh && a.mirrored == b.mirrored && a.blended == b.blended;
}

void GlMeshBatches::Build(const Vector3& eye) {
  for (Request& request : requests)
    if (!request.blended) request.distance = SquaredDistance(request, eye);
  std::sort(requests.begin(), requests.end(), &Before);
  for (size_t i = 0; i < requests.size(); ++i) {
    const Request& request = requests[i];
    if (i == 0 || !SameGroup(requests[i - 1], request))
      groups.push_back({request.mesh, request.mirrored, request.blended, static_cast<int>(instances.size()), 0,
                        request.distance, request.index});
    instances.push_back(added[static_cast<size_t>(request.index)]);
    ++groups.back().count;
  }
  const auto opaqueEnd = std::find_if(groups.begin(), groups.end(), [](const Group& g) { return g.blended; });
  std::sort(groups.begin(), opaqueEnd, &Nearer);
}

}  // namespace Engine
