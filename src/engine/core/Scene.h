#pragma once
// A loaded scene: its name, build index and root objects in order.
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  std::vector<GameObject*> roots;
};

// Builds a scene's objects from content; the Runtime wakes them afterwards.
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  // Creates the objects of the named scene (roots of the active scene); throws on bad content.
  virtual void Load(const std::string& sceneName) = 0;
  virtual int BuildIndexOf(const std::string& sceneName) const = 0;  // -1 when not in the build list
  virtual std::string SceneNameAt(int buildIndex) const = 0;         // empty when out of range
};

}  // namespace Engine
