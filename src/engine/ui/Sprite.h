#pragma once
// A picture for UI images: a PNG file (sprites/*.png), decoded once into RGBA8 pixels.
#include <filesystem>
#include <memory>

#include "engine/core/Asset.h"
#include "engine/render/UiTexture.h"

namespace Engine {

class Sprite final : public Asset {
  ENGINE_ASSET(Sprite, "Engine.Sprite")
 public:
  template <class V>
  void Reflect(V&) {}

  // Decodes a PNG file; throws ContentError naming path when it is not a picture.
  static std::unique_ptr<Sprite> LoadPng(const std::string& path, const std::filesystem::path& file);

  const UiTexture& Texture() const { return texture; }
  UiTexture& Texture() { return texture; }

 private:
  UiTexture texture;
};

}  // namespace Engine
