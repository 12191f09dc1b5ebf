/*
 * Keeps one table of factories for components and another for assets, and creates an object by
 * finding its name and calling the stored function. The two tables are independent, so a component
 * name is unknown to the asset calls unless it is added there too. A name must be added before it
 * can be created.
 */
#include "engine/core/TypeRegistry.h"

#include <map>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace Engine {
namespace {

// Built on first use, so registration is possible even during another file's static
// initialisation.
std::map<std::string, TypeRegistry::ComponentFactory>& Components() {
  static std::map<std::string, TypeRegistry::ComponentFactory> map;
  return map;
}

std::map<std::string, TypeRegistry::AssetFactory>& Assets() {
  static std::map<std::string, TypeRegistry::AssetFactory> map;
  return map;
}

}  // namespace

void TypeRegistry::AddComponent(const std::string& name, ComponentFactory factory) { Components()[name] = factory; }

void TypeRegistry::AddAsset(const std::string& name, AssetFactory factory) { Assets()[name] = factory; }

std::unique_ptr<Component> TypeRegistry::CreateComponent(const std::string& name) {
  auto it = Components().find(name);
  return it == Components().end() ? nullptr : it->second();
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(const std::string& name) {
  auto it = Assets().find(name);
  return it == Assets().end() ? nullptr : it->second();
}

bool TypeRegistry::IsComponent(const std::string& name) { return Components().count(name) > 0; }

bool TypeRegistry::IsAsset(const std::string& name) { return Assets().count(name) > 0; }

}  // namespace Engine
