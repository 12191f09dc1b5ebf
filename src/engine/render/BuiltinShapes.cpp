/*
 * Generates the shape meshes from a table that pairs each name with the function adding its faces.
 * Build and Load fill a mesh at once, while Shared hands out one mesh per shape and leaves its
 * faces to a pending build. Faces list their corners clockwise as seen from outside in the
 * left-handed world, and a new shape must keep to that order to face outwards.
 */
#include "engine/render/BuiltinShapes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/render/MeshBuilder.h"

namespace Engine {
namespace {

constexpr float Half = 0.5f;
constexpr int RoundSides = 12;
constexpr int SphereRings = 6;
// Half-length axes, used both as face centres and as the half-edges spanning a rectangle. The
// order of the two half-edges sets the facing, since their cross product points outwards: Z then X
// gives +y, X then Z gives -y.
const Vector3 X(Half, 0, 0), Y(0, Half, 0), Z(0, 0, Half);

// A point of a ring around +y: angle 0 on +z, growing towards +x as yaw does.
Vector3 RingPoint(int side, float radius, float y) {
  // Each side turns 30 degrees, so side 3 lies on +x. Side 12 lands back on side 0 but for
  // rounding, which lets loops ask for side + 1 without wrapping.
  const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(side) / RoundSides;
  return Vector3(radius * std::sin(angle), y, radius * std::cos(angle));
}

void Cube(MeshBuilder& b) {
  b.AddRectangle(Y, Vector3(0, 0, Half), X);
  b.AddRectangle(-Y, X, Vector3(0, 0, Half));
  b.AddRectangle(X, Y, Z);
  b.AddRectangle(-X, Z, Y);
  b.AddRectangle(Z, X, Y);
  b.AddRectangle(-Z, Y, X);
}

void Plane(MeshBuilder& b) { b.AddRectangle(Vector3(0.0f), Z, X); }

void Quad(MeshBuilder& b) { b.AddRectangle(Vector3(0.0f), Y, X); }

void Sphere(MeshBuilder& b) {
  auto point = [](int ring, int side) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / SphereRings;
    return RingPoint(side, Half * std::sin(polar), Half * std::cos(polar));
  };
  for (int ring = 0; ring < SphereRings; ++ring) {
    for (int side = 0; side < RoundSides; ++side) {
      const Vector3 a = point(ring, side), b1 = point(ring, side + 1);
      const Vector3 c = point(ring + 1, side + 1), d = point(ring + 1, side);
      // At the top pole a and b1 meet, and at the bottom pole c and d meet, so those rings take
      // triangles; a quad there would have an edge of no length.
      if (ring == 0) b.AddFace({a, d, c});
      else if (ring == SphereRings - 1) b.AddFace({a, d, b1});
      else b.AddFace({a, d, c, b1});
    }
  }
}

// A cap of a ring at height y; clockwise from above is increasing angle.
void Cap(MeshBuilder& b, float y, bool facingUp) {
  Vector3 ring[RoundSides];
  // Counting down from side 12 to side 1 visits the same points in reverse, which turns the face
  // downwards.
  for (int side = 0; side < RoundSides; ++side) ring[side] = RingPoint(facingUp ? side : RoundSides - side, Half, y);
  b.AddFace(ring);
}

void Cylinder(MeshBuilder& b) {
  for (int side = 0; side < RoundSides; ++side)
    b.AddFace({RingPoint(side, Half, Half), RingPoint(side, Half, -Half), RingPoint(side + 1, Half, -Half),
               RingPoint(side + 1, Half, Half)});
  Cap(b, Half, true);
  Cap(b, -Half, false);
}

void Cone(MeshBuilder& b) {
  for (int side = 0; side < RoundSides; ++side)
    b.AddFace({Y, RingPoint(side, Half, -Half), RingPoint(side + 1, Half, -Half)});
  Cap(b, -Half, false);
}

void Wedge(MeshBuilder& b) {
  const Vector3 frontLeft(-Half, -Half, -Half), frontRight(Half, -Half, -Half);
  const Vector3 backLeft(-Half, -Half, Half), backRight(Half, -Half, Half);
  const Vector3 topLeft(-Half, Half, Half), topRight(Half, Half, Half);
  b.AddRectangle(-Y, X, Z);
  b.AddRectangle(Z, X, Y);
  // The slope climbs from the bottom edge at z = -0.5 to the top edge at z = 0.5, standing in for
  // both a front and a top face.
  b.AddFace({frontLeft, topLeft, topRight, frontRight});
  b.AddFace({frontLeft, backLeft, topLeft});
  b.AddFace({frontRight, topRight, backRight});
}

struct Shape {
  std::string_view name;
  void (*build)(MeshBuilder&);
};

constexpr Shape Shapes[] = {{"cube", Cube},         {"plane", Plane}, {"quad", Quad},  {"sphere", Sphere},
                            {"cylinder", Cylinder}, {"cone", Cone},   {"wedge", Wedge}};

void Fill(const Shape& shape, Mesh& mesh) {
  MeshBuilder builder(mesh);
  shape.build(builder);
  builder.Finish();
}

}  // namespace

bool BuiltinShapes::Build(std::string_view name, Mesh& mesh) {
  for (const Shape& shape : Shapes) {
    if (shape.name != name) continue;
    Fill(shape, mesh);
    return true;
  }
  return false;
}

const Mesh* BuiltinShapes::Shared(std::string_view name) {
  // Never freed: every load's recipes place them until the process ends.
  static std::array<Mesh*, std::size(Shapes)> shared{};
  for (size_t i = 0; i < shared.size(); ++i) {
    if (Shapes[i].name != name) continue;
    if (!shared[i]) {
      shared[i] = new Mesh();
      shared[i]->SetName(std::string(name));
      // The capture refers to the table entry, not to i, and the table lasts as long as the
      // process, so the build may run long after this call.
      shared[i]->SetPendingBuild([&shape = Shapes[i]](Mesh& mesh) { Fill(shape, mesh); });
    }
    return shared[i];
  }
  return nullptr;
}

std::unique_ptr<Mesh> BuiltinShapes::Load(const std::string& reference) {
  // The prefix is cut off by length and not checked, so the reference must carry it:
  // "builtin:cube" gives "cube".
  const std::string_view name = std::string_view(reference).substr(Prefix.size());
  auto mesh = std::make_unique<Mesh>();
  if (!Build(name, *mesh)) {
    std::string known;
    for (std::string_view n : Names()) known += (known.empty() ? "" : ", ") + std::string(n);
    throw ContentError::At(reference, "", "unknown built-in shape (one of: " + known + ")");
  }
  mesh->SetName(std::string(name));
  return mesh;
}

const std::vector<std::string_view>& BuiltinShapes::Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Shape& shape : Shapes) all.push_back(shape.name);
    return all;
  }();
  return names;
}

std::unique_ptr<Asset> BuiltinShapes::LoadAsset(const std::string& reference, const std::filesystem::path&) {
  return Load(reference);
}

}  // namespace Engine
