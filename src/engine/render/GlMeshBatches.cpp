#include "engine/render/GlMeshBatches.h"

#include <algorithm>
#include <tuple>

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
  requests.push_back({&mesh, mirrored, color.a < 1.0f, static_cast<int>(added.size())});
  added.push_back({localToWorld, color});
}

bool GlMeshBatches::Before(const Request& a, const Request& b) {
  return std::tie(a.blended, a.mesh, a.mirrored, a.index) < std::tie(b.blended, b.mesh, b.mirrored, b.index);
}

bool GlMeshBatches::SameGroup(const Request& a, const Request& b) {
  return a.mesh == b.mesh && a.mirrored == b.mirrored && a.blended == b.blended;
}

void GlMeshBatches::Build() {
  std::sort(requests.begin(), requests.end(), &Before);
  for (size_t i = 0; i < requests.size(); ++i) {
    const Request& request = requests[i];
    if (i == 0 || !SameGroup(requests[i - 1], request))
      groups.push_back({request.mesh, request.mirrored, request.blended, static_cast<int>(instances.size()), 0});
    instances.push_back(added[static_cast<size_t>(request.index)]);
    ++groups.back().count;
  }
}

}  // namespace Engine
