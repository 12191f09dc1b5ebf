#include "engine/render/ObjLoader.h"

#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/content/ContentError.h"

namespace Engine {
namespace {

class ObjReader {
 public:
  ObjReader(std::istream& in, const std::string& file) : in(in), file(file) {}

  std::unique_ptr<Mesh> Read() {
    auto mesh = std::make_unique<Mesh>();
    std::string text;
    while (std::getline(in, text)) {
      ++lineNumber;
      std::istringstream line(text);
      std::string keyword;
      if (!(line >> keyword)) continue;
      if (keyword == "v") ReadPosition(line);
      else if (keyword == "vt") texcoords.push_back(ReadFloats<2>(line, "vt", 2));
      else if (keyword == "vn") normals.push_back(Mirror(ReadFloats<3>(line, "vn", 3)));
      else if (keyword == "f") ReadFace(line, mesh->Edit());
    }
    if (mesh->Triangles().empty()) throw ContentError::At(file, "", "the file has no faces");
    if (allNormals) WeldCorners(mesh->Edit());
    else mesh->RecalculateNormals();
    if (!anyColors) mesh->Edit().colors.clear();
    mesh->RecalculateBounds();
    return mesh;
  }

 private:
  struct Corner {
    int position = 0, texcoord = -1, normal = -1;
    auto Key() const { return std::tie(position, texcoord, normal); }
  };

  template <class T>
  static void KeepOnly(std::vector<T>& values, const std::vector<int>& kept) {
    std::vector<T> out;
    out.reserve(kept.size());
    for (int index : kept) out.push_back(values[index]);
    values.swap(out);
  }

  // Corners naming the same position, texture coordinate and normal become one vertex, so a
  // mesh written with shared vertices reads back with as many as it had.
  void WeldCorners(MeshGeometry& mesh) const {
    std::map<std::tuple<int, int, int>, int> vertexOfKey;
    std::vector<int> vertexOfCorner(corners.size());
    std::vector<int> kept;  // the first corner of each vertex
    for (size_t i = 0; i < corners.size(); ++i) {
      auto [at, added] = vertexOfKey.try_emplace(corners[i].Key(), static_cast<int>(kept.size()));
      if (added) kept.push_back(static_cast<int>(i));
      vertexOfCorner[i] = at->second;
    }
    KeepOnly(mesh.vertices, kept);
    KeepOnly(mesh.colors, kept);
    KeepOnly(mesh.uv, kept);
    KeepOnly(mesh.normals, kept);
    for (int& index : mesh.triangles) index = vertexOfCorner[index];
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw ContentError::At(file, lineNumber ? "line " + std::to_string(lineNumber) : "", what);
  }

  static Vector3 Mirror(glm::vec<3, float> v) { return Vector3(-v.x, v.y, v.z); }

  // N numbers, of which the first required are mandatory (the rest stay 0).
  template <int N>
  glm::vec<N, float> ReadFloats(std::istringstream& line, const char* keyword, int required) {
    glm::vec<N, float> v(0.0f);
    for (int i = 0; i < N; ++i) {
      std::string word;
      if (!(line >> word)) {
        if (i < required) Fail(std::string("\"") + keyword + "\" needs " + std::to_string(required) + " numbers");
        break;
      }
      v[i] = ParseFloat(word);
    }
    return v;
  }

  float ParseFloat(const std::string& word) const {
    try {
      size_t used = 0;
      float value = std::stof(word, &used);
      if (used == word.size()) return value;
    } catch (const std::exception&) {
    }
    Fail("\"" + word + "\" is not a number");
  }

  void ReadPosition(std::istringstream& line) {
    const glm::vec<3, float> p = ReadFloats<3>(line, "v", 3);
    positions.push_back(Mirror(p));
    std::string word;
    if (!(line >> word)) {
      colors.push_back(Color());
      return;
    }
    // Either "x y z w" (ignored weight) or "x y z r g b".
    float r = ParseFloat(word);
    if (!(line >> word)) {
      colors.push_back(Color());
      return;
    }
    float g = ParseFloat(word);
    if (!(line >> word)) Fail("a vertex colour needs r, g and b");
    colors.push_back(Color(r, g, ParseFloat(word)));
    anyColors = true;
  }

  // A 1-based index, or negative from the end of a list of count entries; -1 when empty.
  int ResolveIndex(const std::string& text, size_t count, const char* what) const {
    if (text.empty()) return -1;
    int index = 0;
    try {
      size_t used = 0;
      index = std::stoi(text, &used);
      if (used != text.size()) throw std::invalid_argument(text);
    } catch (const std::exception&) {
      Fail("\"" + text + "\" is not a " + what + " index");
    }
    const long resolved = index < 0 ? static_cast<long>(count) + index : index - 1L;
    if (index == 0 || resolved < 0 || resolved >= static_cast<long>(count))
      Fail(std::string(what) + " index " + text + " is out of range (" + std::to_string(count) + " so far)");
    return static_cast<int>(resolved);
  }

  Corner ParseCorner(const std::string& word) const {
    const size_t slash1 = word.find('/');
    const size_t slash2 = slash1 == std::string::npos ? std::string::npos : word.find('/', slash1 + 1);
    Corner c;
    c.position = ResolveIndex(word.substr(0, slash1), positions.size(), "vertex");
    if (c.position < 0) Fail("face corner \"" + word + "\" has no vertex index");
    if (slash1 != std::string::npos)
      c.texcoord = ResolveIndex(word.substr(slash1 + 1, slash2 - slash1 - 1), texcoords.size(), "texture coordinate");
    if (slash2 != std::string::npos) c.normal = ResolveIndex(word.substr(slash2 + 1), normals.size(), "normal");
    return c;
  }

  void ReadFace(std::istringstream& line, MeshGeometry& mesh) {
    const int first = static_cast<int>(mesh.vertices.size());
    int count = 0;
    for (std::string word; line >> word; ++count) AddCorner(ParseCorner(word), mesh);
    if (count < 3) Fail("a face needs at least 3 corners");
    // Fan from the first corner; the reversed order turns the counter-clockwise fronts of
    // the mirrored file clockwise.
    for (int i = 1; i + 1 < count; ++i) {
      mesh.triangles.push_back(first);
      mesh.triangles.push_back(first + i + 1);
      mesh.triangles.push_back(first + i);
    }
  }

  void AddCorner(const Corner& c, MeshGeometry& mesh) {
    mesh.vertices.push_back(positions[c.position]);
    mesh.colors.push_back(colors[c.position]);
    mesh.uv.push_back(c.texcoord >= 0 ? texcoords[c.texcoord] : Vector2(0.0f));
    mesh.normals.push_back(c.normal >= 0 ? normals[c.normal] : Vector3(0.0f));
    corners.push_back(c);
    allNormals = allNormals && c.normal >= 0;
  }

  std::istream& in;
  const std::string& file;
  int lineNumber = 0;
  std::vector<Vector3> positions;
  std::vector<Color> colors;
  std::vector<Vector2> texcoords;
  std::vector<Vector3> normals;
  std::vector<Corner> corners;  // of each mesh vertex
  bool allNormals = true;
  bool anyColors = false;
};


}  // namespace

std::unique_ptr<Mesh> ObjLoader::Parse(std::istream& in, const std::string& displayName) {
  return ObjReader(in, displayName).Read();
}

std::unique_ptr<Mesh> ObjLoader::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  const std::string display = file.generic_string();
  if (!in) throw ContentError::At(display, "", "cannot open the file");
  auto mesh = Parse(in, display);
  mesh->SetName(file.stem().string());
  return mesh;
}

std::unique_ptr<Asset> ObjLoader::LoadAsset(const std::string&, const std::filesystem::path& file) { return Load(file); }

}  // namespace Engine
