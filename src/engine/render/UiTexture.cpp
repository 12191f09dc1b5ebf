#include "engine/render/UiTexture.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

UiTexture::UiTexture() : id(nextId++) {}

void UiTexture::SetPixels(int newWidth, int newHeight, std::vector<uint8_t> pixels) {
  width = newWidth;
  height = newHeight;
  rgba = std::move(pixels);
  ++version;
}

}  // namespace Engine
