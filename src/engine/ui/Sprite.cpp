#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include "engine/content/ContentError.h"

namespace Engine {
namespace {

}  // namespace

std::unique_ptr<Sprite> Sprite::LoadPng(const std::string& path, const std::filesystem::path& file) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) throw ContentError::At(file.generic_string(), "", std::string("not a readable picture: ") + stbi_failure_reason());
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  auto sprite = std::make_unique<Sprite>();
  sprite->SetName(std::filesystem::path(path).stem().string());
  sprite->texture.SetPixels(width, height, std::move(rgba));
  return sprite;
}

}  // namespace Engine
