#pragma once
// A band of low-poly hills along one side of a road spline: a grid that follows the spline
// and reaches out sideways from startOffset over terrainWidth, lifted by a height profile
// along the road and one across the band, roughened by a stateless hash noise (so the same
// settings always give the same hills). Generated once at creation; flat-shaded by default;
// with generateCollider a mesh collider is kept in step with the mesh.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/splines/Curve.h"
#include "engine/splines/SplineContainer.h"
#include "geometry/SplineRoadSections.h"

namespace Zolta {

enum class Side : int32_t { Left = 0, Right = 1 };

class SplineHills : public Engine::Behaviour {
  ENGINE_COMPONENT(SplineHills, "Zolta.SplineHills")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("splineContainer", splineContainer);
    v("side", side);
    v("roadSections", roadSections);
    v("startOffset", startOffset);
    v("terrainWidth", terrainWidth);
    v("lengthResolution", lengthResolution);
    v("widthResolution", widthResolution);
    v("lengthProfile", lengthProfile);
    v("widthProfile", widthProfile);
    v("maxHeight", maxHeight);
    v("heightVariation", heightVariation);
    v("horizontalVariation", horizontalVariation);
    v("seed", seed);
    v("noiseStartAcrossWidth", noiseStartAcrossWidth);
    v("alternateTriangles", alternateTriangles);
    v("flatShading", flatShading);
    v("generateCollider", generateCollider);
  }

  // Builds the mesh when the container holds a spline; otherwise keeps what there was.
  void Generate();
  void CreateMesh();
  // In [-1, 1): a hash of seed, row, column and channel.
  float SignedRandom(int z, int x, int channel) const;
  // Gives every triangle its own three vertices.
  static void MakeFlatShaded(Engine::Mesh& sourceMesh);
  void UpdateCollider();

  Engine::Mesh* GeneratedMesh() const { return mesh.get(); }
  Engine::MeshCollider* Collider() const { return meshCollider.Get(); }

  Engine::Ref<Engine::SplineContainer> splineContainer;
  Side side = Side::Left;
  Engine::Ref<SplineRoadSections> roadSections;
  float startOffset = 8;
  float terrainWidth = 30;
  float lengthResolution = 10;
  int32_t widthResolution = 5;
  Engine::Curve lengthProfile{{0, 0.2f}, {0.2f, 0.7f}, {0.45f, 0.35f}, {0.7f, 1}, {1, 0.4f}};
  Engine::Curve widthProfile{{0, 0}, {0.25f, 0.15f}, {0.6f, 0.65f}, {1, 1}};
  float maxHeight = 8;
  float heightVariation = 1.25f;
  float horizontalVariation = 0.5f;
  int32_t seed = 12345;
  float noiseStartAcrossWidth = 0.15f;
  bool alternateTriangles = true;
  bool flatShading = true;
  bool generateCollider = true;

 protected:
  void Awake() override;

 private:
  int RowCount(float splineLength) const;
  void AddTriangles(std::vector<int>& triangles, int rows, int columns) const;
  float NoiseFade(float v) const;

  std::unique_ptr<Engine::Mesh> mesh;
  Engine::Ref<Engine::MeshCollider> meshCollider;
};

}  // namespace Zolta

ENGINE_ENUM(Zolta::Side, {"Left", 0}, {"Right", 1});
