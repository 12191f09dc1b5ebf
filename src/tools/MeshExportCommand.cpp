/*
 * Finds the object by path, makes sure it has an exporter and hands back that exporter's answer. A
 * path that matches nothing ends in an exception that suggests similar paths from the active
 * runtime's objects.
 */
#include "tools/MeshExportCommand.h"

#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Spelling.h"
#include "tools/MeshObjExporter.h"

namespace Zolta {
namespace {

// Depth first, each parent before its children: /A, /A/B, then the next root.
void CollectPaths(const Engine::GameObject& object, std::vector<std::string>& paths) {
  paths.push_back(object.Path());
  for (const Engine::Transform* child : object.transform().Children()) CollectPaths(child->gameObject(), paths);
}

// Never returns, so Run can use the object after calling it without a second check.
[[noreturn]] void NoObject(const std::string& path) {
  const Engine::Runtime& runtime = Engine::Runtime::Current();
  std::vector<std::string> paths;
  for (const Engine::GameObject* root : runtime.AllRoots()) CollectPaths(*root, paths);
  throw Engine::ContentError("--export-mesh: no object \"" + path + "\" in scene " + runtime.ActiveScene().name +
                             Engine::DidYouMean(path, {paths.begin(), paths.end()}));
}

}  // namespace

std::string MeshExportCommand::Run(const std::string& path) {
  Engine::GameObject* object = Engine::Runtime::Current().Find(path);
  if (!object) NoObject(path);
  MeshObjExporter* exporter = object->GetComponent<MeshObjExporter>();
  if (!exporter) exporter = object->AddComponent<MeshObjExporter>();
  return exporter->ExportMesh();
}

}  // namespace Zolta
