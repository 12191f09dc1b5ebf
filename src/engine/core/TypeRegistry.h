#pragma once
// Content type names ("Zolta.GameManager") to factories, for components and assets. Each layer
// lists its types in one registration function called at start-up; adding a type again only
// replaces its factory with the same one.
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

  template <class T>
  static void AddComponent() {
    AddComponent(T::StaticTypeName, &CreateInstance<T, Component>);
  }
  template <class T>
  static void AddAsset() {
    AddAsset(T::StaticTypeName, &CreateInstance<T, Asset>);
  }
  static void AddComponent(const std::string& name, ComponentFactory factory);
  static void AddAsset(const std::string& name, AssetFactory factory);
  // Empty when the name is unknown.
  static std::unique_ptr<Component> CreateComponent(const std::string& name);
  static std::unique_ptr<Asset> CreateAsset(const std::string& name);
  static bool IsComponent(const std::string& name);
  static bool IsAsset(const std::string& name);
};

}  // namespace Engine
