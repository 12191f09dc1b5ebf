/*
 * Turns one frame's requests, in whatever order they come, into contiguous runs of instances. Add
 * splits each request into a small sort key and its instance data, linked by index; Build sorts
 * the keys, copies the data out in that order and opens a group wherever mesh, winding or blend
 * mode changes. Clear has to come before a frame's first Add, because Build appends to what the
 * lists already hold.
 */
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
  // Negative when an odd number of axes is flipped: scale (-1, 1, 1) is mirrored, (-1, -1, 1) is
  // not.
  const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
  requests.push_back({&mesh, mirrored, color.a < 1.0f, 0.0f, static_cast<int>(added.size())});
  added.push_back({localToWorld, color});
}

bool GlMeshBatches::Before(const Request& a, const Request& b) {
  // The index comes last to break ties, so the unstable std::sort still gives one definite order.
  return std::tie(a.blended, a.mesh, a.mirrored, a.depth, a.index) <
         std::tie(b.blended, b.mesh, b.mirrored, b.depth, b.index);
}

bool GlMeshBatches::DrawnBefore(const Group& a, const Group& b) {
  const float aNearest = a.blended ? 0.0f : a.nearest, bNearest = b.blended ? 0.0f : b.nearest;
  return std::tie(a.blended, aNearest, a.first) < std::tie(b.blended, bNearest, b.first);
}

bool GlMeshBatches::SameGroup(const Request& a, const Request& b) {
  return a.mesh == b.mesh && a.mirrored == b.mirrored && a.blended == b.blended;
}

void GlMeshBatches::Build(const Vector3& eye, const Vector3& forward) {
  for (Request& request : requests)
    if (!request.blended)
      request.depth = glm::dot(Vector3(added[static_cast<size_t>(request.index)].localToWorld[3]) - eye, forward);
  std::sort(requests.begin(), requests.end(), &Before);
  for (size_t i = 0; i < requests.size(); ++i) {
    const Request& request = requests[i];
    // Requests in a group are sorted by depth, so the one that opens it supplies the group's
    // nearest.
    if (i == 0 || !SameGroup(requests[i - 1], request))
      groups.push_back(
          {request.mesh, request.mirrored, request.blended, static_cast<int>(instances.size()), 0, request.depth});
    instances.push_back(added[static_cast<size_t>(request.index)]);
    ++groups.back().count;
  }
  std::sort(groups.begin(), groups.end(), &DrawnBefore);
}

}  // namespace Engine
