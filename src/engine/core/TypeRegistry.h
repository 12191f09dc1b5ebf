#pragma once
// Content type names ("Zolta.GameManager") to factories, for components and assets.
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Component;
class Asset;

// Factory of a registered type; instantiated where the type is complete.
template <class T, class Base>
std::unique_ptr<Base> CreateInstance() {
  return std::unique_ptr<Base>(new T());
}

class TypeRegistry {
 public:
  using ComponentFactory = std::unique_ptr<Component> (*)();
  using AssetFactory = std::unique_ptr<Asset> (*)();

  static bool RegisterComponent(const std::string& name, ComponentFactory factory);
  static bool RegisterAsset(const std::string& name, AssetFactory factory);
  // Empty when the name is unknown.
  static std::unique_ptr<Component> CreateComponent(const std::string& name);
  static std::unique_ptr<Asset> CreateAsset(const std::string& name);
  static bool IsComponent(const std::string& name);
};

}  // namespace Engine
