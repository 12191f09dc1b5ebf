#pragma once
// Asset: a shared, loaded-once piece of content (configuration assets, meshes, clips).
// One content path is one instance for the whole process (see AssetDatabase).
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace Engine {

class Asset : public Object {
 public:
  virtual void VisitFields(FieldVisitor&) {}
  // Called once all fields of a loaded asset are set.
  virtual void OnLoaded() {}
  // What is wrong with the loaded fields, as a content error's text; empty when nothing is.
  // Asked before OnLoaded, for values each fine alone that the asset cannot work with.
  virtual std::string ContentProblem() const { return {}; }
  const std::string& Path() const { return path; }
  void SetPath(std::string value) { path = std::move(value); }

 private:
  std::string path;
};

}  // namespace Engine

// Declares a reflected asset type, loadable from {"type": Name, ...fields}.
#define ENGINE_ASSET(Class, Name) \
  ENGINE_REFLECTED_TYPE(Name)      \
 private:
