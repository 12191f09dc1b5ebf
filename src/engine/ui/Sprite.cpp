/*
 * Loads pictures in two steps: LoadPng checks the header and remembers the file, and Decode later
 * reads the pixels. A non-empty pendingFile is what marks a sprite as undecoded. Every sprite
 * registers itself in a shared list, which lets the first EagerDecoding holder decode those
 * already loaded, while the holder count makes later loads decode at once.
 */
#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <algorithm>
#include <vector>

#include "engine/content/ContentError.h"

namespace Engine {
namespace {

constexpr int Channels = 4;

std::vector<Sprite*>& LiveSprites() {
  static std::vector<Sprite*> sprites;
  return sprites;
}

int eagerHolders = 0;
long decodes = 0;

[[noreturn]] void NotAPicture(const std::filesystem::path& file) {
  throw ContentError::At(file.generic_string(), "", std::string("not a readable picture: ") + stbi_failure_reason());
}

}  // namespace

// Counted only once every sprite has decoded: a holder that throws holds nothing.
Sprite::EagerDecoding::EagerDecoding() {
  // Further holders can skip the pass: while the count is above zero, LoadPng decodes each sprite
  // before returning it.
  if (eagerHolders == 0)
    for (Sprite* sprite : LiveSprites()) sprite->Texture();
  ++eagerHolders;
}

Sprite::EagerDecoding::~EagerDecoding() { --eagerHolders; }

Sprite::Sprite() { LiveSprites().push_back(this); }

Sprite::~Sprite() { std::erase(LiveSprites(), this); }

long Sprite::DecodeCount() { return decodes; }

std::unique_ptr<Sprite> Sprite::LoadPng(const std::string& path, const std::filesystem::path& file) {
  int width = 0, height = 0, channels = 0;
  if (!stbi_info(file.string().c_str(), &width, &height, &channels)) NotAPicture(file);
  auto sprite = std::make_unique<Sprite>();
  sprite->SetName(std::filesystem::path(path).stem().string());
  // Must be set before Decode, which reads the path from here.
  sprite->pendingFile = file;
  if (eagerHolders > 0) sprite->Decode();
  return sprite;
}

const UiTexture& Sprite::Texture() const {
  if (!IsDecoded()) Decode();
  return texture;
}

UiTexture& Sprite::Texture() {
  if (!IsDecoded()) Decode();
  return texture;
}

void Sprite::Decode() const {
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(pendingFile.string().c_str(), &width, &height, &channels, Channels);
  if (!pixels) NotAPicture(pendingFile);
  ++decodes;
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * height * Channels);
  stbi_image_free(pixels);
  texture.SetPixels(width, height, std::move(rgba));
  // Cleared last, so a failed decode leaves the sprite pending and the next Texture() call tries
  // again.
  pendingFile.clear();
}

}  // namespace Engine
