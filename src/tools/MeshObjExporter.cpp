/*
 * Turns a mesh into OBJ text and writes it to the data folder. ExportMesh finds the mesh, has
 * CannotWrite check it, builds the text with ObjText and writes it in one go. The first failure
 * found is carried in a string through the later steps, which are skipped once it is set, and is
 * logged at the end.
 */
#include "tools/MeshObjExporter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/os/SafeFiles.h"
#include "engine/render/MeshFilter.h"
#include "tools/PlainDecimal.h"

namespace Zolta {
namespace {

// Per vertex: which of the optional attributes the mesh has in full.
struct Attributes {
  bool texcoords;
  bool normals;
};

// A list counts only when it has one entry per vertex, since corners use the vertex index for all
// attributes. 4 vertices with 3 normals are written without normals.
Attributes AttributesOf(const Engine::Mesh& mesh) {
  return {mesh.Uv().size() == mesh.Vertices().size(), mesh.Normals().size() == mesh.Vertices().size()};
}

void AppendLine(std::string& out, const char* keyword, std::initializer_list<float> values) {
  out += keyword;
  for (float value : values) {
    out += ' ';
    AppendPlainDecimal(out, value);
  }
  out += '\n';
}

// OBJ counts from 1, so vertex 2 gives " 3/3/3" with both attributes, " 3/3" with texture
// coordinates only, " 3//3" with normals only and " 3" with neither.
void AppendCorner(std::string& out, int vertex, Attributes attributes) {
  const std::string index = std::to_string(vertex + 1);
  out += ' ';
  out += index;
  if (!attributes.texcoords && !attributes.normals) return;
  out += '/';
  if (attributes.texcoords) out += index;
  if (!attributes.normals) return;
  out += '/';
  out += index;
}

bool Finite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Engine::Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

template <class V>
bool AllFinite(const std::vector<V>& values) {
  for (const V& v : values)
    if (!Finite(v)) return false;
  return true;
}

// A name with a line break would end the comment and start statements of its own.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return text;
}

}  // namespace

// Checks nothing itself: the mesh must have passed CannotWrite, as the number writer expects
// finite values and the indices are written as they are.
std::string MeshObjExporter::ObjText(const Engine::Mesh& mesh, const std::string& objectName) {
  const Attributes attributes = AttributesOf(mesh);
  std::string out = std::string("# ") + Title + "\n# Object Name: " + OneLine(objectName) + "\n\n";
  for (const Engine::Vector3& v : mesh.Vertices()) AppendLine(out, "v", {-v.x, v.y, v.z});
  out += '\n';
  // Normals are mirrored in x like the positions, or they would no longer fit the surface.
  if (attributes.normals)
    for (const Engine::Vector3& n : mesh.Normals()) AppendLine(out, "vn", {-n.x, n.y, n.z});
  out += '\n';
  if (attributes.texcoords)
    for (const Engine::Vector2& t : mesh.Uv()) AppendLine(out, "vt", {t.x, t.y});
  out += '\n';
  const std::vector<int>& triangles = mesh.Triangles();
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    out += 'f';
    // Mirroring x flips the winding, and the reversed order flips it back: triangle 0 1 2 becomes
    // corners 3 2 1.
    AppendCorner(out, triangles[i + 2], attributes);
    AppendCorner(out, triangles[i + 1], attributes);
    AppendCorner(out, triangles[i], attributes);
    out += '\n';
  }
  return out;
}

std::string MeshObjExporter::CannotWrite(const Engine::Mesh& mesh) {
  const Attributes attributes = AttributesOf(mesh);
  // Incomplete attribute lists are not checked, because ObjText leaves them out.
  if (!AllFinite(mesh.Vertices()) || (attributes.normals && !AllFinite(mesh.Normals())) ||
      (attributes.texcoords && !AllFinite(mesh.Uv())))
    return "a number of the mesh is not finite";
  if (mesh.Triangles().size() % 3 != 0) return "its triangle list is not a whole number of triangles";
  // The sign is tested first, since a negative index cast to size_t would turn into a huge number.
  for (int index : mesh.Triangles())
    if (index < 0 || static_cast<size_t>(index) >= mesh.Vertices().size())
      return "triangle index " + std::to_string(index) + " names no vertex";
  return {};
}

std::filesystem::path MeshObjExporter::ExportPath() const {
  return Engine::Runtime::Current().DataFolder() / (Engine::Os::SafeFileName(gameObject().Name()) + ".obj");
}

std::string MeshObjExporter::ExportMesh() {
  const std::string& name = gameObject().Name();
  const Engine::MeshFilter* holder = GetComponent<Engine::MeshFilter>();
  const Engine::Mesh* mesh = holder ? holder->SharedMesh() : nullptr;
  std::string failure = mesh ? CannotWrite(*mesh) : "No mesh holder (MeshFilter) or mesh found on " + name;
  // With an empty data folder the path would be just the file name, which lands in the working
  // directory.
  if (failure.empty() && Engine::Runtime::Current().DataFolder().empty()) failure = "there is no data folder to write into";
  const std::filesystem::path path = ExportPath();
  if (failure.empty()) failure = Engine::Os::WriteFileAtomically(path, ObjText(*mesh, name));
  if (!failure.empty()) {
    // The message for a missing mesh already names the object, so only the others get this prefix.
    if (mesh) failure = "The mesh of " + name + " was not exported: " + failure;
    Engine::Log::Error(failure, &gameObject());
    return failure;
  }
  Engine::Log::Info(ExportedLine + path.string(), &gameObject());
  return {};
}

}  // namespace Zolta
