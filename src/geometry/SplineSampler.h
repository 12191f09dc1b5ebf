#pragma once
// Builds a road surface along a spline: at resolution + 1 evenly spaced parameter values one
// vertex at each edge, width either side of the centre line, joined into quads. The first
// sampler with useMesh registers, rebuilds on every spline edit and shows the strip on its
// mesh holder (and collider); a second one destroys its own object.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/splines/SplineContainer.h"

namespace Zolta {

class SplineSampler : public Engine::Behaviour {
  ENGINE_COMPONENT(SplineSampler, "Zolta.SplineSampler")
 public:
  static inline Engine::Ref<SplineSampler> Instance;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("spline", spline);
    v("index", index);
    v("width", width);
    v("resolution", resolution);
    v("uvTiling", uvTiling);
    v("useMesh", useMesh);
    v("meshFilter", meshFilter);
  }

  Engine::SplineContainer* MySpline() const { return spline.Get(); }
  float TotalSplineLength() const { return totalSplineLength; }
  const std::vector<Engine::Vector3>& Verts() const { return verts; }
  const std::vector<int>& Tris() const { return tris; }
  const std::vector<Engine::Vector2>& Uvs() const { return uvs; }
  // The mesh of the last build; null before the first.
  Engine::Mesh* BuiltMesh() const { return mesh.get(); }

  void UpdateMesh();
  // The edges at t, in the world: p1 on the left, p2 on the right.
  void SampleSplineWidth(float t, Engine::Vector3& p1, Engine::Vector3& p2);
  void PrintSplineLength() const;
  // Any change of any spline rebuilds the strip.
  void OnSplineChanged(const Engine::Spline& changed, int knotIndex, Engine::SplineModification kind);

  void OnValidate() override;

  Engine::Ref<Engine::SplineContainer> spline;
  int32_t index = 0;
  float width = 5;
  int32_t resolution = 1;
  Engine::Vector2 uvTiling{1, 1};
  bool useMesh = false;
  Engine::Ref<Engine::MeshFilter> meshFilter;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float MainSplineLength() const;
  void GetVerts();
  void BuildMesh();

  float totalSplineLength = 0;
  Engine::Vector3 position{0.0f};
  Engine::Vector3 tangent{0.0f};
  Engine::Vector3 upVector{0.0f};
  std::vector<Engine::Vector3> verts;
  std::vector<int> tris;
  std::vector<Engine::Vector2> uvs;
  std::unique_ptr<Engine::Mesh> mesh;
  bool subscribed = false;
};

}  // namespace Zolta
